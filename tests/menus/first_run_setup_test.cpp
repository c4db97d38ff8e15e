// The first-run setup: when it runs, its rows by look, stepping without
// wrapping, the presets, START and its fade, the extras switch in the store.
#include "menus/first_run_setup.h"

#include <gtest/gtest.h>

#include "controls_fixtures.h"
#include "core/launch_params.h"
#include "data/kv_keys.h"
#include "modes/key_layouts.h"
#include "mods/bundled_mods.h"

namespace kst {
namespace {

using testing::ControlsRig;

// Focus stops in row order. The three buttons follow the rows as stops 7, 8 and 9.
enum Row { LANGUAGE, GRAPHICS, LOOK_OPTIONS, ANNOUNCER, MUSIC, EXTRAS, KEYBOARD, ROWS };
constexpr int ORIGINAL_STYLE = ROWS, RECOMMENDED = ROWS + 1, START = ROWS + 2;

struct SetupRig {
    ControlsRig rig;
    std::unique_ptr<FirstRunSetup> panel;
    SetupRig() {
        // The kv store is wired before the panel is built, since the extras row reads its switch
        // from it.
        rig.services.kv = &rig.kv;
        panel = std::make_unique<FirstRunSetup>(rig.services);
    }
    // Presses DOWN or UP until the focus equals the stop. This relies on each press moving the
    // focus by exactly one stop.
    void to(int stop) {
        while (panel->focus() < stop) panel->action(action::DOWN);
        while (panel->focus() > stop) panel->action(action::UP);
    }
    // Keeps only the sound ids and drops the pans.
    std::vector<int> sounds() const {
        std::vector<int> out;
        for (auto [id, pan] : rig.menu.played()) out.push_back(id);
        return out;
    }
};

// The setup runs while setupDone is unset. scene=, fight=, training, credits and nosetup skip it,
// while lang=, noaudio and nopause do not.
TEST(FirstRunSetup, RunsUnlessDoneOrALaunchParameterSkipsIt) {
    const struct {
        std::vector<std::string> words;
        bool done;
        bool runs;
    } cases[] = {
        {{}, false, true},
        {{}, true, false},
        {{"lang=de", "noaudio", "nopause"}, false, true},
        {{"scene=MELEE"}, false, false},
        {{"fight=1"}, false, false},
        {{"training"}, false, false},
        {{"credits"}, false, false},
        {{"nosetup"}, false, false},
    };
    for (const auto& c : cases) {
        Settings s;
        s.setFlag("setupDone", c.done);
        EXPECT_EQ(wantsFirstRunSetup(s, LaunchParams::parse(c.words)), c.runs)
            << (c.words.empty() ? "none" : c.words[0]) << " done " << c.done;
    }
}

TEST(FirstRunSetup, TheLookDecidesBetweenEffectsAndPixels) {
    SetupRig setup;
    // Rows are rebuilt on each rows() call. By default the look row is EFFECTS with choice 0. Once
    // graphics is classic it becomes PIXELS with SHARP, SMOOTH and CRT.
    auto rows = setup.panel->rows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(ROWS));
    EXPECT_EQ(rows[LOOK_OPTIONS].label, "EFFECTS");
    EXPECT_EQ(rows[LOOK_OPTIONS].chosen, 0);
    setup.to(GRAPHICS);
    setup.panel->action(action::RIGHT);
    EXPECT_EQ(setup.rig.settings().text("video.graphics"), "classic");
    rows = setup.panel->rows();
    EXPECT_EQ(rows[LOOK_OPTIONS].label, "PIXELS");
    EXPECT_EQ(rows[LOOK_OPTIONS].options, (std::vector<std::string>{"SHARP", "SMOOTH", "CRT"}));
}

// The choice comes from five flags: all on gives 0, the first three on and the last two off gives
// 1, all off gives 2. Any other mix lights nothing (-1).
TEST(FirstRunSetup, EffectsLightOnlyTheOptionTheSwitchesMatch) {
    const struct {
        bool bloom, particles, lighting, impact, atmosphere;
        int chosen;
    } cases[] = {
        {true, true, true, true, true, 0},      {true, true, true, false, false, 1},
        {false, false, false, false, false, 2}, {true, true, false, true, true, -1},
        {false, false, false, true, false, -1},
    };
    for (const auto& c : cases) {
        SetupRig setup;
        Settings& s = setup.rig.settings();
        s.setFlag("video.bloom", c.bloom);
        s.setFlag("video.fxParticles", c.particles);
        s.setFlag("video.fxLighting", c.lighting);
        s.setFlag("video.fxImpact", c.impact);
        s.setFlag("video.fxAtmosphere", c.atmosphere);
        EXPECT_EQ(setup.panel->rows()[LOOK_OPTIONS].chosen, c.chosen) << c.chosen;
    }
    // Choosing LIGHT sets the switches so.
    SetupRig setup;
    // From choice 0, one RIGHT gives choice 1 and writes that flag pattern.
    setup.to(LOOK_OPTIONS);
    setup.panel->action(action::RIGHT);
    const Settings& s = setup.rig.settings();
    EXPECT_TRUE(s.flag("video.bloom") && s.flag("video.fxParticles") && s.flag("video.fxLighting"));
    EXPECT_FALSE(s.flag("video.fxImpact") || s.flag("video.fxAtmosphere"));
}

TEST(FirstRunSetup, NavigationStepsWithoutWrapping) {
    SetupRig setup;
    FirstRunSetup& p = *setup.panel;
    // Up at the top and left at a row's first choice do nothing and sound nothing.
    p.action(action::UP);
    EXPECT_EQ(p.focus(), LANGUAGE);
    setup.to(MUSIC);
    p.action(action::LEFT);
    EXPECT_TRUE(setup.rig.settings().flag("sound.enhancedMusic"));
    const size_t before = setup.sounds().size();
    p.action(action::LEFT);
    EXPECT_EQ(setup.sounds().size(), before);
    p.action(action::RIGHT);
    EXPECT_FALSE(setup.rig.settings().flag("sound.enhancedMusic"));
    p.action(action::RIGHT);
    EXPECT_FALSE(setup.rig.settings().flag("sound.enhancedMusic"));
    // Below the rows the buttons: down stops at START, left and right move between them.
    setup.to(START);
    // DOWN and RIGHT at START stay put. LEFT steps back to RECOMMENDED (8).
    p.action(action::DOWN);
    EXPECT_EQ(p.focus(), START);
    p.action(action::RIGHT);
    EXPECT_EQ(p.focus(), START);
    p.action(action::LEFT);
    EXPECT_EQ(p.focus(), RECOMMENDED);
    // W, S, A and D move too; F1 (back) to F3 are kept from the game.
    p.key("KeyW", "w");
    EXPECT_EQ(p.focus(), ORIGINAL_STYLE);
    p.key("KeyD", "d");
    EXPECT_EQ(p.focus(), RECOMMENDED);
    for (const char* code : {"F2", "F3"}) EXPECT_TRUE(p.key(code, ""));
    EXPECT_FALSE(p.key("KeyQ", "q"));
    EXPECT_TRUE(p.back());
    // Only the one change of MUSIC was applied.
    EXPECT_EQ(setup.rig.applied, 1);
}

// Two steps right leave the announcer "off". kAnnouncerSample is heard once, between the two
// sounds 19.
TEST(FirstRunSetup, AnnouncerOriginalPlaysTheClassicSample) {
    SetupRig setup;
    setup.to(ANNOUNCER);
    setup.rig.menu.sounds.played.clear();
    setup.panel->action(action::RIGHT);
    setup.panel->action(action::RIGHT);
    EXPECT_EQ(setup.rig.settings().text("sound.announcer"), "off");
    EXPECT_EQ(setup.sounds(), (std::vector<int>{19, FirstRunSetup::kAnnouncerSample, 19}));
}

TEST(FirstRunSetup, KeyboardAndLanguageRows) {
    SetupRig setup;
    setup.to(KEYBOARD);
    // RIGHT on the keyboard row sets modern and reconfigures once. Changing a single kick key
    // afterwards makes the bindings custom, so neither choice is lit.
    setup.panel->action(action::RIGHT);
    EXPECT_EQ(currentKeyLayout(setup.rig.settings()), "modern");
    EXPECT_EQ(setup.rig.reconfigured, 1);
    // A custom layout lights neither choice.
    KeyBindings b = setup.rig.settings().bindings(0);
    b[KeyAction::kick] = {"KeyV"};
    setup.rig.settings().setBindings(0, b);
    EXPECT_EQ(setup.panel->rows()[KEYBOARD].chosen, -1);

    setup.to(LANGUAGE);
    // Option 0 is the automatic language, shown with its English name. Two steps right store "de",
    // which is option 2.
    EXPECT_EQ(setup.panel->rows()[LANGUAGE].options[0], "AUTOMATIC (English)");
    setup.panel->action(action::RIGHT);
    setup.panel->action(action::RIGHT);
    EXPECT_EQ(setup.rig.settings().text("language"), "de");
    EXPECT_EQ(setup.panel->rows()[LANGUAGE].chosen, 2);
}

TEST(FirstRunSetup, ExtrasSwitchIsKeptWithTheBundledPackages) {
    SetupRig setup;
    // Another pack's switch is already stored. The extras row starts at 0, and RIGHT sets extras
    // on while other.pack keeps its value in the same text.
    setup.rig.kv.write(kv::kBundledMods, R"({"other.pack":true})");
    EXPECT_EQ(setup.panel->rows()[EXTRAS].chosen, 0);
    setup.to(EXTRAS);
    setup.panel->action(action::RIGHT);
    EXPECT_EQ(bundledModSwitch(setup.rig.kv, kExtrasModId), true);
    EXPECT_EQ(bundledModSwitch(setup.rig.kv, "other.pack"), true);
    EXPECT_EQ(setup.panel->rows()[EXTRAS].chosen, 1);
}

// Empty, non-JSON, non-object or non-boolean stored texts read as no switch. Setting the extras
// switch afterwards still succeeds and reads back true, replacing the bad text. An empty case
// writes nothing at all.
TEST(FirstRunSetup, BundledSwitchesSurviveBadStoredTexts) {
    const struct {
        const char* stored;
        std::optional<bool> extras;
    } cases[] = {
        {"", std::nullopt},
        {"not json", std::nullopt},
        {"[true]", std::nullopt},
        {R"({"kestromr.extras":"yes"})", std::nullopt},
        {R"({"kestromr.extras":false})", false},
    };
    for (const auto& c : cases) {
        ControlsRig rig;
        if (*c.stored) rig.kv.write(kv::kBundledMods, c.stored);
        EXPECT_EQ(bundledModSwitch(rig.kv, kExtrasModId), c.extras) << c.stored;
        EXPECT_TRUE(setBundledModSwitch(rig.kv, kExtrasModId, true)) << c.stored;
        EXPECT_EQ(bundledModSwitch(rig.kv, kExtrasModId), true) << c.stored;
    }
}

// Both presets reset the filter to sharp, turn impact on, pick classic keys and switch extras off.
// Original picks classic graphics, announcer off and plain music, while Recommended picks
// remastered, male and enhanced music. Neither sets setupDone or starts, and each plays sound 20
// once.
TEST(FirstRunSetup, Presets) {
    for (bool original : {true, false}) {
        SetupRig setup;
        Settings& s = setup.rig.settings();
        s.setText("video.classicFilter", "crt");
        s.setFlag("video.fxImpact", false);
        applyKeyLayout(s, KeyLayout::modern);
        setBundledModSwitch(setup.rig.kv, kExtrasModId, true);
        if (original) s.setText("sound.announcer", "female");
        setup.to(original ? ORIGINAL_STYLE : RECOMMENDED);
        setup.rig.menu.sounds.played.clear();
        setup.panel->action(action::PUNCH);
        EXPECT_EQ(s.text("video.classicFilter"), "sharp");
        EXPECT_TRUE(s.flag("video.fxImpact"));
        EXPECT_EQ(currentKeyLayout(s), "classic");
        EXPECT_EQ(bundledModSwitch(setup.rig.kv, kExtrasModId), false);
        EXPECT_EQ(s.text("video.graphics"), original ? "classic" : "remastered");
        EXPECT_EQ(s.text("sound.announcer"), original ? "off" : "male");
        EXPECT_EQ(s.flag("sound.enhancedMusic"), !original);
        EXPECT_FALSE(s.flag("setupDone"));
        EXPECT_EQ(setup.sounds(), std::vector<int>{20});
        EXPECT_FALSE(setup.panel->started());
    }
}

TEST(FirstRunSetup, StartSetsSetupDoneAndFadesOut) {
    // Enter on a row starts as well as START itself.
    for (int stop : {static_cast<int>(LANGUAGE), START}) {
        SetupRig setup;
        setup.to(stop);
        setup.rig.menu.sounds.played.clear();
        setup.panel->action(action::PUNCH);
        EXPECT_TRUE(setup.panel->started());
        EXPECT_TRUE(setup.rig.settings().flag("setupDone"));
        EXPECT_EQ(setup.rig.applied, 1);
        EXPECT_EQ(setup.sounds(), std::vector<int>{20});
        // Further presses do nothing while it fades.
        setup.panel->action(action::PUNCH);
        setup.panel->key("KeyS", "s");
        setup.panel->action(action::UP);
        EXPECT_EQ(setup.rig.applied, 1);
        // kFadeTicks − 1 updates are not enough. The kFadeTicks-th update finishes the panel.
        for (int i = 1; i < FirstRunSetup::kFadeTicks; ++i) setup.panel->update();
        EXPECT_FALSE(setup.panel->finished);
        setup.panel->update();
        EXPECT_TRUE(setup.panel->finished);
    }
}

}  // namespace
}  // namespace kst
