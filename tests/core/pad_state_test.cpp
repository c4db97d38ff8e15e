// The named buttons of a pad in both layouts: standard pads, the stick's
// sectors, raw pads through their button table and hat.
#include "core/pad_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kst {
namespace {

// Builds a pad record with seventeen buttons, so raw index 16 exists. Every button is zero except
// the listed ones, which are set fully pressed. An empty mapping makes a raw pad, read through its
// button table and hat axis.
PadRecord pad(std::string mapping, std::initializer_list<int> pressed,
              std::vector<double> axes = {0, 0, 0, 0}, std::string id = "Test Pad") {
    PadRecord p;
    p.id = std::move(id);
    p.mapping = std::move(mapping);
    p.axes = std::move(axes);
    p.buttons.resize(17);
    for (int i : pressed) p.buttons[static_cast<size_t>(i)] = {1, true, true};
    return p;
}

// A standard-mapped pad whose id names no vendor, so the identity table applies.
PadRecord standard(std::initializer_list<int> pressed, std::vector<double> axes = {0, 0, 0, 0}) {
    return pad("standard", pressed, std::move(axes));
}

// A state with the named fields set.
PadState on(std::initializer_list<bool PadState::*> fields) {
    // Each case lists only the fields it expects set, and every other field keeps its default,
    // which the tests compare against PadState{} as a state with nothing pressed.
    PadState s;
    for (bool PadState::*f : fields) s.*f = true;
    return s;
}

PadState dirs(bool up, bool down, bool left, bool right) {
    PadState s;
    s.up = up;
    s.down = down;
    s.left = left;
    s.right = right;
    return s;
}

using namespace padbutton;

// Each case presses one standard button. Modern puts punch on RB and kick on RT. Classic puts
// punch on LB, kick on RB and special on both triggers. The face buttons map to punch or kick
// differently in each layout, as the rows show. LS maps to nothing, and the d-pad sets one
// direction each.
TEST(PadState, ButtonsByLayout) {
    struct Case {
        int button;
        PadLayout layout;
        PadState expected;
    };
    // Each face button also reads as itself.
    const Case cases[] = {
        {RB, PadLayout::modern, on({&PadState::punch})},
        {LB, PadLayout::modern, on({&PadState::special})},
        {RT, PadLayout::modern, on({&PadState::kick})},
        {LT, PadLayout::modern, on({&PadState::special})},
        {A, PadLayout::modern, on({&PadState::kick, &PadState::a})},
        {B, PadLayout::modern, on({&PadState::kick, &PadState::b})},
        {X, PadLayout::modern, on({&PadState::punch, &PadState::x})},
        {Y, PadLayout::modern, on({&PadState::punch, &PadState::y})},
        {RB, PadLayout::classic, on({&PadState::kick})},
        {LB, PadLayout::classic, on({&PadState::punch})},
        {RT, PadLayout::classic, on({&PadState::special})},
        {LT, PadLayout::classic, on({&PadState::special})},
        {A, PadLayout::classic, on({&PadState::punch, &PadState::a})},
        {B, PadLayout::classic, on({&PadState::kick, &PadState::b})},
        {X, PadLayout::classic, on({&PadState::punch, &PadState::x})},
        {Y, PadLayout::classic, on({&PadState::kick, &PadState::y})},
        {MENU, PadLayout::modern, on({&PadState::start})},
        {VIEW, PadLayout::classic, on({&PadState::back})},
        {LS, PadLayout::modern, PadState{}},
        {UP, PadLayout::modern, dirs(true, false, false, false)},
        {DOWN, PadLayout::classic, dirs(false, true, false, false)},
        {LEFT, PadLayout::modern, dirs(false, false, true, false)},
        {RIGHT, PadLayout::modern, dirs(false, false, false, true)},
    };
    // Standard pads are read with no hat axis, since their d-pad is buttons 12 to 15.
    for (const Case& c : cases) {
        EXPECT_EQ(readPad(standard({c.button}), c.layout, std::nullopt), c.expected)
            << "button " << c.button << (c.layout == PadLayout::modern ? " modern" : " classic");
    }
}

// The left stick needs a length above 0.4: exactly 0.4 gives nothing, and (0.25, 0.25) has length
// 0.354 and is also ignored. Past that, the angle falls into one of eight 45-degree sectors
// centred on the directions, with positive y meaning down. For example, (0.3, 0.3) is at 45
// degrees, which is sector 1, down and right. The point (0.5, -0.2) is at about -22 degrees, which
// is still sector 0, right only.
TEST(PadState, StickSectors) {
    const struct {
        double x, y;
        PadState expected;
    } cases[] = {
        {0.3, 0.3, dirs(false, true, false, true)},      // length 0.42, sector 1
        {0.25, 0.25, dirs(false, false, false, false)},  // length 0.35
        {0.4, 0, dirs(false, false, false, false)},      // exactly the dead zone
        {1, 0, dirs(false, false, false, true)},
        {-1, 0, dirs(false, false, true, false)},      // sector 4
        {-1, -1e-9, dirs(false, false, true, false)},  // sector -4
        {0, -1, dirs(true, false, false, false)},
        {0, 1, dirs(false, true, false, false)},
        {-0.7, -0.7, dirs(true, false, true, false)},
        {0.7, -0.7, dirs(true, false, false, true)},
        {-0.7, 0.7, dirs(false, true, true, false)},
        {0.5, -0.2, dirs(false, false, false, true)},  // -22 degrees: still sector 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readPad(standard({}, {c.x, c.y, 0, 0}), PadLayout::modern, std::nullopt), c.expected)
            << c.x << ", " << c.y;
    }
    // A pad without axes reads a centred stick; the d-pad and stick add up.
    EXPECT_EQ(readPad(standard({UP}, {}), PadLayout::modern, std::nullopt), dirs(true, false, false, false));
    // An axis list of only x and y is enough for the stick. Its right adds to the d-pad's up
    // rather than replacing it.
    EXPECT_EQ(readPad(standard({UP}, {1, 0}), PadLayout::modern, std::nullopt),
              dirs(true, false, false, true));
}

// The hat axis steps by 2/7 clockwise from up at -1, through right at -3/7 and down at 1/7, to
// up-left at 1. The value 1.05 still reads as up-left, while the rest value 9/7 and -1.2 read as
// no direction.
TEST(PadState, HatPositions) {
    const struct {
        double v;
        PadState expected;
    } cases[] = {
        {-1, dirs(true, false, false, false)},       {-5.0 / 7, dirs(true, false, false, true)},
        {-3.0 / 7, dirs(false, false, false, true)}, {-1.0 / 7, dirs(false, true, false, true)},
        {1.0 / 7, dirs(false, true, false, false)},  {3.0 / 7, dirs(false, true, true, false)},
        {5.0 / 7, dirs(false, false, true, false)},  {1, dirs(true, false, true, false)},
        {1.05, dirs(true, false, true, false)},      {9.0 / 7, dirs(false, false, false, false)},  // at rest
        {-1.2, dirs(false, false, false, false)},
    };
    for (const auto& c : cases) {
        // The third argument is the hat's axis index, here axis 2.
        EXPECT_EQ(readPad(pad("", {}, {0, 0, c.v}), PadLayout::modern, 2), c.expected) << c.v;
    }
    // A pad with the standard mapping has no hat to read.
    EXPECT_EQ(readPad(pad("standard", {}, {0, 0, -1}), PadLayout::modern, 2), PadState{});
}

// A raw pad not known as PlayStation uses raw indices as standard ones, so 0 is A and 2 is X. A
// PlayStation pad, known by its Sony vendor id or by its name, uses its own table: 1 is A, 2 is B
// and 0 is X. In that table raw 12 maps to nothing. Buttons 12 to 15 give directions only when no
// hat axis is given, and button 16 maps to nothing.
TEST(PadState, RawButtonTables) {
    const std::string sony = "Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product: 05c4)";
    const struct {
        const char* what;
        std::string id;
        int raw;
        std::optional<int> hat;
        PadState expected;
    } cases[] = {
        {"identity table", "Generic USB Joystick", 0, std::nullopt, on({&PadState::kick, &PadState::a})},
        {"identity table", "Generic USB Joystick", 2, std::nullopt, on({&PadState::punch, &PadState::x})},
        {"d-pad buttons without a hat", "Generic USB Joystick", 12, std::nullopt,
         dirs(true, false, false, false)},
        {"d-pad buttons ignored with a hat", "Generic USB Joystick", 15, 2, PadState{}},
        {"button 16 is nothing", "Generic USB Joystick", 16, std::nullopt, PadState{}},
        {"PlayStation raw 1 is A", sony, 1, std::nullopt, on({&PadState::kick, &PadState::a})},
        {"PlayStation raw 2 is B", sony, 2, std::nullopt, on({&PadState::kick, &PadState::b})},
        {"PlayStation raw 0 is X", sony, 0, std::nullopt, on({&PadState::punch, &PadState::x})},
        {"PlayStation by name", "DualShock 4", 0, std::nullopt, on({&PadState::punch, &PadState::x})},
        {"PlayStation raw 12 is nothing", sony, 12, std::nullopt, PadState{}},
        {"start", "Generic USB Joystick", 9, std::nullopt, on({&PadState::start})},
    };
    for (const auto& c : cases) {
        // The hat axis rests, so only buttons count.
        EXPECT_EQ(readPad(pad("", {c.raw}, {0, 0, 9.0 / 7}, c.id), PadLayout::modern, c.hat), c.expected)
            << c.what;
    }
}

// A Sony or Nintendo pad with ten axes takes axis 9 whatever the values, even when another axis
// rests at 1.28. Other pads search from axis 2 upward for an axis at a rest value such as 1.28 or
// -1.28, as the nine-axis Sony case finds at axis 5. Values of magnitude 1, from a held hat or a
// stick at full tilt, are not taken, and axes 0 and 1 are never searched.
TEST(PadState, HatAxisFoundByRestValueOrVendor) {
    const std::string sony = "Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product: 05c4)";
    const std::string nintendo = "57e-2009-Pro Controller";
    std::vector<double> tenAxes(10, 0.0);
    std::vector<double> tenAxesRestAt5 = tenAxes;
    tenAxesRestAt5[5] = 1.28;
    const struct {
        const char* what;
        std::string id;
        std::vector<double> axes;
        std::optional<int> expected;
    } cases[] = {
        {"axis 2 rests at 1.28, no axis 9", "Generic", {0, 0, 1.28}, 2},
        {"a stick at full tilt is no hat", "Generic", {1, -1, 1.0, -1.0}, std::nullopt},
        {"axes 0 and 1 are never the hat", "Generic", {1.28, 1.28}, std::nullopt},
        {"Sony with ten axes: axis 9", sony, tenAxesRestAt5, 9},
        {"Nintendo with ten axes: axis 9", nintendo, tenAxes, 9},
        {"Sony with nine axes: by rest value", sony, {0, 0, 0, 0, 0, -1.28, 0, 0, 0}, 5},
        {"a held hat is not found", "Generic", {0, 0, -1}, std::nullopt},
    };
    for (const auto& c : cases) {
        PadRecord p = pad("", {}, c.axes, c.id);
        // Each case builds a raw pad with no buttons pressed, so only the axis values and the id
        // decide the result.
        EXPECT_EQ(findHatAxis(p), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace kst
