// The CONTROLS page: what each item opens, and the switches it writes and applies.
#include "menus/controls_menu.h"

#include <gtest/gtest.h>

#include "controls_fixtures.h"
#include "core/vga.h"
#include "menus/controls_panel.h"
#include "menus/input_device_menu.h"
#include "ui/menu_choice.h"
#include "ui/overlay_host.h"

namespace kst {
namespace {

using testing::ControlsRig;
using testing::frameWith;
using testing::itemTexts;

// Indices of the CONTROLS menu's items, in the order the menu lists them.
enum Item { PLAYER_1, PLAYER_2, KEYS_AND_BUTTONS, SPECIAL_BUTTON, FINISHER_KEYS, RUMBLE, TOUCH_PAD, DONE };

// A controls menu in a frame, backed by a fresh rig and an overlay host, so each page starts from
// default settings.
struct ControlsPage {
    ControlsRig rig;
    Vga vga;
    OverlayHost overlays{vga, &rig.menu.sounds};
    std::unique_ptr<MenuFrame> frame;

    ControlsPage() {
        // The overlay host is set in the services before the menu is built, so the KEYS AND
        // BUTTONS item has somewhere to open its panel.
        rig.services.overlays = &overlays;
        frame = frameWith(rig.menu.env, makeControlsMenu(rig.services));
    }
    // The frame's root is the menu that makeControlsMenu returned.
    Menu& menu() { return *static_cast<Menu*>(frame->root()); }
    // Selects the item by index, then sends the action bits to the frame. PUNCH activates the
    // item, and LEFT or RIGHT cycle a choice.
    void press(int item, ActionBits bits = action::PUNCH) {
        menu().select(*menu().items[static_cast<size_t>(item)]);
        frame->action(bits);
    }
};

// The switch items are choices, not buttons or labels, so their texts come back empty. Their help
// text is still checked.
TEST(ControlsMenu, Items) {
    ControlsPage page;
    EXPECT_EQ(itemTexts(page.menu()),
              (std::vector<std::string>{"PLAYER 1 INPUT", "PLAYER 2 INPUT", "KEYS AND BUTTONS", "",
                                        "FINISHER KEYS", "", "", "DONE"}));
    EXPECT_EQ(page.menu().items[RUMBLE]->helpText(),
              "Gamepad vibration when robots are hit, blocked, thrown or slammed into walls.");
    EXPECT_EQ(page.menu().items[DONE]->helpText(), "Go back to the options.");
}

TEST(ControlsMenu, WhatEachItemOpens) {
    {
        ControlsPage page;
        page.press(PLAYER_2);
        Menu* sub = page.menu().activeSubmenu();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(itemTexts(*sub)[2], "PLAYER 2");
        // The player submenu opens at the same x as the CONTROLS menu, while the finisher-keys
        // submenu uses the key-menu box.
        EXPECT_EQ(sub->x, page.menu().x);
    }
    {
        ControlsPage page;
        page.press(FINISHER_KEYS);
        Menu* sub = page.menu().activeSubmenu();
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(itemTexts(*sub)[0], "FINISHER KEYS");
        EXPECT_EQ(sub->x, kKeyMenuX);
        EXPECT_EQ(sub->y, kKeyMenuY);
        EXPECT_EQ(sub->w, kKeyMenuW);
    }
    {
        ControlsPage page;
        page.press(KEYS_AND_BUTTONS);
        ASSERT_TRUE(page.overlays.isOpen());
        EXPECT_NE(dynamic_cast<ControlsPanel*>(page.overlays.panel()), nullptr);
    }
    {
        // Without an overlay host (a menu shown where no panel can open) the item does nothing.
        ControlsPage page;
        page.rig.services.overlays = nullptr;
        page.press(KEYS_AND_BUTTONS);
        EXPECT_FALSE(page.overlays.isOpen());
    }
    {
        ControlsPage page;
        page.press(DONE);
        EXPECT_TRUE(page.menu().finished);
        // DONE finishes the menu without calling applySettings.
        EXPECT_EQ(page.rig.applied, 0);
    }
}

TEST(ControlsMenu, SwitchesWriteTheSettingsAndApplyThem) {
    // Each case starts from defaults: touch "auto", special button on and rumble on. One action on
    // one item must change only that setting, and the label must show the new state.
    const struct {
        Item item;
        ActionBits bits;
        const char* label;
        const char* touch;
        bool special, rumble;
    } cases[] = {
        {SPECIAL_BUTTON, action::PUNCH, "SPECIAL BUTTON OFF", "auto", false, true},
        {RUMBLE, action::LEFT, "RUMBLE OFF", "auto", true, false},
        {TOUCH_PAD, action::RIGHT, "TOUCH PAD ON", "on", true, true},
        {TOUCH_PAD, action::LEFT, "TOUCH PAD OFF", "off", true, true},
    };
    for (const auto& c : cases) {
        ControlsPage page;
        page.press(c.item, c.bits);
        const Settings& s = page.rig.settings();
        EXPECT_EQ(dynamic_cast<MenuChoice&>(*page.menu().items[c.item]).label(), c.label);
        EXPECT_EQ(s.text("keys.touch"), c.touch) << c.label;
        EXPECT_EQ(s.flag("keys.specialButton"), c.special) << c.label;
        EXPECT_EQ(s.flag("keys.rumble"), c.rumble) << c.label;
        // Each change must apply the settings and reconfigure the controllers exactly once.
        EXPECT_EQ(page.rig.applied, 1) << c.label;
        EXPECT_EQ(page.rig.reconfigured, 1) << c.label;
    }
}

}  // namespace
}  // namespace kst
