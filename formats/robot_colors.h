#pragma once
// Robot colouring: a pilot's three colour choices paint a 48-entry palette
// (three ramps of 16) that goes into the scene palette for player 0 or 1.
#include "core/palette.h"

namespace kst {

class Vga;

inline constexpr int kPhotoColor = 16;  // take the ramp from the pilot's photo

// Paints ramp slot s (0..2: slot 0 is color3, 1 color2, 2 color1) of the pilot
// palette (entries 0..47 used) with colour c: 0..15 copies ramp c of the first
// ALTPALS.DAT palette, 16 copies the same entries of the photo palette when one
// is given. Entry 0 keeps its colour. Other values leave the slot unchanged.
void chooseRobotColor(Palette& pilot, int slot, int color, const Palette& altPal0, const Palette* photo);
// All three slots from color1..color3.
void applyRobotColors(Palette& pilot, int color1, int color2, int color3, const Palette& altPal0,
                      const Palette* photo);
// Entries 1..47 of the pilot palette to 48 * player + 1 onward of the base palette.
void applyPilotColors(Vga& vga, const Palette& pilot, int player);

// Three 32-entry ramps stretched from the three 16-entry ramps of a pilot
// palette, in single precision; entries 0..95 of the result are set.
Palette rampStretch(const Palette& pilot);
// Entries 1..95 of the stretched ramps replace those of the base palette.
void applyRampStretch(Vga& vga, const Palette& pilot);

}  // namespace kst
