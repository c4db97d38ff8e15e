/*
 * Table-driven tests of menu navigation. Each case builds a root menu from a shape string with one
 * letter per item. It feeds a list of action bits or pointer events through a MenuFrame, then
 * checks the root's selected index, its finished flag, whether a submenu is open, the handler log,
 * the sounds the rig recorded and the last action result. The build helper writes every handler's
 * output into one shared log string and backs choices and sliders with ints held in Built::values.
 * A second test runs a mixed list of controller events through the frame's handleEvents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixtures.h"
#include "ui/menu.h"
#include "ui/menu_button.h"
#include "ui/menu_choice.h"
#include "ui/menu_frame.h"
#include "ui/menu_slider.h"

using namespace kst;
using namespace kst::testing;

namespace {

// Short aliases keep the table rows compact; a Step written as {DOWN} sets only bits and stays an
// action step.
constexpr ActionBits UP = action::UP, DOWN = action::DOWN, LEFT = action::LEFT, RIGHT = action::RIGHT,
                     PUNCH = action::PUNCH, KICK = action::KICK, ESC = action::ESCAPE;

// One input: action bits, or a pointer event at the centre of a root item.
struct Step {
    ActionBits bits = 0;
    // Read only for pointer steps; action steps leave it at MOVE and it is ignored.
    PointerKind kind = PointerKind::MOVE;
    // -1 marks an action step; any index of 0 or more makes the test loop send a pointer event at
    // that root item's centre, and bits is then ignored.
    int item = -1;
};
// Leaves bits at 0; the loop tells the two kinds of step apart only by item.
Step pointerAt(int item, PointerKind kind) {
    return {0, kind, item};
}

// A root menu built from a shape, one letter per item:
// B button, d disabled button, C choice of three (at 0), c choice of one option,
// S slider of 10 at 5, T slider of 10 at its top, P slider at 5 without panning,
// M button opening a submenu of two buttons, N button opening a submenu of two disabled buttons.
// Handlers write to the log: "b<i>" for root buttons, "m<i>" for submenu buttons,
// "c<i>=<v>" and "s<i>=<v>" for changes.
struct Built {
    // Owns the menu; handlers for 'M' and 'N' keep a raw pointer to it, so it must outlive every
    // action sent to the frame.
    std::shared_ptr<Menu> root;
    // One int per item, read and written by the choice and slider get/set lambdas through pointers
    // into this vector.
    std::vector<int> values;
};

// The log is captured by reference in every handler, so it must outlive the menu.
void build(Built& b, const std::string& shape, std::string& log) {
    b.root = std::make_shared<Menu>();
    // Sized once, before any element address is taken below; resizing later would leave the
    // get/set lambdas pointing at freed storage.
    b.values.assign(shape.size(), 0);
    for (size_t i = 0; i < shape.size(); ++i) {
        // Captured by value, so each handler logs its own index.
        std::string n = std::to_string(i);
        int* value = &b.values[i];
        auto press = [&log, n](MenuButton&) { log += "b" + n + " "; };
        // Generic parameter, so the same lambda serves choices and sliders; it logs "v<i>=<v> ",
        // e.g. a slider at index 0 moved to 4 gives "v0=4 ".
        auto changed = [&log, n](auto&, int v) { log += "v" + n + "=" + std::to_string(v) + " "; };
        auto get = [value] { return *value; };
        auto set = [value](int v) { *value = v; };
        MenuWidgetPtr w;
        switch (shape[i]) {
            case 'B':
                w = std::make_shared<MenuButton>("A", press);
                break;
            case 'd':
                w = std::make_shared<MenuButton>("A", press);
                w->setDisabled(true);
                break;
            case 'C':
                w = std::make_shared<MenuChoice>("A", std::vector<std::string>{"A", "A", "A"}, get, set,
                                                 changed);
                break;
            case 'c':
                w = std::make_shared<MenuChoice>("A", std::vector<std::string>{"A"}, get, set, changed);
                break;
            case 'S':
            case 'T':
            case 'P': {
                *value = shape[i] == 'T' ? 10 : 5;
                // The value is set before construction, so 'T' starts at 10, its maximum, and the
                // table expects right and punch to do nothing there.
                auto s = std::make_shared<MenuSlider>("A", 10, false, get, set, changed);
                // 'P' differs from 'S' only here; the table expects its change to sound as the
                // centred press pair instead of the up or down pair.
                s->disablePanning = shape[i] == 'P';
                w = s;
                break;
            }
            case 'M':
            case 'N': {
                bool dead = shape[i] == 'N';
                // A fresh two-button submenu is built on every press and installed on the root
                // with setSubmenu.
                Menu* root = b.root.get();
                w = std::make_shared<MenuButton>("A", [&log, root, dead](MenuButton&) {
                    log += "open ";
                    auto sub = std::make_shared<Menu>();
                    for (int k = 0; k < 2; ++k) {
                        auto item = std::make_shared<MenuButton>("A", [&log, k](MenuButton& self) {
                            log += "m" + std::to_string(k) + " ";
                            // Only the second submenu button finishes its own menu; the table
                            // shows this closes the submenu and leaves the root unfinished.
                            if (k == 1) static_cast<Menu*>(self.parent)->finished = true;
                        });
                        // For 'N' both items are disabled, so the submenu has nothing to select.
                        item->setDisabled(dead);
                        sub->attach(item);
                    }
                    root->setSubmenu(sub);
                });
                break;
            }
        }
        b.root->attach(w);
    }
}

// One row of the table: an input sequence and everything expected after it.
struct NavCase {
    const char* name;
    std::string shape;
    std::vector<Step> steps;
    // -1 when no item can be selected, as for an empty or all-disabled root.
    int selection;  // the root's
    bool finished;
    bool submenuOpen;
    std::string log;
    // Sound pairs in the order the rig recorded them.
    std::vector<std::pair<int, int>> sounds;
    // Result of the last action step only; pointer steps do not change it, and rows that omit it
    // expect kActionUsed.
    int lastResult = kActionUsed;
};

}  // namespace

// (menu shape, inputs) -> (selection, finished, handlers run, sounds and pans).
TEST(MenuNavigation, ActionsAndPointerTable) {
    // Expected sound pairs; up and down differ from press only in their second value, which the
    // slider case describes as panning.
    const std::pair<int, int> focus{19, 0}, press{20, 0}, up{20, 50}, down{20, -50};
    const std::vector<NavCase> cases = {
        {"first enabled item is selected", "dBB", {}, 1, false, false, "", {}},
        {"down wraps from the last item to the first",
         "BBB",
         {{DOWN}, {DOWN}, {DOWN}},
         0,
         false,
         false,
         "",
         {focus, focus, focus}},
        {"up from the first selects the last enabled item", "BBd", {{UP}}, 1, false, false, "", {focus}},
        {"disabled items are skipped", "BdB", {{DOWN}}, 2, false, false, "", {focus}},
        {"a move that cannot change the selection is silent", "dBd", {{DOWN}, {UP}}, 1, false, false, "", {}},
        {"escape at the root selects the last item", "BBB", {{ESC}}, 2, false, false, "", {}},
        {"a second escape at the root finishes through the last item",
         "BBB",
         {{ESC}, {ESC}},
         2,
         true,
         false,
         "b2 ",
         {press}},
        {"escape on the selected last item finishes at once",
         "BB",
         {{DOWN}, {ESC}},
         1,
         true,
         false,
         "b1 ",
         {focus, press}},
        {"escape in a submenu closes it through its last item",
         "MB",
         {{PUNCH}, {ESC}},
         0,
         false,
         false,
         "open m1 ",
         {press, press}},
        {"the submenu takes the actions while open",
         "MB",
         {{PUNCH}, {DOWN}},
         0,
         false,
         true,
         "open ",
         {press, focus}},
        {"escape in an all-disabled submenu closes it",
         "NB",
         {{PUNCH}, {DOWN}, {PUNCH}, {ESC}},
         0,
         false,
         false,
         "open ",
         {press}},
        {"kick presses a button", "B", {{KICK}}, 0, false, false, "b0 ", {press}},
        {"a slider at its top ignores right", "T", {{RIGHT}}, 0, false, false, "", {}, kActionUnused},
        {"a slider at its top ignores punch", "T", {{PUNCH}}, 0, false, false, "", {}, kActionUnused},
        {"a slider pans its changes",
         "S",
         {{LEFT}, {RIGHT}, {RIGHT}},
         0,
         false,
         false,
         "v0=4 v0=5 v0=6 ",
         {down, up, up}},
        {"a slider without panning sounds centred", "P", {{LEFT}}, 0, false, false, "v0=4 ", {press}},
        {"a one-option choice uses every action without change",
         "c",
         {{RIGHT}, {PUNCH}, {LEFT}},
         0,
         false,
         false,
         "",
         {}},
        {"a choice wraps both ways",
         "C",
         {{LEFT}, {RIGHT}, {PUNCH}},
         0,
         false,
         false,
         "v0=2 v0=0 v0=1 ",
         {down, up, up}},
        {"up and down do not reach a choice", "CB", {{DOWN}}, 1, false, false, "", {focus}},
        {"a click presses the button under it",
         "BB",
         {pointerAt(1, PointerKind::CLICK)},
         1,
         false,
         false,
         "b1 ",
         {press}},
        {"a move plays the focus sound once per change",
         "BB",
         {pointerAt(1, PointerKind::MOVE), pointerAt(1, PointerKind::MOVE)},
         1,
         false,
         false,
         "",
         {focus}},
        {"the pointer skips disabled items",
         "Bd",
         {pointerAt(1, PointerKind::MOVE)},
         0,
         false,
         false,
         "",
         {}},
        {"a wheel turn over a slider changes it by one",
         "BS",
         {pointerAt(1, PointerKind::WHEEL_UP)},
         1,
         false,
         false,
         "v1=6 ",
         {up}},
        {"a wheel turn down over a choice steps back",
         "BC",
         {pointerAt(1, PointerKind::WHEEL_DOWN)},
         1,
         false,
         false,
         "v1=2 ",
         {down}},
        {"a wheel turn over a button only selects it",
         "BB",
         {pointerAt(1, PointerKind::WHEEL_UP)},
         1,
         false,
         false,
         "",
         {}},
        {"an empty menu takes every action without harm",
         "",
         {{DOWN}, {PUNCH}, {ESC}, {ESC}},
         -1,
         false,
         false,
         "",
         {}},
        {"an all-disabled root uses escape up and stays",
         "dd",
         {{ESC}, {UP}, {PUNCH}},
         -1,
         false,
         false,
         "",
         {},
         kActionUnused},
    };
    // Each case gets a fresh rig, log and menu, so sounds, logs and selection never carry over
    // between rows.
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRig rig;
        std::string log;
        Built b;
        build(b, c.shape, log);
        // layout() must run before any pointer step, since those steps read each item's x, y, w
        // and h.
        MenuFrame frame(rig.env, 0, 0, 320, 150);
        frame.setRoot(b.root);
        frame.layout();
        // Starts at kActionUsed, so rows with no action steps match the default lastResult.
        int result = kActionUsed;
        for (const Step& s : c.steps) {
            if (s.item < 0) {
                result = frame.action(s.bits);
                continue;
            }
            // Only root items can be targeted, because the index is looked up in the root's items.
            const MenuWidget& target = *b.root->items[s.item];
            // Aims at the item's centre; an item at x 100 with w 40 is hit at x 120.
            frame.pointer(target.x + target.w / 2, target.y + target.h / 2, s.kind);
        }
        EXPECT_EQ(b.root->selectedIndex, c.selection);
        EXPECT_EQ(b.root->finished, c.finished);
        // A non-null activeSubmenu counts as the submenu being open.
        EXPECT_EQ(b.root->activeSubmenu() != nullptr, c.submenuOpen);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(rig.played(), c.sounds);
        EXPECT_EQ(result, c.lastResult);
    }
}

// The menu poll's events drive the frame in order; a pad's punch starts a text
// field's editing where a keyboard's would finish it, so the source must come along.
TEST(MenuNavigation, MenuPollEvents) {
    MenuRig rig;
    std::string log;
    Built b;
    build(b, "BBB", log);
    MenuFrame frame(rig.env, 0, 0, 320, 150);
    frame.setRoot(b.root);
    frame.layout();
    // The gamepad DOWN moves the selection from 0 to 1. The keyboard CLOSE and neutral events
    // leave it there and press nothing, and the keyboard punch then presses item 1, giving the "b1
    // " log.
    ControllerEvents events = {
        {ControllerEvent::Type::ACTION, action::DOWN, ControllerType::GAMEPAD},
        {ControllerEvent::Type::CLOSE, action::NEUTRAL, ControllerType::KEYBOARD},
        {ControllerEvent::Type::ACTION, action::NEUTRAL, ControllerType::KEYBOARD},
        {ControllerEvent::Type::ACTION, action::PUNCH, ControllerType::KEYBOARD},
    };
    // Events are handled in list order, so the selection change is in place before the punch is
    // seen.
    frame.handleEvents(events);
    EXPECT_EQ(b.root->selectedIndex, 1);
    EXPECT_EQ(log, "b1 ");
}
