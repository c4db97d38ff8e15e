/*
 * Turns a pad record into the game's PadState. Buttons are read through the standard mapping, or
 * through a remap table for a raw joystick. The left stick and any hat axis then add directions on
 * top of the d-pad. The face and shoulder buttons are folded into punch, kick and special
 * according to the layout. findHatAxis picks the axis that readPad later treats as a hat, and the
 * pad layer stores that answer per slot and passes it back in.
 */
#include "core/pad_state.h"

#include <array>
#include <cmath>
#include <numbers>

#include "core/numbers.h"
#include "core/pad_identity.h"

namespace kst {

namespace {

// Standard index to raw button of a PlayStation pad without the standard mapping.
constexpr std::array<int, 12> kPlayStationRaw = {1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Raw buttons are read in their own order when no remap is needed.
constexpr std::array<int, 12> kIdentityRaw = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// A hat at rest reports a value beyond this.
constexpr double kHatRange = 1.05;
// A stick deflection whose length is at or below this adds no direction.
constexpr double kStickDeadZone = 0.4;

double axis(const PadRecord& pad, size_t i) {
    return i < pad.axes.size() ? pad.axes[i] : 0.0;
}

bool pressedAt(const PadRecord& pad, int i) {
    return i >= 0 && static_cast<size_t>(i) < pad.buttons.size() &&
           pad.buttons[static_cast<size_t>(i)].pressed;
}

bool sonyOrNintendo(const PadRecord& pad) {
    const auto vendor = padUsbIds(pad.id).vendor;
    return vendor == kSonyVendor || vendor == kNintendoVendor;
}

void addStick(PadState& s, double x, double y) {
    // The angle is cut into eight 45-degree sectors, and a diagonal sets two directions. Straight
    // right is sector 0. (0.6, 0.6) is sector 1, a positive y, and sets right and down. Straight
    // left is 4 or -4 and sets only left.
    if (std::hypot(x, y) <= kStickDeadZone) return;
    const auto sector = num::roundHalfUpInt(std::atan2(y, x) / (std::numbers::pi / 4));
    s.right |= sector >= -1 && sector <= 1;
    s.left |= sector <= -3 || sector >= 3;
    s.down |= sector >= 1 && sector <= 3;
    s.up |= sector >= -3 && sector <= -1;
}

// Eight hat positions from -1 (up) clockwise in steps of 2/7.
void addHat(PadState& s, double v) {
    // A value outside the range is the hat at rest and adds nothing.
    if (v < -kHatRange || v > kHatRange) return;
    // (v + 1) * 3.5 maps -1..1 onto 0..7: v = -1 gives 0 (up), v = 1/7 gives 4 (down), and v = 1
    // gives 7, which sets up and left.
    const auto t = num::mod(num::roundHalfUpInt((v + 1) * 3.5), 8);
    s.up |= t == 7 || t <= 1;
    s.right |= t >= 1 && t <= 3;
    s.down |= t >= 3 && t <= 5;
    s.left |= t >= 5;
}

}  // namespace

std::optional<int> findHatAxis(const PadRecord& pad) {
    // Sony and Nintendo pads with more than nine axes take axis 9 without checking it. Otherwise
    // the first axis from 2 on that currently reads beyond kHatRange is chosen, so axes 0 and 1,
    // which addStick reads, are never picked.
    if (sonyOrNintendo(pad) && pad.axes.size() > 9) return 9;
    for (size_t i = 2; i < pad.axes.size(); ++i) {
        if (std::abs(pad.axes[i]) > kHatRange) return static_cast<int>(i);
    }
    return std::nullopt;
}

PadState readPad(const PadRecord& pad, PadLayout layout, std::optional<int> hatAxis) {
    std::array<bool, padbutton::COUNT> held{};
    // Only the exact string "standard" counts; any other mapping is read raw.
    const bool standard = pad.mapping == "standard";
    if (standard) {
        for (int i = 0; i < padbutton::COUNT; ++i) held[static_cast<size_t>(i)] = pressedAt(pad, i);
    } else {
        const bool sony =
            padUsbIds(pad.id).vendor == kSonyVendor || padFamily(pad.id) == PadFamily::PLAYSTATION;
        // kPlayStationRaw differs from the plain order only in its first three entries: standard 0
        // reads raw 1, standard 1 reads raw 2, and standard 2 reads raw 0.
        const auto& table = sony ? kPlayStationRaw : kIdentityRaw;
        // Entries of held past the table's twelve stay false unless the loop below fills them.
        for (size_t i = 0; i < table.size(); ++i) held[i] = pressedAt(pad, table[i]);
        // Without a hat the d-pad may be plain buttons 12 to 15.
        if (!hatAxis && !sony) {
            for (int i = padbutton::UP; i <= padbutton::RIGHT; ++i)
                held[static_cast<size_t>(i)] = pressedAt(pad, i);
        }
    }
    PadState s;
    s.up = held[padbutton::UP];
    s.down = held[padbutton::DOWN];
    s.left = held[padbutton::LEFT];
    s.right = held[padbutton::RIGHT];
    // The stick adds its directions to the d-pad buttons, so either source can hold a direction.
    addStick(s, axis(pad, 0), axis(pad, 1));
    // The hat is read only for raw pads; with the standard mapping the d-pad comes from the
    // buttons.
    if (hatAxis && !standard) {
        addHat(s, axis(pad, static_cast<size_t>(*hatAxis)));
    }
    s.a = held[padbutton::A];
    s.b = held[padbutton::B];
    s.x = held[padbutton::X];
    s.y = held[padbutton::Y];
    s.start = held[padbutton::MENU];
    s.back = held[padbutton::VIEW];
    const bool lb = held[padbutton::LB], rb = held[padbutton::RB];
    const bool lt = held[padbutton::LT], rt = held[padbutton::RT];
    // Modern gives X, Y and RB to punch, A, B and RT to kick, and LT and LB to special. The other
    // layout pairs A with X and B with Y, puts LB with punch and RB with kick, and gives both
    // triggers to special.
    if (layout == PadLayout::modern) {
        s.punch = s.x || s.y || rb;
        s.kick = s.a || s.b || rt;
        s.special = lt || lb;
    } else {
        s.punch = s.a || s.x || lb;
        s.kick = s.b || s.y || rb;
        s.special = lt || rt;
    }
    return s;
}

}  // namespace kst
