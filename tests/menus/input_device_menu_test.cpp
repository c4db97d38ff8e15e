// The input device menu: the two keyboard sets, the joysticks that follow the
// connected pads, and the custom keyboard setup it opens.
#include "menus/input_device_menu.h"

#include <gtest/gtest.h>

#include "controls_fixtures.h"
#include "menus/key_capture_menu.h"
#include "modes/key_layouts.h"
#include "ui/menu_button.h"
#include "ui/menu_key_row.h"

namespace kst {
namespace {

using testing::ControlsRig;
using testing::frameWith;
using testing::itemTexts;
using testing::press;

// The settings store controller types as numbers, so this is the value a gamepad player holds in
// keys.ctrlType1 or keys.ctrlType2. The tests read 0 as a keyboard player.
constexpr int kGamepad = static_cast<int>(ControllerType::GAMEPAD);

// Items after the three title lines and the spacer.
enum Item { RIGHT_KEYBOARD = 4, LEFT_KEYBOARD, CUSTOM_KEYBOARD, JOYSTICK_1, JOYSTICK_2, DONE };

// Casts the frame's root to a Menu, so the root must be a menu.
Menu& root(MenuFrame& frame) {
    return *static_cast<Menu*>(frame.root());
}

// Selects the item at that index, then sends PUNCH to activate it.
void pressItem(MenuFrame& frame, int item) {
    Menu& menu = root(frame);
    menu.select(*menu.items[static_cast<size_t>(item)]);
    frame.action(action::PUNCH);
}

// The player index is zero-based, so index 1 shows the title "PLAYER 2".
TEST(InputDeviceMenu, ShowsTheTitleLinesAndItems) {
    ControlsRig rig;
    auto frame = frameWith(rig.menu.env, makeInputDeviceMenu(rig.services, 1));
    EXPECT_EQ(
        itemTexts(root(*frame)),
        (std::vector<std::string>{"CHOOSE INPUT", "DEVICE FOR", "PLAYER 2", "", "RIGHT KEYBOARD",
                                  "LEFT KEYBOARD", "CUSTOM KEYBOARD", "JOYSTICK 1", "JOYSTICK 2", "DONE"}));
}

// RIGHT KEYBOARD gives the chosen player classic set 0 and LEFT KEYBOARD gives set 1. The other
// player always receives the remaining set. For example, player 2 choosing left ends with P1 on
// set 0 and P2 on set 1.
TEST(InputDeviceMenu, KeyboardSetsGoToThisPlayerAndTheOtherGetsTheOtherSet) {
    const struct {
        const char* what;
        int player;
        Item item;
        int p1Set, p2Set;  // whose default classic set each player ends with
    } cases[] = {
        {"right keyboard for player 1", 0, RIGHT_KEYBOARD, 0, 1},
        {"right keyboard for player 2", 1, RIGHT_KEYBOARD, 1, 0},
        {"left keyboard for player 1", 0, LEFT_KEYBOARD, 1, 0},
        {"left keyboard for player 2", 1, LEFT_KEYBOARD, 0, 1},
    };
    for (const auto& c : cases) {
        ControlsRig rig;
        // The test starts from the modern layout with both players on gamepads. That way both the
        // switch to classic sets and the reset of both control types to 0 are visible.
        applyKeyLayout(rig.settings(), KeyLayout::modern);
        rig.settings().setNumber("keys.ctrlType1", kGamepad);
        rig.settings().setNumber("keys.ctrlType2", kGamepad);
        auto frame = frameWith(rig.menu.env, makeInputDeviceMenu(rig.services, c.player));
        pressItem(*frame, c.item);
        EXPECT_EQ(rig.settings().bindings(0), defaultKeyBindings(KeyLayout::classic, c.p1Set)) << c.what;
        EXPECT_EQ(rig.settings().bindings(1), defaultKeyBindings(KeyLayout::classic, c.p2Set)) << c.what;
        EXPECT_EQ(rig.settings().number("keys.ctrlType1"), 0) << c.what;
        EXPECT_EQ(rig.settings().number("keys.ctrlType2"), 0) << c.what;
        // One choice reconfigures and applies exactly once.
        EXPECT_EQ(rig.reconfigured, 1) << c.what;
        EXPECT_EQ(rig.applied, 1) << c.what;
    }
}

// Joystick N is enabled only while at least N pads are connected, and its help text then adds the
// pad's name in parentheses. The dashed prefix and the parenthesised tail of the second pad's name
// are left out. A long name is cut to its first forty characters.
TEST(InputDeviceMenu, JoysticksAreEnabledWhileEnoughPadsAreConnected) {
    const struct {
        std::vector<std::string> pads;
        bool joystick1, joystick2;
        const char* help1;
        const char* help2;
    } cases[] = {
        {{}, false, false, "Use joystick 1.", "Use joystick 2."},
        {{"Pad One"}, true, false, "Use joystick 1. (Pad One)", "Use joystick 2."},
        {{"Pad One", "054c-0ce6-Wireless Controller (STANDARD GAMEPAD Vendor: 054c)"},
         true,
         true,
         "Use joystick 1. (Pad One)",
         "Use joystick 2. (Wireless Controller)"},
        {{"A pad whose name is longer than forty characters in all"},
         true,
         false,
         "Use joystick 1. (A pad whose name is longer than forty ch)",
         "Use joystick 2."},
    };
    for (const auto& c : cases) {
        ControlsRig rig;
        auto frame = frameWith(rig.menu.env, makeInputDeviceMenu(rig.services, 0));
        // Plugged while the menu is open: the next tick shows it.
        rig.plug(c.pads);
        frame->tick();
        const auto& items = root(*frame).items;
        // Only the `disabled` flag is read here, so the test shows what tick set from the pad
        // count.
        EXPECT_EQ(!items[JOYSTICK_1]->disabled, c.joystick1) << c.help1;
        EXPECT_EQ(!items[JOYSTICK_2]->disabled, c.joystick2) << c.help2;
        EXPECT_EQ(items[JOYSTICK_1]->helpText(), c.help1);
        EXPECT_EQ(items[JOYSTICK_2]->helpText(), c.help2);
    }
}

// The focused item is kept enabled even when the pad count drops below its number, so the focus
// never sits on a disabled item.
TEST(InputDeviceMenu, AFocusedJoystickStaysEnabledWhenItsPadGoes) {
    ControlsRig rig;
    rig.plug({"A", "B"});
    auto frame = frameWith(rig.menu.env, makeInputDeviceMenu(rig.services, 0));
    Menu& menu = root(*frame);
    menu.select(*menu.items[JOYSTICK_2]);
    rig.plug({"A"});
    frame->tick();
    EXPECT_FALSE(menu.items[JOYSTICK_2]->disabled);
    // Pressing it without its pad changes nothing.
    frame->action(action::PUNCH);
    EXPECT_EQ(rig.settings().number("keys.ctrlType1"), 0);
    EXPECT_EQ(rig.reconfigured, 0);
    // Once the focus moves on it is disabled, and the focus skips it.
    frame->action(action::DOWN);
    frame->tick();
    EXPECT_TRUE(menu.items[JOYSTICK_2]->disabled);
    frame->action(action::UP);
    EXPECT_EQ(menu.selectedIndex, JOYSTICK_1);
}

TEST(InputDeviceMenu, AJoystickTakesTheNthConnectedPad) {
    ControlsRig rig;
    // Slot 1 is empty: the second connected pad sits at slot 2.
    rig.plug({"A", "gone", "C"});
    // Only the first and third names are reported as connected, so JOYSTICK_2 picks the second
    // reported pad, "C".
    rig.pads.report({{1, "A"}, {3, "C"}});
    auto frame = frameWith(rig.menu.env, makeInputDeviceMenu(rig.services, 1));
    pressItem(*frame, JOYSTICK_2);
    // Player index 1 writes the keys.*2 settings and leaves player 1's control type alone.
    EXPECT_EQ(rig.settings().number("keys.ctrlType2"), kGamepad);
    EXPECT_EQ(rig.settings().number("keys.gamepad2"), 2);
    EXPECT_EQ(rig.settings().text("keys.gamepad2Id"), "C");
    EXPECT_EQ(rig.settings().number("keys.ctrlType1"), 0);
    EXPECT_EQ(rig.reconfigured, 1);
    EXPECT_EQ(rig.applied, 1);
}

TEST(InputDeviceMenu, DoneLeavesWithoutChanges) {
    ControlsRig rig;
    // A full copy of the settings is taken so the whole set can be compared after DONE.
    const Settings before = rig.settings();
    auto frame = frameWith(rig.menu.env, makeInputDeviceMenu(rig.services, 0));
    pressItem(*frame, DONE);
    EXPECT_TRUE(root(*frame).finished);
    EXPECT_EQ(rig.settings(), before);
    // Leaving through DONE applies nothing.
    EXPECT_EQ(rig.applied, 0);
}

// The custom keyboard setup through the input device menu: a row's capture,
// the swallowed key, the row showing the new key, DONE making the player a keyboard player.
TEST(InputDeviceMenu, CustomKeyboardSetsOneActionsKeyAndDoneMakesAKeyboardPlayer) {
    ControlsRig rig;
    // Player 2 starts on a gamepad so that the custom setup's DONE can be seen resetting the type
    // to 0.
    rig.settings().setNumber("keys.ctrlType2", kGamepad);
    auto frame = frameWith(rig.menu.env, makeInputDeviceMenu(rig.services, 1));
    pressItem(*frame, CUSTOM_KEYBOARD);
    Menu* custom = root(*frame).activeSubmenu();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->x, kKeyMenuX);
    EXPECT_EQ(custom->w, kKeyMenuW);
    // The custom setup has a title, eleven key rows and DONE; the punch row is item 9.
    ASSERT_EQ(custom->items.size(), 13u);  // title, eleven rows, DONE
    auto* punchRow = dynamic_cast<MenuKeyRow*>(custom->items[9].get());
    ASSERT_NE(punchRow, nullptr);
    EXPECT_EQ(punchRow->text, "PUNCH");
    EXPECT_EQ(punchRow->keyName(), "LEFT CTRL");

    custom->select(*punchRow);
    frame->action(action::PUNCH);
    auto* capture = dynamic_cast<KeyCaptureMenu*>(custom->activeSubmenu());
    ASSERT_NE(capture, nullptr);
    // The capture ignores keys until kWaitTicks ticks have passed, so the wait is run first.
    for (int i = 0; i < KeyCaptureMenu::kWaitTicks; ++i) frame->tick();
    // keyEvent returns true when the menu uses the key. The captured code then replaces the whole
    // punch list and is reported as swallowed.
    EXPECT_TRUE(frame->keyEvent(press("KeyV")));
    EXPECT_EQ(rig.settings().bindings(1)[KeyAction::punch], std::vector<std::string>{"KeyV"});
    EXPECT_EQ(rig.swallowed, std::vector<std::string>{"KeyV"});
    EXPECT_EQ(rig.applied, 1);
    // The row's display name follows the new binding at once.
    EXPECT_EQ(punchRow->keyName(), "V");
    // The capture has ended: the setup takes the menu actions again.
    EXPECT_EQ(custom->activeSubmenu(), nullptr);

    // Escape in a capture swallows the key and applies nothing.
    frame->action(action::PUNCH);
    // The capture reopens on the same row because PUNCH acts on the still-selected punch row.
    for (int i = 0; i < KeyCaptureMenu::kWaitTicks; ++i) frame->tick();
    frame->keyEvent(press("Escape"));
    EXPECT_EQ(rig.swallowed, (std::vector<std::string>{"KeyV", "Escape"}));
    // Escape ends the capture, but the applied count stays at 1.
    EXPECT_EQ(rig.applied, 1);

    // DONE is the last item, and it makes player 2 a keyboard player.
    custom->select(*custom->items.back());
    frame->action(action::PUNCH);
    EXPECT_TRUE(custom->finished);
    EXPECT_EQ(rig.settings().number("keys.ctrlType2"), 0);
    EXPECT_EQ(rig.applied, 2);
    // By the end of the test, applied and reconfigured have each reached two.
    EXPECT_EQ(rig.reconfigured, 2);
}

}  // namespace
}  // namespace kst
