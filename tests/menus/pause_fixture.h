#pragma once
// A fight in a kit arena with the pause menu installed as the application
// installs it: the menu poll reads a key state and fake pads, the settings live
// in a store of their own, and the menus sound into a recording sink.
#include <memory>
#include <string>
#include <vector>

#include "data/kv_store.h"
#include "fight/key_state.h"
#include "fight/menu_controller.h"
#include "menus/menu_services.h"
#include "menus/pause_menu.h"
#include "modes/settings_store.h"
#include "tests/data/temp_dir.h"
#include "tests/fight/arena_fixture.h"
#include "tests/fight/fake_pads.h"
#include "tests/text/text_fixtures.h"
#include "tests/ui/menu_fixtures.h"
#include "text/classic_strings.h"
#include "ui/menu_button.h"
#include "ui/menu_choice.h"
#include "ui/menu_label.h"
#include "ui/menu_slider.h"
#include "ui/menu_spacer.h"

namespace kst::testing {

// Classic string i reads "S{i}"; robots 11 and 12 are "Kitbot" and "Kitbot2".
inline void setNumberedClassicStrings(TextContext& text) {
    ClassicStringSources sources;
    for (int i = 0; i < 400; ++i) sources.english.push_back("S" + std::to_string(i));
    sources.english[kRobotNameBase + 11] = "Kitbot";
    sources.english[kRobotNameBase + 12] = "Kitbot2";
    text.setClassicStrings(std::move(sources));
}

// What an item shows: a label's text, a button's text, a slider's or choice's
// title, "-" for a spacer.
inline std::string itemText(const MenuWidget& item) {
    if (auto* l = dynamic_cast<const MenuLabel*>(&item)) return l->text;
    if (auto* b = dynamic_cast<const MenuButton*>(&item)) return b->text;
    if (auto* s = dynamic_cast<const MenuSlider*>(&item)) return s->title;
    if (auto* c = dynamic_cast<const MenuChoice*>(&item)) return c->title;
    if (dynamic_cast<const MenuSpacer*>(&item)) return "-";
    return "?";
}

struct PauseRig {
    fixture::ArenaFixture fx;
    datatest::TempDir dir;
    KvStore kv{dir.path() / "kestromr.db"};
    SettingsStore store{kv};
    std::unique_ptr<TextContext> text;
    RecordingSound sounds;
    KeyState keys;
    FakePads pads;
    int applied = 0;
    std::vector<std::string> graphicsModes;
    MenuServices services{
        .gs = *fx.gs,
        .text = *text,
        .settings = store,
        .sounds = &sounds,
        .pads = &pads.pads,
        .applySettings =
            [this] {
                ++applied;
                store.saveSettings();
            },
        .reconfigureControllers = {},
        .setGraphicsMode = [this](std::string_view mode) { graphicsModes.emplace_back(mode); },
        .setFullscreen = {},
        .keys = &keys};

    // `languageFiles`: language packs to serve instead of the menu test fonts' plain context.
    explicit PauseRig(std::array<bool, 2> computer = {false, true},
                      std::map<std::string, std::string> languageFiles = {})
        : fx(0, {}, computer),
          text(languageFiles.empty() ? makeMenuTextContext() : makeContext(std::move(languageFiles))) {
        store.loadSettings();
        setNumberedClassicStrings(*text);
        GameState& gs = *fx.gs;
        gs.menuCtrl = std::make_unique<MenuController>(keys, &pads.pads, [&gs] {
            const bool arena = isArenaId(gs.thisId);
            return MenuPlace{arena, arena && !gs.paused};
        });
        fx.services.makePause = pauseMenuMaker(services);
    }

    GameState& gs() { return *fx.gs; }
    PauseMenu* pause() { return dynamic_cast<PauseMenu*>(fx.arena().pauseMenu()); }
    bool isOpen() { return pause() && pause()->isOpen(); }
    // One static tick and one fight tick, as the loop runs them.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            gs().staticTick();
            fx.step();
        }
    }
    // A key pressed for one tick and let go.
    void tap(const char* key) {
        keys.press(key);
        tick();
        keys.release(key);
        tick();
    }
    // Player 0's pad holding these buttons.
    void padHolds(std::vector<int> buttons) { pads.report({{1, "Pad", std::move(buttons)}}); }
    MenuWidget* selected() { return pause()->root() ? pause()->root()->current() : nullptr; }
};

}  // namespace kst::testing
