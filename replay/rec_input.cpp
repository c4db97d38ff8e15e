/*
 * Converts between action bits and the one-byte input encoding used in REC input records. The
 * direction takes the high nibble and the buttons take the low bits.
 */
#include "replay/rec_input.h"

#include <array>
#include <cstddef>

namespace kst {

namespace {

using namespace action;

// Direction bits by direction code; code 0 is no direction.
constexpr std::array<ActionBits, 9> kDirections = {
    0, UP, UP | RIGHT, RIGHT, DOWN | RIGHT, DOWN, DOWN | LEFT, LEFT, UP | LEFT,
};
constexpr uint8_t kPunchBit = 1;
constexpr uint8_t kKickBit = 2;

}  // namespace

uint8_t inputByte(ActionBits value) {
    uint8_t out = 0;
    const ActionBits direction = value & DIRECTIONS;
    for (size_t code = 1; code < kDirections.size(); ++code)
        if (kDirections[code] == direction) out = static_cast<uint8_t>(code << 4);
    if (value & PUNCH) out |= kPunchBit;
    if (value & KICK) out |= kKickBit;
    return out;
}

ActionBits actionFromInputByte(uint8_t byte) {
    const size_t code = byte >> 4;
    // Codes 9 to 15 name no direction and read as none. A byte left with no bits at all becomes
    // NEUTRAL.
    ActionBits v = code < kDirections.size() ? kDirections[code] : 0;
    if (byte & kPunchBit) v |= PUNCH;
    if (byte & kKickBit) v |= KICK;
    return v == 0 ? NEUTRAL : v;
}

}  // namespace kst
