// The menu poll: fixed keys and every pad, with the pad's directions and face
// buttons left out while the players fight.
#include "fight/menu_controller.h"

#include <gtest/gtest.h>

#include "tests/fight/fake_pads.h"

namespace kst {
namespace {

using V = std::vector<ActionBits>;

// Runs one poll and keeps just the action value of each event, in order, so a case can compare the
// whole sequence. An idle poll still gives {1}.
V pollValues(Controller& c) {
    ControllerEvents ev;
    c.poll(ev);
    V out;
    for (const auto& e : ev) out.push_back(e.action);
    return out;
}

TEST(MenuController, FixedKeysAndPads) {
    const MenuPlace menu{false, false}, paused{true, false}, fighting{true, true};
    const struct {
        const char* what;
        std::vector<const char*> keys;
        std::vector<int> pad;  // pressed buttons of one connected pad
        MenuPlace place;
        V sent;
    } cases[] = {
        {"nothing", {}, {}, menu, {1}},
        {"escape", {"Escape"}, {}, menu, {128}},
        {"escape while fighting", {"Escape"}, {}, fighting, {128}},
        {"keypad twins", {"Numpad6", "Numpad8"}, {}, menu, {64, 8}},
        {"an arrow and its twin send once", {"ArrowUp", "Numpad8"}, {}, menu, {8}},
        {"enter and right shift", {"NumpadEnter", "ShiftRight"}, {}, menu, {4, 2}},
        {"player keys are not menu keys", {"KeyW", "ControlLeft"}, {}, menu, {1}},
        {"pad back", {}, {padbutton::VIEW}, fighting, {128}},
        {"pad start in a menu", {}, {padbutton::MENU}, menu, {4}},
        {"pad start in the fight scene", {}, {padbutton::MENU}, fighting, {128}},
        {"pad start in the pause menu", {}, {padbutton::MENU}, paused, {128}},
        {"pad face buttons in a menu", {}, {padbutton::A, padbutton::Y, padbutton::B}, menu, {4, 2, 128}},
        {"pad directions in the pause menu", {}, {padbutton::DOWN, padbutton::LEFT}, paused, {32, 16}},
        {"pad directions and buttons while fighting",
         {},
         {padbutton::DOWN, padbutton::A, padbutton::B},
         fighting,
         {1}},
    };
    // Each case starts with fresh pads, keys and controller so no pressed state leaks between
    // cases. Its one pad reports at number 1 as "Pad".
    for (const auto& c : cases) {
        testing::FakePads p;
        p.report({{1, "Pad", c.pad}});
        KeyState keys;
        for (const char* k : c.keys) keys.press(k);
        // The place callback captures the case by reference. The pad's start button gives 4 only
        // in menu and 128 in paused or fighting.
        MenuController m(keys, &p.pads, [&] { return c.place; });
        EXPECT_EQ(pollValues(m), c.sent) << c.what;
    }
}

// The queued value goes out before any key: DOWN (16) first, then Escape (128), and the poll
// clears queued back to 0.
TEST(MenuController, QueuedFirstAndPressesOnce) {
    KeyState keys;
    MenuController m(keys, nullptr, {});
    keys.press("Escape");
    m.queued = action::DOWN;
    EXPECT_EQ(pollValues(m), (V{16, 128}));
    EXPECT_EQ(m.queued, 0);
    // A press counts only once. Releasing the key and polling once lets the next press send 128
    // again.
    EXPECT_EQ(pollValues(m), (V{1})) << "a held escape is one press";
    keys.release("Escape");
    pollValues(m);
    keys.press("Escape");
    EXPECT_EQ(pollValues(m), (V{128}));
}

// Every case shares one controller. Each case ends with a second poll that must give {1}, which
// proves no press carries over into the next case.
TEST(MenuController, APressBetweenTwoPollsIsSentOnce) {
    KeyState keys;
    MenuController m(keys, nullptr, {});
    pollValues(m);
    const struct {
        const char* what;
        int heldTicks;  // static ticks the key is seen held before it is let go
        V sent;
    } cases[] = {
        {"never sampled", 0, {1}},
        {"sampled once", 1, {128}},
        {"sampled on three ticks", 3, {128}},
    };
    // Only a static tick that sees the key held latches the press. With heldTicks 0, the one tick
    // sees the key already released, so the poll sends plain 1. With 1 or 3 held ticks, the press
    // is sent exactly once.
    for (const auto& c : cases) {
        keys.press("Escape");
        for (int i = 0; i < c.heldTicks; ++i) m.tick();
        keys.release("Escape");
        m.tick();
        EXPECT_EQ(pollValues(m), c.sent) << c.what;
        EXPECT_EQ(pollValues(m), (V{1})) << c.what << ": once";
    }
}

}  // namespace
}  // namespace kst
