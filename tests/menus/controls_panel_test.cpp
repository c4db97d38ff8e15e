// The controls panel: page changes by action and click, the layout cycle with the
// remembered custom layout, the pad layout switch, and the keyboard page's table.
#include "menus/controls_panel.h"

#include <gtest/gtest.h>

#include "controls_fixtures.h"
#include "menus/controls_key_table.h"
#include "modes/key_layouts.h"

namespace kst {
namespace {

using testing::ControlsRig;
using Page = ControlsPanel::Page;

// Player 1 with its own punch key: neither layout.
KeyBindings customSet() {
    // Starts from player 1's classic defaults and changes only the punch key, so the set matches
    // neither named layout and currentKeyLayout reports "custom" for it.
    KeyBindings b = defaultKeyBindings(KeyLayout::classic, 0);
    b[KeyAction::punch] = {"KeyV"};
    return b;
}

// Both PUNCH and KICK advance the same cycle, classic → modern → custom → classic. Starting from
// custom, the six presses go classic, modern, custom, classic, modern, custom.
TEST(ControlsPanel, LayoutCycleRemembersTheCustomLayout) {
    ControlsRig rig;
    rig.settings().setBindings(0, customSet());
    ControlsPanel panel(rig.services);
    const struct {
        ActionBits press;
        const char* layout;
    } steps[] = {
        {action::PUNCH, "classic"}, {action::KICK, "modern"},  {action::PUNCH, "custom"},
        {action::PUNCH, "classic"}, {action::PUNCH, "modern"}, {action::KICK, "custom"},
    };
    // Each press must apply the settings exactly once, so after step n the rig's applied count
    // equals n.
    int n = 0;
    for (const auto& step : steps) {
        EXPECT_TRUE(panel.action(step.press));
        EXPECT_EQ(currentKeyLayout(rig.settings()), step.layout) << n;
        EXPECT_EQ(rig.applied, ++n);
    }
    // Returning to "custom" restores player 1's remembered set exactly, even after the classic and
    // modern steps overwrote it. Player 2 ends on its classic defaults.
    EXPECT_EQ(rig.settings().bindings(0), customSet());
    EXPECT_EQ(rig.settings().bindings(1), defaultKeyBindings(KeyLayout::classic, 1));
    // The stored layout text keeps "modern", the last named layout, while the bindings are custom.
    // So currentKeyLayout does not just echo this key.
    EXPECT_EQ(rig.settings().text("keys.layout"), "modern");
    // One (20, 0) pair per press: six layout changes, six plays of sound 20 at pan 0.
    const std::vector<std::pair<int, int>> presses(6, {20, 0});
    EXPECT_EQ(rig.menu.played(), presses);
}

// With no custom set remembered, the cycle has only two stops. From the default classic, one PUNCH
// gives modern and a second one gives classic again.
TEST(ControlsPanel, WithoutACustomLayoutModernGoesBackToClassic) {
    ControlsRig rig;
    ControlsPanel panel(rig.services);
    panel.action(action::PUNCH);
    EXPECT_EQ(currentKeyLayout(rig.settings()), "modern");
    panel.action(action::PUNCH);
    EXPECT_EQ(currentKeyLayout(rig.settings()), "classic");
    EXPECT_EQ(rig.settings().text("keys.layout"), "classic");
}

// RIGHT moves to the controller page, where PUNCH and KICK write keys.padLayout instead of key
// bindings. Each write still counts as one apply (2 in all), and player 1's keys stay untouched.
TEST(ControlsPanel, TheControllerPageTogglesThePadLayout) {
    ControlsRig rig;
    const KeyBindings keys = rig.settings().bindings(0);
    ControlsPanel panel(rig.services);
    panel.action(action::RIGHT);
    ASSERT_EQ(panel.page(), Page::CONTROLLER);
    panel.action(action::PUNCH);
    EXPECT_EQ(rig.settings().text("keys.padLayout"), "classic");
    panel.action(action::KICK);
    EXPECT_EQ(rig.settings().text("keys.padLayout"), "modern");
    EXPECT_EQ(rig.applied, 2);
    EXPECT_EQ(rig.settings().bindings(0), keys);
}

// With two pages, any direction flips KEYBOARD to CONTROLLER and plays sound 19. ESCAPE is left
// unused for the host. A click on the left tab while already there is consumed but silent. The
// layout row answers clicks at y 166 through 179 at x 40 and x 300 but not at y 180. Each hit
// there is one layout change with sound 20.
TEST(ControlsPanel, PagesByDirectionsAndClicks) {
    const struct {
        const char* what;
        bool click;
        ActionBits bits;
        int x, y;
        bool used;
        Page page;
        int layoutChanges;
        std::vector<std::pair<int, int>> sounds;
    } cases[] = {
        {"right", false, action::RIGHT, 0, 0, true, Page::CONTROLLER, 0, {{19, 0}}},
        {"left", false, action::LEFT, 0, 0, true, Page::CONTROLLER, 0, {{19, 0}}},
        {"up", false, action::UP, 0, 0, true, Page::CONTROLLER, 0, {{19, 0}}},
        {"down", false, action::DOWN, 0, 0, true, Page::CONTROLLER, 0, {{19, 0}}},
        {"escape is the host's", false, action::ESCAPE, 0, 0, false, Page::KEYBOARD, 0, {}},
        {"right tab", true, 0, 200, 25, true, Page::CONTROLLER, 0, {{19, 0}}},
        {"left tab: already there", true, 0, 100, 20, true, Page::KEYBOARD, 0, {}},
        {"below the tabs", true, 0, 200, 32, false, Page::KEYBOARD, 0, {}},
        {"the layout row", true, 0, 40, 166, true, Page::KEYBOARD, 1, {{20, 0}}},
        {"its last line", true, 0, 300, 179, true, Page::KEYBOARD, 1, {{20, 0}}},
        {"under it", true, 0, 300, 180, false, Page::KEYBOARD, 0, {}},
    };
    for (const auto& c : cases) {
        ControlsRig rig;
        ControlsPanel panel(rig.services);
        // A fresh rig and panel per case, so the apply count and the sound list start empty each
        // time.
        const bool used = c.click ? panel.pointer(c.x, c.y, PointerKind::CLICK) : panel.action(c.bits);
        EXPECT_EQ(used, c.used) << c.what;
        EXPECT_EQ(panel.page(), c.page) << c.what;
        EXPECT_EQ(rig.applied, c.layoutChanges) << c.what;
        EXPECT_EQ(rig.menu.played(), c.sounds) << c.what;
    }
}

// The points are the right tab and a spot inside the layout row (y 170). Only CLICK acts on them,
// so moves and wheels return false and change neither page nor layout.
TEST(ControlsPanel, PointerMovesAndWheelsAreNotClicks) {
    ControlsRig rig;
    ControlsPanel panel(rig.services);
    for (PointerKind kind : {PointerKind::MOVE, PointerKind::WHEEL_UP, PointerKind::WHEEL_DOWN}) {
        EXPECT_FALSE(panel.pointer(200, 25, kind));
        EXPECT_FALSE(panel.pointer(100, 170, kind));
    }
    EXPECT_EQ(panel.page(), Page::KEYBOARD);
    EXPECT_EQ(rig.applied, 0);
}

// With keys.ctrlType1 = 1 and keys.gamepad1 = 1, the second connected pad decides. When index 1 no
// longer exists, the first connected pad decides. With no pads the family is XBOX.
TEST(ControlsPanel, PadFamilyIsPlayerOnesPadElseTheFirstConnected) {
    const struct {
        const char* what;
        std::vector<std::string> pads;
        int type1, pad1;
        PadFamily family;
    } cases[] = {
        {"no pads", {}, 0, -1, PadFamily::XBOX},
        {"the first connected", {"Pro Controller", "DualSense"}, 0, -1, PadFamily::NINTENDO},
        {"player 1's pad", {"Pro Controller", "DualSense"}, 1, 1, PadFamily::PLAYSTATION},
        {"player 1's pad is gone", {"Pro Controller"}, 1, 1, PadFamily::NINTENDO},
    };
    for (const auto& c : cases) {
        ControlsRig rig;
        rig.plug(c.pads);
        rig.settings().setNumber("keys.ctrlType1", c.type1);
        rig.settings().setNumber("keys.gamepad1", c.pad1);
        // The panel is built after plugging and setting, so family() sees this case's pads and
        // numbers.
        EXPECT_EQ(ControlsPanel(rig.services).family(), c.family) << c.what;
    }
}

TEST(ControlsKeyTable, ShortNamesRowsAndCuts) {
    auto display = [](std::string_view code) {
        UsKeyboardLayout us;
        return keyDisplayName(code, us);
    };
    // Each code's US display name goes through shortKeyName. `same` hands back the English text
    // unchanged, so the cells are compared untranslated.
    auto name = [&](std::string_view code) { return shortKeyName(code, display(code), "SLASH"); };
    auto same = [](std::string_view english) { return std::string(english); };
    using Cells = std::array<std::string, 2>;

    // Default settings give the classic table: seven rows, two keys joined by " / ", except row 3
    // where four keys are separated by spaces.
    Settings classic;
    auto rows = keyTableRows(classic, name, same);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].cells, (Cells{"UP / KP8", "W"}));
    EXPECT_EQ(rows[1].cells, (Cells{"LEFT / RIGHT", "A / D"}));
    EXPECT_EQ(rows[2].cells, (Cells{"DOWN / KP2", "X / S"}));
    EXPECT_EQ(rows[3].cells, (Cells{"HOME PGUP END PGDN", "Q E Z C"}));
    EXPECT_EQ(rows[4].cells, (Cells{"ENTER / KPENTER", "L.CTRL / F"}));
    EXPECT_EQ(rows[5].cells, (Cells{"R.SHIFT / KP.", "L.SHIFT / G"}));
    EXPECT_EQ(rows[6].cells, (Cells{"SLASH / KP-", "H"}));

    // Modern with the special button off and finishers on: the combined rows read "TWO KEYS AT
    // ONCE", the special row reads "OFF", and an eighth FINISHERS row appears.
    Settings modern;
    applyKeyLayout(modern, KeyLayout::modern);
    modern.setFlag("keys.specialButton", false);
    modern.setFlag("keys.finisherKeys", true);
    rows = keyTableRows(modern, name, same);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[3].cells, (Cells{"TWO KEYS AT ONCE", "TWO KEYS AT ONCE"}));
    EXPECT_EQ(rows[6].cells, (Cells{"OFF", "OFF"}));
    EXPECT_EQ(rows[7].label, "FINISHERS");
    EXPECT_EQ(rows[7].cells, (Cells{"U I O", "; ' ]"}));

    // Player 1's cells hold 18 characters, player 2's 16.
    Settings longNames;
    // "MENU / PRINTSCREEN" is 4 + 3 + 11 = 18 characters and fits player 1's cell. Player 2's
    // 16-character cell cuts it to "MENU / PRINTSCRE".
    KeyBindings p1 = longNames.bindings(0), p2 = longNames.bindings(1);
    p1[KeyAction::punch] = {"ContextMenu", "PrintScreen"};
    p2[KeyAction::punch] = {"ContextMenu", "PrintScreen"};
    longNames.setBindings(0, p1);
    longNames.setBindings(1, p2);
    rows = keyTableRows(longNames, name, same);
    EXPECT_EQ(rows[4].cells, (Cells{"MENU / PRINTSCREEN", "MENU / PRINTSCRE"}));
}

}  // namespace
}  // namespace kst
