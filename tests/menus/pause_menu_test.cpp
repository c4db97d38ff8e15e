// The pause menu in a running fight: opening it with escape, the pad and focus
// loss, the paused fight, the resume gate, its items by context and what they do.
#include "menus/pause_menu.h"

#include <gtest/gtest.h>

#include "core/vga.h"
#include "menus/move_list_menu.h"
#include "tests/menus/pause_fixture.h"
#include "ui/overlay_host.h"

namespace kst {
namespace {

using testing::itemText;
using testing::PauseRig;

// A network session that always reports synced, ready and on time, and counts leave calls; putting
// it in gs.net makes the fight count as network play.
struct FakeNet : NetSession {
    void sceneChanged(SceneId) override {}
    bool synced() const override { return true; }
    bool ready() const override { return true; }
    void beginStep() override {}
    void endStep() override {}
    bool late() const override { return false; }
    void leave() override { ++left; }
    int left = 0;
};

// Counts the polls of a player's controller.
struct CountingController : Controller {
    CountingController() : Controller(ControllerType::KEYBOARD) {}
    // Each poll counts and emits PUNCH, so the count shows whether a paused fight still polls its
    // fighters.
    void pollValues(ControllerEvents& events) override {
        ++polls;
        cmd(action::PUNCH, events);
    }
    int polls = 0;
};

TEST(PauseMenu, EscapeInAFightOpensItOnReturnToGameAndPausesTheFight) {
    PauseRig rig;
    auto counting = std::make_unique<CountingController>();
    CountingController& player = *counting;
    rig.gs().players[0].ctrl = std::move(counting);
    rig.tick(5);
    EXPECT_GT(player.polls, 0);
    ASSERT_FALSE(rig.isOpen());
    // Snapshots taken before the tap, to show afterwards that the clock and the arena state stop.
    const int64_t tick = rig.gs().tick;
    const int stateTicks = rig.fx.arena().stateTicks;

    rig.tap("Escape");
    ASSERT_TRUE(rig.isOpen());
    EXPECT_TRUE(rig.gs().paused);
    ASSERT_NE(rig.selected(), nullptr);
    EXPECT_EQ(rig.selected()->id, PAUSE_RETURN);
    // The tick that opened the menu still ran; from then on nothing moves.
    const int64_t pausedAt = rig.gs().tick;
    const int polls = player.polls;
    // tap runs two ticks, so the clock may move by up to two before the pause takes hold.
    EXPECT_LE(pausedAt, tick + 2);
    rig.tick(40);
    EXPECT_EQ(rig.gs().tick, pausedAt);
    EXPECT_EQ(player.polls, polls) << "a paused fight hands its fighters nothing";
    EXPECT_LE(rig.fx.arena().stateTicks, stateTicks + 2);
    EXPECT_TRUE(rig.isOpen());
}

TEST(PauseMenu, ThePadsStartButtonOpensIt) {
    PauseRig rig;
    rig.padHolds({padbutton::MENU});
    rig.tick();
    EXPECT_TRUE(rig.isOpen());
    EXPECT_TRUE(rig.gs().paused);
}

// Closing with a key or pad button held keeps the fight paused until it is let go.
TEST(PauseMenu, TheFightResumesOnlyOnceTheClosingInputIsLetGo) {
    // Each case closes the menu with one input held, checks that the fight stays paused while it
    // is held, then lets go; with alsoHeld, a second key pressed before the release keeps the
    // fight paused until it too is let go.
    const struct {
        const char* what;
        const char* key;       // held to close, or null
        std::vector<int> pad;  // pad buttons held to close
        const char* alsoHeld;  // another key held when the first is let go
    } cases[] = {
        {"Enter on RETURN TO GAME", "Enter", {}, nullptr},
        {"keypad Enter", "NumpadEnter", {}, nullptr},
        {"Escape at the top", "Escape", {}, nullptr},
        {"Enter let go while Space is held", "Enter", {}, "Space"},
        {"pad A", nullptr, {padbutton::A}, nullptr},
        {"pad B", nullptr, {padbutton::B}, nullptr},
        {"pad back", nullptr, {padbutton::VIEW}, nullptr},
        {"pad start", nullptr, {padbutton::MENU}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PauseRig rig;
        rig.tick(3);
        rig.tap("Escape");
        ASSERT_TRUE(rig.isOpen());
        const int64_t pausedAt = rig.gs().tick;

        if (c.key) rig.keys.press(c.key);
        if (!c.pad.empty()) rig.padHolds(c.pad);
        // One tick with the input held closes the menu and starts the resume gate.
        rig.tick();
        EXPECT_FALSE(rig.isOpen());
        EXPECT_TRUE(rig.pause()->resuming());
        // Thirty more held ticks neither move the clock nor open the menu again.
        rig.tick(30);
        EXPECT_TRUE(rig.gs().paused);
        EXPECT_EQ(rig.gs().tick, pausedAt);
        EXPECT_FALSE(rig.isOpen()) << "a held button is one press";

        if (c.alsoHeld) rig.keys.press(c.alsoHeld);
        if (c.key) rig.keys.release(c.key);
        if (!c.pad.empty()) rig.padHolds({});
        // Three ticks after the release let the gate open.
        rig.tick(3);
        if (c.alsoHeld) {
            EXPECT_TRUE(rig.gs().paused);
            rig.keys.release(c.alsoHeld);
            rig.tick();
        }
        EXPECT_FALSE(rig.gs().paused);
        EXPECT_FALSE(rig.pause()->resuming());
        const int64_t resumedAt = rig.gs().tick;
        rig.tick(5);
        EXPECT_GT(rig.gs().tick, resumedAt);
        EXPECT_GE(rig.applied, 1) << "closing saves the settings";
    }
}

// Focus loss opens the menu only in a running fight between at least one human, off the network.
TEST(PauseMenu, FocusLossOpensItOnlyWhereTheFightCanPause) {
    const struct {
        const char* what;
        std::function<void(PauseRig&)> arrange;
        bool opens;
    } cases[] = {
        {"a running fight", [](PauseRig&) {}, true},
        {"a decided fight", [](PauseRig& r) { r.fx.arena().over = true; }, false},
        {"a demo",
         [](PauseRig& r) {
             r.gs().setup.computer = {true, true};
         },
         false},
        {"network play", [](PauseRig& r) { r.gs().net = std::make_unique<FakeNet>(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PauseRig rig;
        rig.tick(3);
        c.arrange(rig);
        rig.fx.arena().focusLost();
        EXPECT_EQ(rig.isOpen(), c.opens);
        EXPECT_EQ(rig.gs().paused, c.opens);
        // Clears the net session that the network case installed.
        rig.gs().net.reset();
    }
}

// A second focus loss with the menu open keeps the item that was selected.
TEST(PauseMenu, FocusLossWhileOpenLeavesTheMenuAsItIs) {
    PauseRig rig;
    rig.fx.arena().focusLost();
    ASSERT_TRUE(rig.isOpen());
    rig.tap("ArrowDown");
    MenuWidget* before = rig.selected();
    ASSERT_NE(before->id, PAUSE_RETURN);
    rig.fx.arena().focusLost();
    EXPECT_TRUE(rig.isOpen());
    EXPECT_EQ(rig.selected(), before) << "not opened again on RETURN TO GAME";
}

// For each context, the items after the head, the leave item's help, the box height and padding.
// The context fields read training, network, tournament, simulated, robots, then the opponent's
// name, as the cases set them.
TEST(PauseMenu, ItemsByContext) {
    const std::vector<std::string> head{"KESTROM", "-", "RETURN TO GAME"};
    const struct {
        const char* what;
        PauseContext context;
        std::vector<std::string> items;  // after the head (training has no spacer)
        std::string leaveHelp;
        int height;
        int padding;
    } cases[] = {
        {"a fight",
         {false, false, false, false, true, "OPP"},
         {"MOVE LIST", "CONTROLS", "SOUND", "MUSIC", "SPEED", "GRAPHICS", "QUIT"},
         "S322",
         127,
         3},
        {"no robots to list",
         {false, false, false, false, false, "OPP"},
         {"CONTROLS", "SOUND", "MUSIC", "SPEED", "GRAPHICS", "QUIT"},
         "S322",
         127,
         3},
        {"network play",
         {false, true, false, false, true, "OPP"},
         {"MOVE LIST", "CONTROLS", "SOUND", "MUSIC", "GRAPHICS", "LEAVE GAME"},
         "Leave the network game: you and OPP go back to the main menu.",
         127,
         3},
        {"a tournament fight",
         {false, false, true, false, true, "OPP"},
         {"MOVE LIST", "CONTROLS", "SOUND", "MUSIC", "SPEED", "GRAPHICS", "FORFEIT"},
         "S323",
         127,
         3},
        {"a simulated tournament fight",
         {false, false, true, true, true, "OPP"},
         {"MOVE LIST", "CONTROLS", "SOUND", "MUSIC", "SPEED", "GRAPHICS", "QUIT"},
         "S323",
         127,
         3},
        {"training",
         {true, false, false, false, true, "OPP"},
         {"MOVE LIST", "CONTROLS", "SOUND", "MUSIC", "SPEED", "GRAPHICS", "EXIT TRAINING"},
         "Go back to the main menu.",
         137,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PauseRig rig;
        PauseMenu menu(rig.services, rig.fx.arena(), c.context);
        menu.open();
        Menu& root = *menu.root();
        std::vector<std::string> want = head;
        // Training has no spacer after the title.
        if (c.context.training) want.erase(want.begin() + 1);
        want.insert(want.end(), c.items.begin(), c.items.end());
        std::vector<std::string> got;
        for (const auto& item : root.items) got.push_back(itemText(*item));
        EXPECT_EQ(got, want);
        EXPECT_EQ(root.padding, c.padding);
        EXPECT_EQ(root.x, kPauseX);
        EXPECT_EQ(root.y, kPauseY);
        EXPECT_EQ(root.w, kPauseW);
        EXPECT_EQ(root.h, c.height);
        MenuWidget* leave = root.find(PAUSE_LEAVE);
        ASSERT_NE(leave, nullptr);
        EXPECT_EQ(leave->helpText(), c.leaveHelp);
        // The menu opens on RETURN TO GAME.
        EXPECT_EQ(root.current(), root.find(PAUSE_RETURN));
    }
}

TEST(PauseMenu, TheContextComesFromTheFight) {
    PauseRig rig;
    // A plain kit fight has robots to list and none of the other flags.
    PauseContext plain = pauseContextOf(rig.fx.arena());
    EXPECT_FALSE(plain.training || plain.network || plain.tournament || plain.simulated);
    EXPECT_TRUE(plain.robots);
    rig.gs().net = std::make_unique<FakeNet>();
    rig.fx.arena().tournamentFight = true;
    rig.gs().matchSettings.sim = true;
    PauseContext other = pauseContextOf(rig.fx.arena());
    EXPECT_TRUE(other.network);
    EXPECT_TRUE(other.tournament);
    EXPECT_TRUE(other.simulated);
    rig.gs().net.reset();
}

// Selects an item of the open menu by moving down to it, as a player would.
void moveTo(PauseRig& rig, int id) {
    // At most 12 moves, so a missing id ends at the assertion below instead of looping.
    for (int i = 0; i < 12 && rig.selected() && rig.selected()->id != id; ++i) rig.tap("ArrowDown");
    ASSERT_NE(rig.selected(), nullptr);
    ASSERT_EQ(rig.selected()->id, id);
}

// Pause items edit the shared settings and save them through the applier; the speed reaches the
// game state at once.
TEST(PauseMenu, SettingsItemsChangeAndSaveTheSettings) {
    PauseRig rig;
    Settings& s = rig.store.settings();
    s.setNumber("gameplay.speed", 5);
    s.setNumber("sound.soundVol", 7);
    s.setText("video.graphics", "remastered");
    rig.tap("Escape");
    ASSERT_TRUE(rig.isOpen());

    moveTo(rig, PAUSE_SOUND);
    rig.tap("ArrowLeft");
    EXPECT_EQ(s.number("sound.soundVol"), 6);
    moveTo(rig, PAUSE_SPEED);
    rig.tap("ArrowRight");
    EXPECT_EQ(s.number("gameplay.speed"), 6);
    // Setting 6 + 5 = 11.
    EXPECT_EQ(rig.gs().speed, 11) << "the speed is the setting + 5 at once";
    moveTo(rig, PAUSE_GRAPHICS);
    rig.tap("ArrowRight");
    EXPECT_EQ(rig.graphicsModes, std::vector<std::string>{"classic"});
    EXPECT_GE(rig.applied, 2);

    // Saved: a store opened again on the same file reads them.
    SettingsStore again(rig.kv);
    EXPECT_EQ(again.loadSettings().number("gameplay.speed"), 6);
    EXPECT_EQ(again.settings().number("sound.soundVol"), 6);
}

TEST(PauseMenu, ControlsOpenTheControlsPanelWhichTakesTheInputWhileOpen) {
    PauseRig rig;
    Vga vga;
    OverlayHost overlays(vga, nullptr);
    // The overlay host is attached after the rig is built, so the services see it when CONTROLS is
    // pressed.
    rig.services.overlays = &overlays;
    rig.tap("Escape");
    moveTo(rig, PAUSE_CONTROLS);
    rig.tap("Enter");
    ASSERT_TRUE(overlays.isOpen());
    rig.tap("ArrowDown");
    // With the panel open, the arrow and escape go to the panel: the menu stays open on CONTROLS.
    rig.tap("Escape");
    EXPECT_TRUE(rig.isOpen()) << "the panel's keys are not the menu's";
    EXPECT_EQ(rig.selected()->id, PAUSE_CONTROLS);
    overlays.close();
    // Once the panel is closed, the menu takes the input again.
    rig.tap("ArrowDown");
    EXPECT_NE(rig.selected()->id, PAUSE_CONTROLS);
}

TEST(PauseMenu, QuitLeavesTheFightForTheMainMenuWithTheSecondPlayerWinning) {
    PauseRig rig;
    rig.tick(3);
    rig.tap("Escape");
    moveTo(rig, PAUSE_LEAVE);
    // The fight tick takes the press; the static tick would already open the next scene.
    rig.keys.press("Enter");
    rig.fx.step();
    ASSERT_EQ(rig.fx.outcomes.size(), 1u);
    EXPECT_EQ(rig.fx.outcomes[0].winner, 1);
    EXPECT_TRUE(rig.fx.outcomes[0].quit);
    EXPECT_EQ(rig.gs().nextId, SceneId::MENU);
}

// The move list starts on player 1's robot, arrows switch between the players with the focus
// sound, and escape closes only the list, leaving the pause menu open and the fight paused.
TEST(PauseMenu, TheMoveListOpensOnPlayerOneSwitchesRobotsAndBackLeavesOnlyIt) {
    PauseRig rig;
    rig.tap("Escape");
    moveTo(rig, PAUSE_MOVE_LIST);
    rig.tap("Enter");
    Menu* root = rig.pause()->root();
    auto* list = dynamic_cast<MoveListMenu*>(root->activeSubmenu());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->shown(), 0u);
    const std::string first = list->title().text;
    EXPECT_EQ(first.substr(0, 3), "1P ");

    rig.sounds.played.clear();
    rig.tap("ArrowRight");
    EXPECT_EQ(list->shown(), 1u);
    EXPECT_EQ(list->title().text.substr(0, 3), "2P ");
    ASSERT_FALSE(rig.sounds.played.empty());
    EXPECT_EQ(rig.sounds.played.back().id, kMenuFocusSound);
    rig.tap("ArrowLeft");
    EXPECT_EQ(list->title().text, first);

    rig.tap("Escape");
    EXPECT_EQ(root->activeSubmenu(), nullptr);
    EXPECT_TRUE(rig.isOpen()) << "back leaves the innermost submenu only";
    EXPECT_TRUE(rig.gs().paused);
}

}  // namespace
}  // namespace kst
