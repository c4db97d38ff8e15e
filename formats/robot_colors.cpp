/*
 * Copies 16-entry colour ramps into a 48-entry pilot palette, then pushes that palette, or a
 * 96-entry stretched version of it, into the Vga base palette. applyRobotColors fills the three
 * slots through chooseRobotColor, with the colour arguments in reverse order. applyPilotColors or
 * applyRampStretch then copies the result into the base palette.
 */
#include "formats/robot_colors.h"

#include <algorithm>
#include <cmath>

#include "core/vga.h"

namespace kst {

void chooseRobotColor(Palette& pilot, int slot, int color, const Palette& altPal0, const Palette* photo) {
    if (slot < 0 || slot > 2) return;
    const Palette* source = nullptr;
    int from = 0;
    // Colours 0..15 pick a ramp of the first alternate palette; colour 3 reads entries 48..63.
    if (color >= 0 && color < kPhotoColor) {
        source = &altPal0;
        from = 16 * color;
    } else if (color == kPhotoColor && photo) {
        source = photo;
        // The photo gives the same entries as the slot it fills, so slot 2 reads photo entries
        // 32..47.
        from = 16 * slot;
    }
    // Values above 16 (or 16 with no photo) would read past the ramps: keep the slot.
    if (!source) return;
    for (int i = 0; i < 16; ++i) {
        int to = 16 * slot + i;
        // Only slot 0 reaches entry 0, which is skipped so it keeps its colour.
        if (to == 0) continue;
        pilot.set(to, source->get(from + i));
    }
}

void applyRobotColors(Palette& pilot, int color1, int color2, int color3, const Palette& altPal0,
                      const Palette* photo) {
    chooseRobotColor(pilot, 0, color3, altPal0, photo);
    chooseRobotColor(pilot, 1, color2, altPal0, photo);
    chooseRobotColor(pilot, 2, color1, altPal0, photo);
}

void applyPilotColors(Vga& vga, const Palette& pilot, int player) {
    if (player < 0 || player > 1) return;
    // Player 0 starts at base entry 1 and player 1 at entry 49.
    vga.setBasePaletteRange(pilot, 48 * player + 1, 1, 47);
}

Palette rampStretch(const Palette& pilot) {
    Palette out;
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 32; ++i) {
            // Position i of 32 maps to 15 * i / 31 on the 16-entry ramp: i = 31 gives 15, and i =
            // 10 gives 4.84, which mixes entries 4 and 5 with weight 0.84 on entry 5.
            float a = static_cast<float>(i * 15) / 31.0f;
            int o = static_cast<int>(std::trunc(a));
            float s = a - static_cast<float>(o);
            // Clamping makes the last entry mix with itself instead of reading the next ramp.
            int c = std::min(o + 1, 15);
            Rgb lo = pilot.get(o + 16 * r), hi = pilot.get(c + 16 * r);
            auto mix = [s](uint8_t x, uint8_t y) {
                float keep = 1.0f - s;
                float p1 = keep * static_cast<float>(x);
                float p2 = s * static_cast<float>(y);
                float sum = p1 + p2;
                // Adding 0.5 before truncation rounds to the nearest value.
                sum = sum + 0.5f;
                return static_cast<uint8_t>(static_cast<int>(std::trunc(sum)) & 255);
            };
            out.set(32 * r + i, mix(lo.r, hi.r), mix(lo.g, hi.g), mix(lo.b, hi.b));
        }
    }
    return out;
}

void applyRampStretch(Vga& vga, const Palette& pilot) {
    vga.setBasePaletteRange(rampStretch(pilot), 1, 1, 95);
}

}  // namespace kst
