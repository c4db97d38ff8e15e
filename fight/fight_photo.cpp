/*
 * Works out the rectangle a fight photo captures and turns a captured picture grey. `photoWindow`
 * places a 140 x 100 frame for a fighter and widens it to span both at the same ratio. It clamps
 * the frame to the 320 x 200 screen and flips y to count from the top. `greyIndex` maps colours to
 * the ramp 208..223.
 */
#include "fight/fight_photo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/numbers.h"

namespace kst {

PhotoWindow photoWindow(const PhotoWindow& fighter, const std::optional<PhotoWindow>& other) {
    auto frameX = [](const PhotoWindow& f) { return std::clamp(f.x - f.w / 2 - (140 - f.w) / 2, 0, 180); };
    auto frameY = [](const PhotoWindow& f) { return std::clamp(200 - f.y + (100 - f.h) / 2, 0, 200); };
    PhotoWindow out;
    out.x = frameX(fighter);
    out.y = frameY(fighter);
    if (other) {
        int x2 = frameX(*other);
        out.w = std::abs(out.x - x2) + 140;
        // Fighter frames 100 apart give a width of 240 and a height of 171, with x at the leftmost
        // frame.
        out.h = 100 * out.w / 140;
        out.x = std::min(out.x, x2);
        out.y = out.y - (out.h - 100) / 2;
    } else {
        out.w = 140;
        out.h = 100;
    }
    out.w = std::min(out.w, 320);
    out.h = std::min(out.h, 200);
    out.x = std::clamp(out.x, 0, 320 - out.w);
    out.y = std::clamp(out.y, 0, 200 - out.h);
    // Counted from the top for the capture.
    out.y = 200 - out.y - out.h;
    return out;
}

uint8_t greyIndex(const Palette& palette, int index) {
    if (index < 96) return static_cast<uint8_t>(index);
    const Rgb c = palette.get(index);
    const double lum =
        std::trunc(num::f32(num::f32(num::f32(0.3 * c.r) + num::f32(0.59 * c.g)) + num::f32(0.11 * c.b)));
    int best = 208;
    double bestDistance = std::abs(palette.get(208).r - lum);
    for (int e = 209; e <= 223; ++e) {
        const double d = std::abs(palette.get(e).r - lum);
        // The search stops at the first entry farther than the best so far; on ties the lower
        // index is kept.
        if (d > bestDistance) break;
        if (d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return static_cast<uint8_t>(best);
}

void greyPhoto(Surface& picture, const Palette& palette) {
    for (uint8_t& px : picture.data) px = greyIndex(palette, px);
    picture.touch();
}

}  // namespace kst
