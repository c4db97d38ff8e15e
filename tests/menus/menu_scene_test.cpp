// The main menu scene driven by keys, pads and the pointer: what it makes
// ready on entry, how escape leaves, the fights it starts, its pages and panels.
#include "menus/menu_scene.h"

#include <gtest/gtest.h>

#include "menus/key_capture_menu.h"

#include "core/pad_state.h"
#include "fight/pilot.h"
#include "menus/help_viewer.h"
#include "tests/menus/menu_scene_rig.h"
#include "tests/ui/menu_fixtures.h"
#include "ui/menu_button.h"
#include "ui/menu_theme.h"

namespace kst {
namespace {

using testing::MenuSceneRig;

// Each rig gets its own text context from the menu text fixture.
std::unique_ptr<TextContext> menuText() {
    return testing::makeMenuTextContext();
}

// Settings and player state are set to other values before opening, so each expectation shows what
// entering the scene loads or resets.
TEST(MenuScene, EntryMakesTheGameReady) {
    MenuSceneRig rig(menuText());
    rig.settings.settings().setNumber("gameplay.speed", 7);
    rig.settings.settings().setNumber("gameplay.power1", 2);
    for (PlayerSlot& p : rig.gs.players) {
        p.score = 900;
        p.spWins = 3;
    }
    rig.gs.players[1].pilot.reset();
    rig.gs.modeLabel = "ARCADE";
    rig.open();

    // The stored speed 7 shows up as 12 in the game state, so entry converts the setting rather
    // than copying it.
    EXPECT_EQ(rig.gs.speed, 12);
    EXPECT_EQ(rig.gs.matchSettings.power1, 2);
    EXPECT_EQ(rig.sound.music(), std::optional<std::string>("MENU.PSM"));
    // The rig's reconfigure callback counts its calls; entry makes exactly one.
    EXPECT_EQ(rig.reconfigured, 1);
    EXPECT_TRUE(rig.gs.modeLabel.empty());
    ASSERT_TRUE(rig.gs.players[1].pilot);
    EXPECT_GE(rig.gs.arena, 0);
    EXPECT_LT(rig.gs.arena, kMenuArenaChoices);
    for (const PlayerSlot& p : rig.gs.players) {
        EXPECT_EQ(p.score, 0);
        EXPECT_EQ(p.spWins, 0);
    }
    std::vector<int> anims;
    // Only the two menu animations are expected among the scene's objects, in this order.
    for (const ObjectEntry& e : rig.gs.objects) anims.push_back(e.obj->animationId());
    EXPECT_EQ(anims, (std::vector<int>{kMenuAnimA, kMenuAnimB}));
    EXPECT_EQ(rig.selectedText(), "ONE PLAYER GAME");
    EXPECT_EQ(rig.scene().frame().x, kMainMenuX);
    EXPECT_EQ(rig.scene().frame().w, kMainMenuW);
}

// Each return point opens its page, with that page's first entry selected. An empty or unknown
// value such as "lobby" stays on the main page, and in every case the value is cleared.
TEST(MenuScene, ReturnPointOpensItsPage) {
    const struct {
        const char* menuReturn;
        const char* selected;  // on the page shown
    } cases[] = {
        {"extras", "DEMO"},           {"modes", "DONE"}, {"multiplayer", "LOCAL"}, {"", "ONE PLAYER GAME"},
        {"lobby", "ONE PLAYER GAME"},
    };
    for (const auto& c : cases) {
        MenuSceneRig rig(menuText());
        rig.gs.menuReturn = c.menuReturn;
        rig.open();
        EXPECT_EQ(rig.selectedText(), c.selected) << c.menuReturn;
        EXPECT_TRUE(rig.gs.menuReturn.empty()) << c.menuReturn;
    }
}

TEST(MenuScene, ActiveColourPulsesWithTheTicks) {
    MenuSceneRig rig(menuText());
    rig.open();
    for (int i = 0; i < 70; ++i) {
        rig.gs.dynamicTick();
        // After each tick, index 255 holds the pulse colour for the tick counter less one.
        const Rgb want = menuPulseColor(static_cast<int>(rig.gs.tick) - 1);
        const Rgb got = rig.palette.base.get(255);
        ASSERT_EQ(std::tie(got.r, got.g, got.b), std::tie(want.r, want.g, want.b)) << "tick " << i;
    }
}

// The first Escape only moves the selection to QUIT and stays on the menu; the second one presses
// QUIT, which goes to the credits.
TEST(MenuScene, EscapeTwiceRollsTheCreditsBeforeQuitting) {
    MenuSceneRig rig(menuText());
    rig.open();
    rig.press("Escape");
    EXPECT_EQ(rig.selectedText(), "QUIT");
    EXPECT_EQ(rig.gs.nextId, SceneId::MENU);
    rig.press("Escape");
    EXPECT_EQ(rig.gs.nextId, SceneId::CREDITS);
}

// Player 1's keys are menu actions, except to a menu waiting for a key to bind.
TEST(MenuScene, AKeyCaptureMenuTakesPlayerOnesKeys) {
    MenuSceneRig rig(menuText());
    rig.open();
    for (const char* key : {"ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "Enter",  // OPTIONS
                            "ArrowDown", "Enter",                                         // CONTROLS
                            "Enter",                                                      // PLAYER 1 INPUT
                            "ArrowDown", "ArrowDown", "Enter",                            // CUSTOM KEYBOARD
                            "Enter"}) {                                                   // JUMP UP
        rig.press(key);
    }
    ASSERT_NE(dynamic_cast<KeyCaptureMenu*>(&rig.page()), nullptr);
    for (int i = 0; i < 25; ++i) rig.gs.dynamicTick();
    KeyPress up;
    up.code = "ArrowUp";
    // ArrowUp would otherwise move the selection. Here the capture page takes it and it becomes
    // player 1's only jumpUp binding.
    EXPECT_TRUE(rig.scene().keyPress(up));
    EXPECT_EQ(rig.settings.settings().bindings(0)[KeyAction::jumpUp], std::vector<std::string>{"ArrowUp"});
}

// A change made in the options is there when the game starts again on the same store.
TEST(MenuScene, MusicLoweredInTheOptionsIsThereAfterARestart) {
    MenuSceneRig rig(menuText());
    rig.open();
    for (const char* key : {"ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "Enter",  // OPTIONS
                            "ArrowDown", "ArrowDown", "ArrowDown", "Enter",               // SOUND
                            "ArrowDown", "ArrowLeft",                                     // MUSIC, lower
                            "Escape", "Escape"}) {
        rig.press(key);
    }
    EXPECT_EQ(rig.selectedText(), "OPTIONS");
    // One ArrowLeft on MUSIC leaves a stored volume of 5.
    EXPECT_EQ(rig.settings.settings().number("sound.musicVol"), 5);
    // A second store opened on the same database file stands for a restart, and it reads back what
    // the menu saved.
    KvStore again(rig.dir.path() / "kestromr.db");
    SettingsStore restarted(again);
    EXPECT_EQ(restarted.loadSettings().number("sound.musicVol"), 5);
}

// Escape inside the multiplayer page returns to the root with MULTIPLAYER selected, not QUIT, and
// changes no scene.
TEST(MenuScene, EscapeInAPageGoesBackThroughDone) {
    MenuSceneRig rig(menuText());
    rig.open();
    rig.press("ArrowDown");
    rig.press("Enter");
    EXPECT_EQ(rig.selectedText(), "LOCAL");
    rig.press("Escape");
    EXPECT_EQ(rig.selectedText(), "MULTIPLAYER");
    EXPECT_EQ(rig.gs.nextId, SceneId::MENU);
}

// With difficulty set to 5, the one player game makes only player 2 a computer, local makes both
// people (difficulty 0), and the demo makes both computers. Only the demo sets the return point to
// "extras".
TEST(MenuScene, QuickFightsStartInTheChosenArena) {
    const struct {
        const char* what;
        std::vector<const char*> keys;
        std::array<bool, 2> computer;
        std::array<int, 2> difficulty;  // as the fight keeps it: 0 for a person
        const char* menuReturn;
    } cases[] = {
        {"one player game", {"Enter"}, {false, true}, {0, 5}, ""},
        {"local", {"ArrowDown", "Enter", "Enter"}, {false, false}, {0, 0}, ""},
        {"demo", {"ArrowDown", "ArrowDown", "ArrowDown", "Enter", "Enter"}, {true, true}, {5, 5}, "extras"},
    };
    for (const auto& c : cases) {
        MenuSceneRig rig(menuText());
        rig.settings.settings().setNumber("gameplay.difficulty", 5);
        rig.open();
        for (const char* k : c.keys) rig.press(k);
        // The next scene is the first arena id offset by the arena the menu picked on entry.
        EXPECT_EQ(rig.gs.nextId, static_cast<SceneId>(kFirstArenaId + rig.gs.arena)) << c.what;
        for (int p = 0; p < 2; ++p) {
            const auto i = static_cast<size_t>(p);
            ASSERT_TRUE(rig.gs.players[i].ctrl) << c.what;
            EXPECT_EQ(rig.gs.players[i].ctrl->type == ControllerType::AI, c.computer[i])
                << c.what << " " << p;
            EXPECT_EQ(rig.gs.setup.difficulty[i], c.difficulty[i]) << c.what << " " << p;
            EXPECT_EQ(rig.gs.players[i].pilot->harId, p == 0 ? 0 : 5) << c.what;
        }
        EXPECT_EQ(rig.gs.menuReturn, c.menuReturn) << c.what;
    }
}

TEST(MenuScene, AFightFromTheMenuComesBackToIt) {
    MenuSceneRig rig(menuText());
    rig.open();
    rig.press("Enter");
    // Static ticks run until an arena scene is current, capped at 100 so that a fight that never
    // starts ends the loop.
    for (int i = 0; i < 100 && !isArenaId(rig.gs.thisId); ++i) rig.gs.staticTick();
    auto* arena = dynamic_cast<ArenaScene*>(rig.gs.sc.get());
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->arenaIndex(), rig.gs.arena);
    arena->quit();
    // The scenes between a fight and the menu are not built yet: each falls back to it.
    for (int i = 0; i < 200 && rig.gs.thisId != SceneId::MENU; ++i) rig.gs.staticTick();
    EXPECT_EQ(rig.gs.thisId, SceneId::MENU);
    EXPECT_NE(dynamic_cast<MenuScene*>(rig.gs.sc.get()), nullptr);
}

// Pad DOWN, A and B act like ArrowDown, Enter and Escape.
TEST(MenuScene, PadAndPointerWorkTheMenu) {
    MenuSceneRig rig(menuText());
    rig.open();
    rig.padPress(padbutton::DOWN);
    EXPECT_EQ(rig.selectedText(), "MULTIPLAYER");
    rig.padPress(padbutton::A);
    EXPECT_EQ(rig.selectedText(), "LOCAL");
    rig.padPress(padbutton::B);
    EXPECT_EQ(rig.selectedText(), "MULTIPLAYER");

    // A move over HELP selects it, a click presses it.
    MenuWidget& help = *rig.root().find(kEntryHelp);
    // The widget's centre is used so that the pointer falls inside HELP's box.
    const int x = help.x + help.w / 2, y = help.y + help.h / 2;
    EXPECT_TRUE(rig.scene().pointer(x, y, static_cast<int>(PointerKind::MOVE)));
    EXPECT_EQ(rig.selectedText(), "HELP");
    rig.scene().pointer(x, y, static_cast<int>(PointerKind::CLICK));
    ASSERT_TRUE(rig.overlays.isOpen());
    EXPECT_NE(dynamic_cast<HelpViewer*>(rig.overlays.panel()), nullptr);

    // While the viewer is open the menu hears nothing.
    rig.press("ArrowDown");
    rig.press("Escape");
    EXPECT_EQ(rig.selectedText(), "HELP");
    // With the viewer open, the scene reports the click as not taken.
    EXPECT_FALSE(rig.scene().pointer(x, y, static_cast<int>(PointerKind::CLICK)));
}

// ONLINE starts nothing: it shows a toast and the scene stays the menu.
TEST(MenuScene, OnlineShowsItsNotice) {
    MenuSceneRig rig(menuText());
    rig.open();
    for (const char* k : {"ArrowDown", "Enter", "ArrowDown", "Enter"}) rig.press(k);
    EXPECT_EQ(rig.selectedText(), "ONLINE");
    EXPECT_EQ(rig.toasts.current(), "Online play is coming soon.");
    EXPECT_EQ(rig.gs.nextId, SceneId::MENU);
}

// After a language switch and one tick, the rebuilt root has OPTIONS current with its submenu
// open.
TEST(MenuScene, LanguageSwitchRebuildsOnTheOptions) {
    MenuSceneRig rig(menuText());
    rig.open();
    rig.text->language().setLanguage("de");
    rig.gs.dynamicTick();
    EXPECT_EQ(rig.root().current(), rig.root().find(kEntryOptions));
    EXPECT_NE(rig.root().activeSubmenu(), nullptr);
}

// Swapping to the credits saves the settings, and a fresh store on the same KvStore reads the new
// speed back.
TEST(MenuScene, LeavingSavesTheSettings) {
    MenuSceneRig rig(menuText());
    rig.open();
    rig.settings.settings().setNumber("gameplay.speed", 2);
    rig.gs.swapScene(SceneId::CREDITS);
    SettingsStore again(rig.kv);
    EXPECT_EQ(again.loadSettings().number("gameplay.speed"), 2);
}

// In every case the arena is 2, the robots are 0 and 5 and the pilots are 0 and 1. Only LOCAL
// expects difficulty 4 on both sides instead of 3.
TEST(QuickFight, Requests) {
    const struct {
        QuickFight kind;
        bool ai, watch;
        std::array<int, 2> difficulty;
    } cases[] = {
        {QuickFight::ONE_PLAYER, true, false, {3, 3}},
        {QuickFight::LOCAL, false, false, {4, 4}},
        {QuickFight::DEMO, true, true, {3, 3}},
    };
    for (const auto& c : cases) {
        FightRequest r = quickFightRequest(c.kind, 2, 3);
        EXPECT_EQ(r.arena, 2);
        EXPECT_EQ(r.ai, c.ai);
        EXPECT_EQ(r.watch, c.watch);
        EXPECT_EQ(r.difficulty, c.difficulty);
        EXPECT_EQ(r.robot, (std::array<int, 2>{0, 5}));
        EXPECT_EQ(r.pilot, (std::array<int, 2>{0, 1}));
    }
}

}  // namespace
}  // namespace kst
