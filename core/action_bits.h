#pragma once
// The 8-bit input set every controller produces for one poll.
#include <cstdint>

namespace kst {

using ActionBits = uint8_t;

// The bits by name, with the direction and button masks.
namespace action {
inline constexpr ActionBits NEUTRAL = 1;  // nothing else held; never combined
inline constexpr ActionBits KICK = 2;
inline constexpr ActionBits PUNCH = 4;
inline constexpr ActionBits UP = 8;
inline constexpr ActionBits DOWN = 16;
inline constexpr ActionBits LEFT = 32;
inline constexpr ActionBits RIGHT = 64;
inline constexpr ActionBits ESCAPE = 128;
inline constexpr ActionBits DIRECTIONS = UP | DOWN | LEFT | RIGHT;
inline constexpr ActionBits BUTTONS = KICK | PUNCH | ESCAPE;
}  // namespace action

}  // namespace kst
