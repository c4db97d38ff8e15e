#pragma once
// The colours and font every menu widget draws with, and the fixed menu colours
// of the palette (entries 250-255) with the pulse of the active colour.
#include "core/palette.h"
#include "text/bitmap_font.h"

namespace kst {

class Vga;

struct MenuTheme {
    int borderColor = 254;
    FontId font = FontId::BIG;
    int primaryColor = 254;
    int secondaryColor = 253;
    int activeColor = 255;
    int inactiveColor = 254;
    int disabledColor = 192;
    int shadowColor = 192;
};

inline constexpr int kMenuColorFirst = 250;
inline constexpr int kMenuColorCount = 6;
inline constexpr int kMenuOutlineColor = 251;
inline constexpr int kMenuGridColor = 252;
// Static ticks per step of the pulse.
inline constexpr int kMenuPulseTicks = 8;

// Sets entries 250-255 of the palette to the menu colours.
void setMenuColors(Palette& palette);
void setMenuColors(Vga& vga);

// The active colour (entry 255) at a static tick of the pulse.
Rgb menuPulseColor(int tick);
void pulseMenuColor(Vga& vga, int tick);

}  // namespace kst
