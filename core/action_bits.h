#pragma once
// The 8-bit input set every controller produces for one poll.
#include <cstdint>

namespace kst {

using ActionBits = uint8_t;

inline constexpr ActionBits kActionNeutral = 1;  // nothing else held; never combined
inline constexpr ActionBits kActionKick = 2;
inline constexpr ActionBits kActionPunch = 4;
inline constexpr ActionBits kActionUp = 8;
inline constexpr ActionBits kActionDown = 16;
inline constexpr ActionBits kActionLeft = 32;
inline constexpr ActionBits kActionRight = 64;
inline constexpr ActionBits kActionEscape = 128;

// The same bits by name, with the direction and button masks.
namespace action {
inline constexpr ActionBits NEUTRAL = kActionNeutral;
inline constexpr ActionBits KICK = kActionKick;
inline constexpr ActionBits PUNCH = kActionPunch;
inline constexpr ActionBits UP = kActionUp;
inline constexpr ActionBits DOWN = kActionDown;
inline constexpr ActionBits LEFT = kActionLeft;
inline constexpr ActionBits RIGHT = kActionRight;
inline constexpr ActionBits ESCAPE = kActionEscape;
inline constexpr ActionBits DIRECTIONS = UP | DOWN | LEFT | RIGHT;
inline constexpr ActionBits BUTTONS = KICK | PUNCH | ESCAPE;
}  // namespace action

}  // namespace kst
