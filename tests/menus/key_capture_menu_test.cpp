// The key capture menu: its waiting time, the keys it ignores, the refusal of a
// key bound elsewhere with its colours over time, and the key it takes.
#include "menus/key_capture_menu.h"

#include <gtest/gtest.h>

#include "controls_fixtures.h"
#include "menus/finisher_keys_menu.h"
#include "modes/key_layouts.h"
#include "ui/menu_choice.h"
#include "ui/menu_key_row.h"

namespace kst {
namespace {

using testing::ControlsRig;
using testing::frameWith;
using testing::press;

// Builds a key capture menu for one player and action inside its own frame. The end callback
// records each code the menu finishes with into ended.
struct Capture {
    ControlsRig rig;
    std::vector<std::string> ended;
    std::shared_ptr<KeyCaptureMenu> menu;
    std::unique_ptr<MenuFrame> frame;

    Capture(int player, KeyAction action) {
        menu = std::make_shared<KeyCaptureMenu>(rig.services, player, action,
                                                [this](const std::string& code) { ended.push_back(code); });
        frame = frameWith(rig.menu.env, menu);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) frame->tick();
    }
};

// Keys pressed before kWaitTicks ticks are used but do nothing, and so are repeats. F1, F2, F3,
// F11 and F12 are not used at all, which returns false. Escape ends the capture without changing
// the binding. Any other free key ends it and becomes the action's only key, replacing the two-key
// list {"ArrowUp", "Numpad8"}.
TEST(KeyCaptureMenu, Timing) {
    const struct {
        const char* what;
        int ticksBefore;
        const char* code;
        bool repeat;
        bool used;          // what keyEvent answers
        const char* ended;  // "" while it still waits
        std::vector<std::string> jumpUp;
    } cases[] = {
        {"at once", 0, "KeyV", false, true, "", {"ArrowUp", "Numpad8"}},
        {"one tick short", KeyCaptureMenu::kWaitTicks - 1, "KeyV", false, true, "", {"ArrowUp", "Numpad8"}},
        {"after the wait", KeyCaptureMenu::kWaitTicks, "KeyV", false, true, "KeyV", {"KeyV"}},
        {"a repeat", KeyCaptureMenu::kWaitTicks, "KeyV", true, true, "", {"ArrowUp", "Numpad8"}},
        {"Escape", KeyCaptureMenu::kWaitTicks, "Escape", false, true, "Escape", {"ArrowUp", "Numpad8"}},
        {"Escape in the wait", 3, "Escape", false, true, "", {"ArrowUp", "Numpad8"}},
        {"F1", KeyCaptureMenu::kWaitTicks, "F1", false, false, "", {"ArrowUp", "Numpad8"}},
        {"F2", KeyCaptureMenu::kWaitTicks, "F2", false, false, "", {"ArrowUp", "Numpad8"}},
        {"F3", KeyCaptureMenu::kWaitTicks, "F3", false, false, "", {"ArrowUp", "Numpad8"}},
        {"F11", KeyCaptureMenu::kWaitTicks, "F11", false, false, "", {"ArrowUp", "Numpad8"}},
        {"F12", KeyCaptureMenu::kWaitTicks, "F12", false, false, "", {"ArrowUp", "Numpad8"}},
        {"another function key", KeyCaptureMenu::kWaitTicks, "F5", false, true, "F5", {"F5"}},
        {"its own second key: the list becomes that key",
         KeyCaptureMenu::kWaitTicks,
         "Numpad8",
         false,
         true,
         "Numpad8",
         {"Numpad8"}},
    };
    for (const auto& c : cases) {
        Capture cap(0, KeyAction::jumpUp);
        cap.ticks(c.ticksBefore);
        EXPECT_EQ(cap.frame->keyEvent(press(c.code, c.repeat)), c.used) << c.what;
        EXPECT_EQ(cap.menu->endKey(), c.ended) << c.what;
        // An empty `ended` string means the capture still waits. So finished and the callback
        // count must match whether it is empty.
        EXPECT_EQ(cap.menu->finished, *c.ended != '\0') << c.what;
        EXPECT_EQ(cap.ended.size(), *c.ended ? 1u : 0u) << c.what;
        EXPECT_EQ(cap.rig.settings().bindings(0)[KeyAction::jumpUp], c.jumpUp) << c.what;
    }
}

// A pad's ESCAPE before the wait is ignored, and PUNCH after the wait does not end the capture.
// Only ESCAPE after the wait ends it, reporting "Escape" and leaving player 2 on classic set 1.
TEST(KeyCaptureMenu, EscapeFromAPadEndsItAfterTheWaitOnly) {
    Capture cap(1, KeyAction::kick);
    cap.frame->action(action::ESCAPE);
    EXPECT_FALSE(cap.menu->finished);
    cap.ticks(KeyCaptureMenu::kWaitTicks);
    cap.frame->action(action::PUNCH);
    EXPECT_FALSE(cap.menu->finished);
    cap.frame->action(action::ESCAPE);
    EXPECT_EQ(cap.ended, std::vector<std::string>{"Escape"});
    EXPECT_EQ(cap.rig.settings().bindings(1), defaultKeyBindings(KeyLayout::classic, 1));
}

TEST(KeyCaptureMenu, AKeyBoundElsewhereIsRefusedWithTheMessageAndColours) {
    Capture cap(0, KeyAction::jumpUp);
    cap.ticks(KeyCaptureMenu::kWaitTicks);
    EXPECT_EQ(cap.menu->titleColor(), KeyCaptureMenu::kTextColor);
    // KeyW already belongs to P2 jump up, so it is used but refused. The binding stays unchanged
    // and the capture keeps waiting.
    EXPECT_TRUE(cap.frame->keyEvent(press("KeyW")));
    EXPECT_FALSE(cap.menu->finished);
    EXPECT_EQ(cap.menu->message(), "W bound to P2 jump up.");
    EXPECT_EQ(cap.rig.settings().bindings(0), defaultKeyBindings(KeyLayout::classic, 0));
    EXPECT_TRUE(cap.ended.empty());

    // After a refusal, the title is drawn in the warning colour for kRefusalTicks ticks and then
    // turns calm. The message stays in the warning colour.
    const struct {
        int ticks;  // since the refusal
        int title, message;
    } colours[] = {
        {0, KeyCaptureMenu::kWarningColor, KeyCaptureMenu::kWarningColor},
        {KeyCaptureMenu::kRefusalTicks - 1, KeyCaptureMenu::kWarningColor, KeyCaptureMenu::kWarningColor},
        {KeyCaptureMenu::kRefusalTicks, KeyCaptureMenu::kCalmColor, KeyCaptureMenu::kWarningColor},
        {KeyCaptureMenu::kRefusalTicks + 100, KeyCaptureMenu::kCalmColor, KeyCaptureMenu::kWarningColor},
    };
    // Counts the ticks already run, so each row advances only by the difference. For example, the
    // third row adds just one tick after the kRefusalTicks - 1 of the second row.
    int done = 0;
    for (const auto& c : colours) {
        cap.ticks(c.ticks - done);
        done = c.ticks;
        EXPECT_EQ(cap.menu->titleColor(), c.title) << c.ticks;
        EXPECT_EQ(cap.menu->messageColor(), c.message) << c.ticks;
    }

    // A second refusal names its own binding and starts the warning again.
    cap.frame->keyEvent(press("ShiftRight"));
    EXPECT_EQ(cap.menu->message(), "RIGHT SHIFT bound to P1 kick.");
    EXPECT_EQ(cap.menu->titleColor(), KeyCaptureMenu::kWarningColor);
    // A free key is then taken.
    cap.frame->keyEvent(press("KeyV"));
    EXPECT_EQ(cap.ended, std::vector<std::string>{"KeyV"});
}

// Rows 2 to 4 belong to player 1 and rows 5 to 7 to player 2, each in the order scrap,
// destruction, fire and ice. Row 0 is the title and row 1 the switch.
TEST(KeyCaptureMenu, FinisherKeysOpenTheCaptureForEachPlayersFinisher) {
    const struct {
        int row;  // after the title and the switch
        int player;
        KeyAction action;
    } cases[] = {
        {2, 0, KeyAction::scrap}, {3, 0, KeyAction::destruction}, {4, 0, KeyAction::fireIce},
        {5, 1, KeyAction::scrap}, {6, 1, KeyAction::destruction}, {7, 1, KeyAction::fireIce},
    };
    for (const auto& c : cases) {
        ControlsRig rig;
        auto frame = frameWith(rig.menu.env, makeFinisherKeysMenu(rig.services));
        auto& menu = *static_cast<Menu*>(frame->root());
        menu.select(*menu.items[static_cast<size_t>(c.row)]);
        frame->action(action::PUNCH);
        ASSERT_NE(dynamic_cast<KeyCaptureMenu*>(menu.activeSubmenu()), nullptr) << c.row;
        for (int i = 0; i < KeyCaptureMenu::kWaitTicks; ++i) frame->tick();
        frame->keyEvent(press("Digit9"));
        EXPECT_EQ(rig.settings().bindings(c.player)[c.action], std::vector<std::string>{"Digit9"}) << c.row;
        // After the capture, the chosen row displays the new key's name, "9".
        EXPECT_EQ(dynamic_cast<MenuKeyRow&>(*menu.items[static_cast<size_t>(c.row)]).keyName(), "9") << c.row;
        EXPECT_EQ(rig.applied, 1) << c.row;
    }
}

TEST(KeyCaptureMenu, FinisherKeysSwitchAndRowNames) {
    ControlsRig rig;
    auto frame = frameWith(rig.menu.env, makeFinisherKeysMenu(rig.services));
    auto& menu = *static_cast<Menu*>(frame->root());
    EXPECT_EQ(testing::itemTexts(menu)[5], "P2 SCRAP");
    EXPECT_EQ(testing::itemTexts(menu)[7], "P2 FIRE & ICE");
    auto& choice = dynamic_cast<MenuChoice&>(*menu.items[1]);
    EXPECT_EQ(choice.label(), "FINISHER KEYS OFF");
    // PUNCH acts on the switch, so it must be selected when the menu opens. Turning finisher keys
    // on applies and reconfigures once.
    frame->action(action::PUNCH);
    EXPECT_TRUE(rig.settings().flag("keys.finisherKeys"));
    EXPECT_EQ(rig.applied, 1);
    EXPECT_EQ(rig.reconfigured, 1);
}

}  // namespace
}  // namespace kst
