/*
 * Drives the options menu through OptionsRig: each test or case builds a fresh rig, walks pages
 * with open and focus, sends actions to the frame, then checks the labels, the live settings, the
 * settings read back from the store file, and the appliers' counters and logs. Case tables run
 * under SCOPED_TRACE so that a failure names its case. Persistence is checked by comparing
 * rig.saved(), which reads the store file anew, with the live Settings the menu edits. The picker
 * tests point HOME at the temporary folder for the one press that opens the picker, then put it
 * back.
 */
#include "menus/options_menu.h"

#include <gtest/gtest.h>

#include "menus/file_picker.h"
#include "menus/language_panel.h"
#include "options_rig.h"
#include "ui/menu_button.h"

using namespace kst;
using namespace kst::testing;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Short aliases for the action bits used in the case tables.
constexpr ActionBits LEFT = action::LEFT, RIGHT = action::RIGHT, PUNCH = action::PUNCH, ESC = action::ESCAPE;

// Keeps only selectable items, in order, through labelOf, so spacers drop out; an empty string in
// an expected list is a selectable item whose labelOf is empty.
std::vector<std::string> labels(const Menu& menu) {
    std::vector<std::string> out;
    for (const MenuWidgetPtr& item : menu.items)
        if (item->isSelectable()) out.push_back(labelOf(*item));
    return out;
}

// The record is three bytes; ASSERT_TRUE in a void helper returns from the helper only, and the
// calling test goes on after the failure is recorded.
void addSong(ObjectStore& objects, const std::string& name) {
    MusicRecord song;
    song.name = name;
    song.data = {1, 2, 3};
    song.size = 3;
    ASSERT_TRUE(objects.addMusic(song));
}

}  // namespace

// For each page it checks the root's entries, opens the page, checks its items and layout, then
// checks that escape returns to the opener with the same entry selected.
TEST(OptionsMenu, EachEntryOpensItsPageAndEscapeComesBack) {
    struct Case {
        std::vector<std::string_view> path;
        std::vector<std::string> items;  // the selectable items of the page opened
    };
    const Case cases[] = {
        {{"GAMEPLAY"},
         {"SPEED", "FIGHT MODE", "POWER 1", "POWER 2", "HAZARDS", "CPU:", "", "ADVANCED OPTIONS", "DONE"}},
        {{"GAMEPLAY", "ADVANCED OPTIONS"},
         {"REHIT MODE", "DEF. THROWS", "THROW RANGE", "JUMP HEIGHT", "HIT PAUSE", "VITALITY x", "KNOCK DOWN",
          "BLOCK DAMAGE", "DONE"}},
        {{"CONTROLS"},
         {"PLAYER 1 INPUT", "PLAYER 2 INPUT", "KEYS AND BUTTONS", "SPECIAL BUTTON", "FINISHER KEYS", "RUMBLE",
          "TOUCH PAD", "DONE"}},
        {{"GRAPHICS"},
         {"VISUALS", "CLASSIC STYLE", "REMASTERED", "EFFECTS", "FULLSCREEN", "SCREEN SHAKE", "CROSSFADE",
          "VICTORY SCREEN", "DONE"}},
        {{"GRAPHICS", "CLASSIC STYLE"}, {"FILTER", "WIDESCREEN", "DONE"}},
        {{"GRAPHICS", "REMASTERED"}, {"HD ARTWORK", "FONT", "HUD", "SMOOTH MOTION", "FIGHT CAMERA", "DONE"}},
        {{"GRAPHICS", "EFFECTS"}, {"BLOOM", "PARTICLES", "LIGHTING", "IMPACT FX", "ATMOSPHERE", "DONE"}},
        {{"SOUND"},
         {"SOUND", "MUSIC", "ANNOUNCER", "ENHANCED MUSIC", "ACOUSTICS", "IMPACT BASS", "MY MUSIC",
          "ADD SONGS", "REMOVE SONGS", "DONE"}},
    };
    // A fresh rig per case, so no page is left open from an earlier case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.back()));
        OptionsRig rig;
        EXPECT_EQ(labels(rig.root()), (std::vector<std::string>{"GAMEPLAY", "CONTROLS", "GRAPHICS", "SOUND",
                                                                "LANGUAGE", "DONE"}));
        Menu* parent = &rig.root();
        // After the loop, parent is the menu that was active just before the last step; for
        // GRAPHICS then EFFECTS, it is the GRAPHICS page.
        for (std::string_view step : c.path) {
            parent = &rig.active();
            rig.open({step});
        }
        Menu& page = rig.active();
        // If the last step opened nothing, active() would still be parent, and the checks below
        // would test the wrong menu.
        ASSERT_NE(&page, parent);
        EXPECT_EQ(labels(page), c.items);
        // Every item keeps the height it asks for inside the main menu's box.
        for (const MenuWidgetPtr& item : page.items) {
            if (!item->isSelectable()) continue;
            EXPECT_EQ(item->h, item->hHint) << labelOf(*item);
            // 5 + 119 is the frame's y plus its height, from the rig's frame(env, 165, 5, 151,
            // 119).
            EXPECT_LE(item->y + item->h, 5 + 119) << labelOf(*item);
        }
        // Escape ends the page through its DONE; the entry that opened it stays selected.
        rig.frame.action(ESC);
        EXPECT_TRUE(page.finished);
        EXPECT_EQ(&rig.active(), parent);
        // The opener's current item is the entry named by the last path step.
        EXPECT_EQ(labelOf(*parent->current()), std::string(c.path.back()));
    }
}

TEST(OptionsMenu, LanguageOpensThePanel) {
    OptionsRig rig;
    rig.open({"LANGUAGE"});
    ASSERT_TRUE(rig.overlays.isOpen());
    EXPECT_NE(dynamic_cast<LanguagePanel*>(rig.overlays.panel()), nullptr);
}

// One action on each item must change its setting in the live store, run the applier exactly once,
// and reach the file that saved() reads.
TEST(OptionsMenu, EveryOptionWritesItsSettingAndSavesIt) {
    struct Case {
        std::vector<std::string_view> path;  // pages to open
        std::string_view item;
        ActionBits bits;
        std::string_view setting;
        json value;
    };
    const Case cases[] = {
        {{"GAMEPLAY"}, "SPEED", RIGHT, "gameplay.speed", 6},
        {{"GAMEPLAY"}, "FIGHT MODE", PUNCH, "gameplay.fightMode", 1},
        {{"GAMEPLAY"}, "POWER 1", LEFT, "gameplay.power1", 4},
        {{"GAMEPLAY"}, "POWER 2", RIGHT, "gameplay.power2", 6},
        {{"GAMEPLAY"}, "HAZARDS", PUNCH, "gameplay.hazards", false},
        {{"GAMEPLAY"}, "CPU:", RIGHT, "gameplay.difficulty", 2},
        {{"GAMEPLAY"}, "", LEFT, "gameplay.rounds", 0},
        {{"GAMEPLAY", "ADVANCED OPTIONS"}, "REHIT MODE", PUNCH, "advanced.rehitMode", true},
        {{"GAMEPLAY", "ADVANCED OPTIONS"}, "DEF. THROWS", RIGHT, "advanced.defensiveThrows", true},
        {{"GRAPHICS"}, "VISUALS", PUNCH, "video.graphics", "classic"},
        {{"GRAPHICS"}, "FULLSCREEN", PUNCH, "video.fullscreen", true},
        {{"GRAPHICS"}, "SCREEN SHAKE", LEFT, "video.screenShake", false},
        {{"GRAPHICS"}, "CROSSFADE", PUNCH, "video.crossfade", false},
        {{"GRAPHICS"}, "VICTORY SCREEN", PUNCH, "gameplay.victoryScreens", false},
        {{"GRAPHICS", "CLASSIC STYLE"}, "FILTER", LEFT, "video.classicFilter", "crt"},
        {{"GRAPHICS", "CLASSIC STYLE"}, "WIDESCREEN", PUNCH, "video.classicWidescreen", true},
        {{"GRAPHICS", "REMASTERED"}, "HD ARTWORK", PUNCH, "video.hdArtwork", false},
        {{"GRAPHICS", "REMASTERED"}, "FONT", RIGHT, "video.hdFont", "smooth"},
        {{"GRAPHICS", "REMASTERED"}, "HUD", PUNCH, "video.hdHud", false},
        {{"GRAPHICS", "REMASTERED"}, "SMOOTH MOTION", PUNCH, "video.motionSmoothing", false},
        {{"GRAPHICS", "REMASTERED"}, "FIGHT CAMERA", PUNCH, "gameplay.fightCamera", true},
        {{"GRAPHICS", "EFFECTS"}, "BLOOM", PUNCH, "video.bloom", false},
        {{"GRAPHICS", "EFFECTS"}, "PARTICLES", PUNCH, "video.fxParticles", false},
        {{"GRAPHICS", "EFFECTS"}, "LIGHTING", PUNCH, "video.fxLighting", false},
        {{"GRAPHICS", "EFFECTS"}, "IMPACT FX", PUNCH, "video.fxImpact", false},
        {{"GRAPHICS", "EFFECTS"}, "ATMOSPHERE", PUNCH, "video.fxAtmosphere", false},
        {{"SOUND"}, "SOUND", LEFT, "sound.soundVol", 6},
        {{"SOUND"}, "MUSIC", RIGHT, "sound.musicVol", 7},
        {{"SOUND"}, "ANNOUNCER", PUNCH, "sound.announcer", "female"},
        {{"SOUND"}, "ENHANCED MUSIC", PUNCH, "sound.enhancedMusic", false},
        {{"SOUND"}, "ACOUSTICS", PUNCH, "sound.acoustics", false},
        {{"SOUND"}, "IMPACT BASS", PUNCH, "sound.impactBass", false},
        {{"SOUND"}, "MY MUSIC", LEFT, "sound.myMusic", "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " -> " + std::string(c.setting));
        OptionsRig rig;
        for (std::string_view page : c.path) rig.open({page});
        rig.focus(c.item);
        // Snapshot of the applier count taken after navigation, so the presses that opened the
        // pages are not counted.
        const int applied = rig.applied;
        rig.frame.action(c.bits);
        // settingAt splits "group.key" at the dot, so "gameplay.speed" reads
        // record()["gameplay"]["speed"].
        EXPECT_EQ(settingAt(rig.store.settings(), c.setting), c.value);
        EXPECT_EQ(rig.applied, applied + 1);
        // The rig's applier saves the settings after counting, so the file matches the live value.
        EXPECT_EQ(settingAt(rig.saved(), c.setting), c.value);
    }
}

// Checks that changes reach the hooks they drive: the graphics-mode and fullscreen loggers, the
// game speed, and the announcer sounds.
TEST(OptionsMenu, ChangesReachWhatTheyDrive) {
    OptionsRig rig;
    rig.open({"GRAPHICS"});
    rig.focus("VISUALS");
    rig.frame.action(PUNCH);
    // Two presses cycle VISUALS twice, and each press calls setGraphicsMode once, which gives the
    // two logged modes.
    rig.frame.action(PUNCH);
    EXPECT_EQ(rig.graphicsModes, (std::vector<std::string>{"classic", "remastered"}));
    rig.focus("FULLSCREEN");
    rig.frame.action(PUNCH);
    EXPECT_EQ(rig.fullscreens, std::vector<bool>{true});
    // Escape leaves GRAPHICS, so the next open starts from the root page.
    rig.frame.action(ESC);

    // The game speed follows the slider at once, without waiting for the settings to be applied.
    rig.services.applySettings = nullptr;
    rig.open({"GAMEPLAY"});
    rig.focus("SPEED");
    rig.frame.action(LEFT);
    // The setting after one LEFT plus the offset of 5 that the pause test also checks, so 4 + 5 =
    // 9.
    EXPECT_EQ(rig.world.g().speed, 4 + 5);
    rig.frame.action(ESC);

    // A voice says a sample; OFF plays the classic sound 10.
    rig.open({"SOUND"});
    rig.focus("ANNOUNCER");
    // Clearing the log makes the indices below count only the sounds of the two presses.
    rig.sounds.played.clear();
    rig.frame.action(PUNCH);  // female
    EXPECT_EQ(rig.sounds.announced, std::vector<std::string>{"fight"});
    rig.frame.action(PUNCH);  // off
    ASSERT_EQ(rig.sounds.played.size(), 3u);
    EXPECT_EQ(rig.sounds.played[2].id, 10);
}

// Percentage lists keep their edits on the page and write them only when the page ends; items that
// write at once still wait for DONE to be saved. The case runs once leaving with escape and once
// with DONE pressed.
TEST(OptionsMenu, AdvancedPercentagesAreWrittenOnlyByDone) {
    struct Case {
        const char* name;
        std::vector<ActionBits> leave;  // after the DONE item is focused or not
        bool focusDone;
    };
    const Case cases[] = {
        {"escape", {ESC}, false},
        {"done", {PUNCH}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsRig rig;
        Settings& live = rig.store.settings();
        // Stored values off the lists' steps start from the truncated position.
        live.setNumber("advanced.jumpHeight", 120);
        live.setNumber("advanced.vitality", 400);
        rig.store.saveSettings();
        rig.open({"GAMEPLAY", "ADVANCED OPTIONS"});
        const Settings before = rig.saved();
        const int applied = rig.applied;
        rig.focus("THROW RANGE");
        rig.frame.action(RIGHT);  // 120
        rig.focus("JUMP HEIGHT");
        rig.frame.action(LEFT);  // 115
        rig.focus("VITALITY x");
        rig.frame.action(RIGHT);  // wraps to 80
        rig.focus("BLOCK DAMAGE");
        rig.frame.action(LEFT);  // wraps to 35
        rig.focus("HIT PAUSE");
        rig.frame.action(RIGHT);  // the record at once, saved with DONE
        rig.focus("KNOCK DOWN");
        rig.frame.action(PUNCH);
        // Before leaving, the list items have not written anything, so live still holds the old
        // 100, 120, 400 and 0, while hit pause and knock down have already changed.
        EXPECT_EQ(live.number("advanced.throwRange"), 100);
        EXPECT_EQ(live.number("advanced.jumpHeight"), 120);
        EXPECT_EQ(live.number("advanced.vitality"), 400);
        EXPECT_EQ(live.number("advanced.blockDamage"), 0);
        EXPECT_EQ(live.number("advanced.hitPause"), 5);
        EXPECT_EQ(live.number("advanced.knockDown"), 1);
        // Nothing has been saved yet and the applier has not run.
        EXPECT_EQ(rig.saved(), before);
        EXPECT_EQ(rig.applied, applied);

        // Escape needs no focus, because it ends the page through its DONE.
        if (c.focusDone) rig.focus("DONE");
        for (ActionBits bits : c.leave) rig.frame.action(bits);
        const Settings after = rig.saved();
        // Both the live settings and a fresh read of the file must show the new values.
        for (const Settings* s : {static_cast<const Settings*>(&live), &after}) {
            EXPECT_EQ(s->number("advanced.throwRange"), 120);
            EXPECT_EQ(s->number("advanced.jumpHeight"), 115);
            // Vitality starts at position 16 (400, the table below), and RIGHT past the end wraps
            // to the first value, 80.
            EXPECT_EQ(s->number("advanced.vitality"), 80);
            // Block damage starts at 0, position 0, and LEFT wraps to the last value; the table's
            // 100 mapping to position 7 marks 35 as that last value.
            EXPECT_EQ(s->number("advanced.blockDamage"), 35);
            EXPECT_EQ(s->number("advanced.hitPause"), 5);
            EXPECT_EQ(s->number("advanced.knockDown"), 1);
        }
        // Back on the GAMEPLAY page, whose first selectable item is SPEED.
        EXPECT_EQ(labels(rig.active()).front(), "SPEED");
    }
}

// percentPosition maps a stored value to a list position: 100 and 119 both give throw-range
// position 5, so values between steps truncate down; 1000 clamps to 15; jump heights 79 and 0
// clamp to 0.
TEST(OptionsMenu, PercentPositionsTruncateTheInverseAndClamp) {
    struct Case {
        PercentList list;
        int value, position;
    };
    const Case cases[] = {
        {kThrowRangeList, 100, 5}, {kThrowRangeList, 119, 5},  {kThrowRangeList, 1000, 15},
        {kJumpHeightList, 80, 0},  {kJumpHeightList, 79, 0},   {kJumpHeightList, 0, 0},
        {kJumpHeightList, 129, 9}, {kVitalityList, 1, 0},      {kVitalityList, 400, 16},
        {kBlockDamageList, 34, 6}, {kBlockDamageList, 100, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(percentPosition(c.list, c.value), c.position)
            << c.list.base << "+" << c.list.step << " " << c.value;
}

// The eight advanced help texts, DONE excluded, are the classic strings from 276 onward, in item
// order, and none is empty.
TEST(OptionsMenu, AdvancedHelpIsTheClassicStrings) {
    OptionsRig rig;
    rig.open({"GAMEPLAY", "ADVANCED OPTIONS"});
    std::vector<std::string> helps;
    for (const MenuWidgetPtr& item : rig.active().items)
        if (item->isSelectable() && labelOf(*item) != "DONE") helps.push_back(item->helpText());
    ASSERT_EQ(helps.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(helps[static_cast<size_t>(i)], rig.text->classicString(276 + i));
        EXPECT_FALSE(helps[static_cast<size_t>(i)].empty()) << i;
    }
    // The kit's strings say what each rule does, in the items' order.
    EXPECT_NE(helps[0].find("juggles"), std::string::npos);
    EXPECT_NE(helps[1].find("holding back"), std::string::npos);
    EXPECT_NE(helps[2].find("throw"), std::string::npos);
    EXPECT_NE(helps[3].find("jump"), std::string::npos);
    EXPECT_NE(helps[4].find("freezes"), std::string::npos);
    EXPECT_NE(helps[5].find("health"), std::string::npos);
    EXPECT_NE(helps[6].find("knock"), std::string::npos);
    EXPECT_NE(helps[7].find("blocking"), std::string::npos);
}

// The acoustics help must contain each of the five classic strings from 56 onward.
TEST(OptionsMenu, AcousticsHelpNamesTheClassicArenas) {
    OptionsRig rig;
    rig.open({"SOUND"});
    rig.focus("ACOUSTICS");
    const std::string help = rig.active().current()->helpText();
    for (int arena = 0; arena < 5; ++arena) {
        const std::string& name = rig.text->classicString(56 + arena);
        ASSERT_FALSE(name.empty());
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}

// A first press arms REMOVE SONGS as PRESS AGAIN; a second press 119 ticks later clears the
// library and reloads the music, while 120 ticks is too late. With no songs, the press does not
// arm the button.
TEST(OptionsMenu, RemoveSongsNeedsASecondPressInTime) {
    struct Case {
        const char* name;
        int songs;
        int ticksBetween;
        bool cleared;
    };
    const Case cases[] = {
        {"second press in time", 2, 119, true},
        {"second press too late", 2, 120, false},
        {"empty library", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsRig rig;
        for (int i = 0; i < c.songs; ++i) addSong(rig.objects, "song " + std::to_string(i));
        rig.open({"SOUND"});
        rig.focus("REMOVE SONGS");
        // A static_cast that relies on REMOVE SONGS being a MenuButton; the reference stays valid
        // across the presses.
        auto& button = static_cast<MenuButton&>(*rig.active().current());
        rig.frame.action(PUNCH);
        EXPECT_EQ(button.text, c.songs > 0 ? "PRESS AGAIN" : "REMOVE SONGS");
        // Frame ticks are what advance the button's wait between presses.
        for (int t = 0; t < c.ticksBetween; ++t) rig.frame.tick();
        rig.frame.action(PUNCH);
        const size_t left = rig.objects.listMusic()->size();
        EXPECT_EQ(left, c.cleared ? 0u : static_cast<size_t>(c.songs));
        // musicReloads counts calls to the rig's reloadMusic service.
        EXPECT_EQ(rig.musicReloads, c.cleared ? 1 : 0);
        if (c.cleared) {
            EXPECT_EQ(button.text, "REMOVE SONGS");
            EXPECT_EQ(button.helpText(), "Your music library is empty.");
        } else if (c.songs > 0) {
            // Too late: that press was a first press again.
            EXPECT_EQ(button.text, "PRESS AGAIN");
        }
    }
}

// The picker opens in HOME/Music, offers folders and audio files but not the text file, and adds
// the marked files from two folders at once. Song names drop the extension and turn underscores
// into spaces.
TEST(OptionsMenu, AddSongsThroughThePicker) {
    OptionsRig rig;
    const std::vector<uint8_t> bytes = {9, 8, 7};
    rig.dir.write("home/Music/first_song.mp3", bytes);
    rig.dir.write("home/Music/notes.txt", bytes);
    rig.dir.write("home/Music/Album/second.OGG", bytes);
    const char* oldHome = std::getenv("HOME");
    const std::string keepHome = oldHome ? oldHome : "";
    // HOME is read when the picker opens, so it only has to hold during the press below.
    setenv("HOME", (rig.dir.path() / "home").c_str(), 1);
    rig.open({"SOUND"});
    rig.focus("ADD SONGS");
    auto& add = *rig.active().current();
    EXPECT_EQ(
        add.helpText(),
        "Your music library is empty. Add MP3, OGG, WAV, FLAC or M4A files here, or drop them onto the game "
        "window at any time.");
    rig.frame.action(PUNCH);
    if (oldHome)
        setenv("HOME", keepHome.c_str(), 1);
    else
        unsetenv("HOME");
    auto* picker = dynamic_cast<FilePicker*>(rig.overlays.panel());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->folder(), rig.dir.path() / "home" / "Music");
    std::vector<std::string> names;
    for (const auto& e : picker->entries()) names.push_back(e.name);
    // The text file is not offered.
    EXPECT_EQ(names, (std::vector<std::string>{"", "", "Album", "first_song.mp3"}));

    picker->action(action::DOWN);  // first_song.mp3
    picker->action(PUNCH);         // marked
    picker->action(action::UP);    // Album
    picker->action(PUNCH);         // opened
    picker->action(PUNCH);         // second.OGG marked
    picker->action(action::UP);    // ..
    picker->action(action::UP);    // ADD 2 FILES
    picker->action(PUNCH);
    // An overlay tick is needed before the panel counts as closed.
    rig.overlays.tick();
    EXPECT_FALSE(rig.overlays.isOpen());

    auto songs = rig.objects.listMusic();
    ASSERT_TRUE(songs);
    ASSERT_EQ(songs->size(), 2u);
    EXPECT_EQ((*songs)[0].name, "first song");
    EXPECT_EQ((*songs)[1].name, "second");
    EXPECT_EQ(rig.musicReloads, 1);
    EXPECT_EQ(
        rig.toasts.current(),
        "2 songs added to your music (2 in total). OPTIONS > SOUND > MY MUSIC chooses where they play.");
    EXPECT_EQ(add.helpText(),
              "2 songs in your music library. Add MP3, OGG, WAV, FLAC or M4A files here, or drop them onto "
              "the game "
              "window at any time.");
}

// The file one byte over kMaxSongBytes is skipped with a toast, while the small one is still
// added.
TEST(OptionsMenu, AddSongsSkipsFilesTooLargeToRead) {
    OptionsRig rig;
    rig.dir.write("songs/small.mp3", std::vector<uint8_t>{1, 2});
    const fs::path huge = rig.dir.write("songs/huge\xff.mp3", std::vector<uint8_t>{1});
    fs::resize_file(huge, kMaxSongBytes + 1);  // sparse: nothing is written
    rig.open({"SOUND"});
    rig.focus("ADD SONGS");
    const char* oldHome = std::getenv("HOME");
    const std::string keepHome = oldHome ? oldHome : "";
    // HOME is the temporary folder itself here, so the picker's first PUNCH enters songs.
    setenv("HOME", rig.dir.path().c_str(), 1);
    rig.frame.action(PUNCH);
    if (oldHome) {
        setenv("HOME", keepHome.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
    auto* picker = dynamic_cast<FilePicker*>(rig.overlays.panel());
    ASSERT_NE(picker, nullptr);
    picker->action(PUNCH);  // into songs
    picker->action(PUNCH);  // huge, marked
    picker->action(action::DOWN);
    picker->action(PUNCH);  // small, marked
    picker->action(action::UP);
    picker->action(action::UP);
    picker->action(action::UP);  // ADD 2 FILES
    picker->action(PUNCH);
    auto songs = rig.objects.listMusic();
    ASSERT_TRUE(songs);
    ASSERT_EQ(songs->size(), 1u);
    EXPECT_EQ((*songs)[0].name, "small");
    EXPECT_EQ(rig.toasts.current(), "huge\xEF\xBF\xBD.mp3 is too large to add.");
    // Two more toasts wait behind the current one.
    EXPECT_EQ(rig.toasts.waiting(), 2u);
}

// With its own frame and a single OPTIONS button as the root, openOptionsAtLanguage opens the
// options submenu with LANGUAGE selected.
TEST(OptionsMenu, ALanguageSwitchReopensOptionsAtLanguage) {
    OptionsRig rig;
    MenuFrame frame(rig.env, 165, 5, 151, 119);
    auto root = std::make_shared<Menu>();
    root->attach(std::make_shared<MenuButton>("OPTIONS"));
    frame.setRoot(root);
    frame.layout();
    openOptionsAtLanguage(*root, rig.services);
    ASSERT_NE(root->activeSubmenu(), nullptr);
    EXPECT_EQ(labelOf(*root->activeSubmenu()->current()), "LANGUAGE");
}
