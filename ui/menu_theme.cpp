/*
 * Holds the six fixed menu colours and nine pulse steps as 6-bit VGA components, widened through
 * expand6 before they are written to a palette or to the VGA base entries.
 */
#include "ui/menu_theme.h"

#include <array>

#include "core/vga.h"

namespace kst {

namespace {

// 6-bit VGA components.
constexpr std::array<Rgb, kMenuColorCount> kMenuColors = {{
    {0, 0, 42},
    {0, 0, 60},
    {0, 0, 22},
    {0, 63, 0},
    {0, 30, 0},
    {20, 63, 20},
}};

// Steps 0-8 of the pulse; steps 9-15 walk back down.
constexpr std::array<Rgb, 9> kPulse = {{
    {0, 30, 0},
    {2, 34, 2},
    {5, 38, 5},
    {7, 42, 7},
    {10, 46, 10},
    {12, 50, 12},
    {15, 54, 15},
    {17, 60, 17},
    {20, 63, 20},
}};

constexpr Rgb expand(Rgb c) {
    return {expand6(c.r), expand6(c.g), expand6(c.b)};
}

}  // namespace

void setMenuColors(Palette& palette) {
    for (int i = 0; i < kMenuColorCount; ++i) palette.set(kMenuColorFirst + i, expand(kMenuColors[i]));
}

void setMenuColors(Vga& vga) {
    for (int i = 0; i < kMenuColorCount; ++i) {
        Rgb c = expand(kMenuColors[i]);
        vga.setBaseIndex(kMenuColorFirst + i, c.r, c.g, c.b);
    }
}

Rgb menuPulseColor(int tick) {
    // The double modulo keeps negative ticks in 0-15; steps above 8 mirror down, so tick 80 gives
    // step 10 and then 6.
    int step = ((tick / kMenuPulseTicks) % 16 + 16) % 16;
    if (step > 8) step = 16 - step;
    return expand(kPulse[step]);
}

void pulseMenuColor(Vga& vga, int tick) {
    Rgb c = menuPulseColor(tick);
    // Only entry 255, the active colour, is rewritten.
    vga.setBaseIndex(255, c.r, c.g, c.b);
}

}  // namespace kst
