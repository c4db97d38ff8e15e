#pragma once
// The menu colours every scene starts with, and the pulsing green of the
// active menu item.
#include <array>
#include <cstdint>

#include "core/palette.h"

namespace kst {

inline constexpr int kFixedColorStart = 250;
// 6-bit colours of entries 250..255.
inline constexpr std::array<Rgb, 6> kFixedColors6{
    {{0, 0, 42}, {0, 0, 60}, {0, 0, 22}, {0, 63, 0}, {0, 30, 0}, {20, 63, 20}}};
// 6-bit steps of entry 255 in the menus.
inline constexpr std::array<Rgb, 9> kGreenRamp6{{{0, 30, 0},
                                                 {2, 34, 2},
                                                 {5, 38, 5},
                                                 {7, 42, 7},
                                                 {10, 46, 10},
                                                 {12, 50, 12},
                                                 {15, 54, 15},
                                                 {17, 60, 17},
                                                 {20, 63, 20}}};

// Entries 250..255 as above, then entry 0 black.
void applyFixedColors(Palette& p);
// Colour of entry 255 at step counter s: ramp[t], t = s mod 16 mirrored above 8.
Rgb greenRampColor(int64_t step);

}  // namespace kst
