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

}  // namespace kst
