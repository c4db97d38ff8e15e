/*
 * Tests the menu toolkit. Cases cover how a Menu shares its box among hinted and unhinted items,
 * how a horizontal menu lets its selected item take left and right first, and the labels that
 * choices and sliders build. Others cover help text, disabling, handlers that replace the tree
 * they run in, submenu ticking, and the menu palette with its pulse. Each test builds a MenuRig
 * for fonts and sounds and attaches widgets, then runs init or a MenuFrame layout before sending
 * actions or ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/vga.h"
#include "menu_fixtures.h"
#include "ui/menu.h"
#include "ui/menu_button.h"
#include "ui/menu_choice.h"
#include "ui/menu_frame.h"
#include "ui/menu_label.h"
#include "ui/menu_slider.h"
#include "ui/menu_spacer.h"
#include "ui/menu_theme.h"

using namespace kst;
using namespace kst::testing;

namespace {

// A hint of -1 stands for no hint and passes through unchanged.
MenuWidgetPtr sized(int hHint) {
    auto w = std::make_shared<MenuSpacer>();
    w->hHint = hHint;
    return w;
}

}  // namespace

// (box height, item heights with -1 for none, centred) -> (item tops and heights).
TEST(MenuLayout, SharesAndPlacesItems) {
    struct Case {
        const char* name;
        int boxH;
        std::vector<int> hints;
        bool centered;
        std::vector<std::pair<int, int>> placed;  // (y, h) per item
        int content;
    };
    // The menu leaves 8 above the first item and 3 between items. In the first case the hint and
    // gaps take 26 of the 92 below the margin, the other two items share 66 at 33 each, and
    // content is 20 + 33 + 33 + 6 = 92. Centred, content of 23 starts at (100 - 23) / 2 = 38.
    const std::vector<Case> cases = {
        {"unhinted items share what the hints leave",
         100,
         {20, -1, -1},
         false,
         {{8, 20}, {31, 33}, {67, 33}},
         92},
        {"every item hinted: nothing to share", 100, {10, 10}, false, {{8, 10}, {21, 10}}, 23},
        {"centred when every item has a hint", 100, {10, 10}, true, {{38, 10}, {51, 10}}, 23},
        {"hints beyond the box: items get only the space left",
         30,
         {15, 15, -1},
         false,
         {{8, 15}, {26, 4}, {33, 0}},
         25},
        {"centred and too tall starts at the top", 20, {30}, true, {{0, 20}}, 20},
        {"a box shorter than the margin", 5, {-1, -1}, false, {{8, 0}, {11, 0}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRig rig;
        auto menu = std::make_shared<Menu>();
        menu->centered = c.centered;
        for (int h : c.hints) menu->attach(sized(h));
        menu->init(MenuTheme{}, rig.env);
        // The top margin is counted inside the box.
        menu->layout(0, 0, 200, c.boxH);
        ASSERT_EQ(menu->items.size(), c.placed.size());
        for (size_t i = 0; i < c.placed.size(); ++i) {
            EXPECT_EQ(menu->items[i]->y, c.placed[i].first) << i;
            EXPECT_EQ(menu->items[i]->h, c.placed[i].second) << i;
        }
        EXPECT_EQ(menu->contentLength(), c.content);
        // After layout, hHint reports the content length.
        EXPECT_EQ(menu->hHint, c.content);
        EXPECT_EQ(menu->selectedIndex, -1);  // spacers are never selected
    }
}

TEST(MenuLayout, HorizontalMenuRoutesLeftAndRightToItsItemFirst) {
    MenuRig rig;
    int value = 1;
    auto row = std::make_shared<Menu>();
    row->horizontal = true;
    row->background = false;
    row->attach(std::make_shared<MenuSlider>(
        "A", 4, false, [&] { return value; }, [&](int v) { value = v; }));
    row->attach(std::make_shared<MenuButton>("A"));
    MenuFrame frame(rig.env, 0, 0, 320, 40);
    frame.setRoot(row);
    frame.layout();
    // A horizontal menu lays its items out left to right.
    EXPECT_LT(row->items[0]->x, row->items[1]->x);
    frame.action(action::RIGHT);  // the slider uses it
    EXPECT_EQ(value, 2);
    EXPECT_EQ(row->selectedIndex, 0);
    // Two LEFTs take the value from 2 to 0. The third finds it at 0 and moves the selection
    // instead, wrapping from the first item to the last.
    frame.action(action::LEFT);
    frame.action(action::LEFT);
    frame.action(action::LEFT);  // at 0 the slider passes it on: the selection wraps
    EXPECT_EQ(value, 0);
    EXPECT_EQ(row->selectedIndex, 1);
}

TEST(MenuWidgets, LabelsOfChoicesAndSliders) {
    int index = 0;
    auto get = [&] { return index; };
    MenuChoice choice("SPEED", {"SLOW", "FAST"}, get, nullptr);
    MenuChoice untitled("", {"SLOW", "FAST"}, get, nullptr);
    MenuChoice empty("SPEED", {}, get, nullptr);
    // The getter is read when label is called, so changing index afterwards changes the text.
    index = 1;
    EXPECT_EQ(choice.label(), "SPEED FAST");
    EXPECT_EQ(untitled.label(), "FAST");
    EXPECT_EQ(empty.label(), "SPEED -");
    index = 7;
    EXPECT_EQ(choice.label(), "SPEED NULL");

    int level = 0;
    MenuSlider slider(
        "MUSIC", 10, true, [&] { return level; }, nullptr);
    EXPECT_EQ(slider.label(), "MUSIC OFF");
    level = 3;
    // Ten steps: one character 127 per level, then '|' for the rest, 3 + 7.
    EXPECT_EQ(slider.label(), "MUSIC \x7f\x7f\x7f|||||||");
    MenuSlider plain(
        "MUSIC", 3, false, [&] { return level; }, nullptr);
    level = 0;
    // With the third argument false, level 0 shows bars instead of OFF.
    EXPECT_EQ(plain.label(), "MUSIC |||");
}

TEST(MenuWidgets, HelpSqueezesRunsOfSpaces) {
    MenuButton b("A");
    // The spaces are squeezed as soon as the help is set, and init builds the help text block from
    // the squeezed string.
    b.setHelp("TURN  THE   MUSIC UP");
    EXPECT_EQ(b.helpText(), "TURN THE MUSIC UP");
    MenuRig rig;
    b.init(MenuTheme{}, rig.env);
    ASSERT_TRUE(b.help);
    EXPECT_EQ(b.help->str(), "TURN THE MUSIC UP");
}

TEST(MenuWidgets, SetDisabledOnlyWhereSupported) {
    MenuButton b("A");
    b.setDisabled(true);
    EXPECT_FALSE(b.isSelectable());
    b.supportsDisable = false;
    // With supportsDisable false, setDisabled is ignored and the button stays disabled.
    b.setDisabled(false);
    EXPECT_TRUE(b.disabled);
}

// A handler that replaces the tree it runs in: the button and its menu stay alive
// until the handler returns, and go afterwards.
TEST(MenuLifetime, HandlerThatFreesItsOwnMenu) {
    MenuRig rig;
    MenuFrame frame(rig.env, 0, 0, 320, 150);
    std::weak_ptr<MenuWidget> button, menu;
    bool aliveInHandler = false;
    std::string seenText;
    auto root = std::make_shared<Menu>();
    auto b = std::make_shared<MenuButton>("OLD", [&](MenuButton& self) {
        // Replacing the root here is what could free the button and its menu; the checks show both
        // survive until the handler returns.
        frame.setRoot(std::make_shared<Menu>());
        aliveInHandler = !button.expired() && !menu.expired();
        seenText = self.text;
    });
    button = b;
    menu = root;
    root->attach(b);
    frame.setRoot(root);
    frame.layout();
    // Dropping the test's own references leaves the frame as the only owner of the tree.
    b.reset();
    root.reset();
    frame.action(action::PUNCH);
    EXPECT_TRUE(aliveInHandler);
    EXPECT_EQ(seenText, "OLD");
    EXPECT_TRUE(button.expired());
    EXPECT_TRUE(menu.expired());
}

TEST(MenuLifetime, SubmenuButtonThatReplacesItsSubmenu) {
    MenuRig rig;
    auto root = std::make_shared<Menu>();
    std::weak_ptr<Menu> first;
    int opened = 0;
    std::function<std::shared_ptr<Menu>()> makeSub = [&] {
        auto sub = std::make_shared<Menu>();
        sub->attach(std::make_shared<MenuButton>("A", [&](MenuButton&) {
            ++opened;
            // The button swaps in a new submenu from inside the old one's handler.
            root->setSubmenu(makeSub());
        }));
        return sub;
    };
    MenuFrame frame(rig.env, 0, 0, 320, 150);
    frame.setRoot(root);
    frame.layout();
    root->setSubmenu(makeSub());
    first = root->submenu;
    // The action reaches the submenu's button, as opened shows, and pressing it frees the first
    // submenu.
    frame.action(action::PUNCH);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(first.expired());
    ASSERT_NE(root->activeSubmenu(), nullptr);
    EXPECT_TRUE(root->submenu->isSubmenu);
}

TEST(MenuTick, SubmenuDoneRunsOnceAfterTheSubmenuFinishes) {
    MenuRig rig;
    auto root = std::make_shared<Menu>();
    int done = 0, ticks = 0;
    root->onSubmenuDone = [&](Menu&) { ++done; };
    root->onTick = [&](Menu&) { ++ticks; };
    MenuFrame frame(rig.env, 0, 0, 320, 150);
    frame.setRoot(root);
    frame.layout();
    auto sub = std::make_shared<Menu>();
    sub->attach(std::make_shared<MenuButton>("A"));
    root->setSubmenu(sub);
    frame.tick();  // the open submenu ticks instead
    EXPECT_EQ(ticks, 0);
    sub->finished = true;
    // The first tick after finished runs onSubmenuDone once and ticks the root; the second tick
    // only ticks the root.
    frame.tick();
    frame.tick();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ticks, 2);
}

TEST(MenuTheme, MenuColoursAndThePulse) {
    Palette p;
    setMenuColors(p);
    EXPECT_EQ(p.get(250), (Rgb{0, 0, 170}));
    EXPECT_EQ(p.get(251), (Rgb{0, 0, 243}));
    EXPECT_EQ(p.get(253), (Rgb{0, 255, 0}));
    EXPECT_EQ(p.get(255), (Rgb{81, 255, 81}));
    // (tick, colour): steps of 8 ticks, up to step 8 and back down.
    const std::vector<std::pair<int, Rgb>> pulse = {
        {0, {0, 121, 0}},    {7, {0, 121, 0}},   {8, {8, 138, 8}},   {64, {81, 255, 81}},
        {72, {69, 243, 69}}, {120, {8, 138, 8}}, {128, {0, 121, 0}},
    };
    // Tick 72 is step 7 on the way down, and tick 128 is back at the step-0 colour.
    for (const auto& [tick, colour] : pulse) EXPECT_EQ(menuPulseColor(tick), colour) << tick;
    Vga vga;
    // Tick 64 is the brightest step, and its colour is written to entry 255 of the base palette.
    pulseMenuColor(vga, 64);
    EXPECT_EQ(vga.base().get(255), (Rgb{81, 255, 81}));
}
