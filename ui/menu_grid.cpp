/*
 * Makes the surfaces behind a menu: a grid of lines and an outline in one of three styles, and a
 * solid shade drawn through a palette remap. Sizes of 0 or below still give a 1 x 1 surface, so
 * callers always receive something drawable.
 */
#include "ui/menu_grid.h"

#include <algorithm>

#include "core/draw_target.h"
#include "ui/menu_theme.h"

namespace kst {

namespace {

constexpr int kFineLineColor = 172;
constexpr int kFineInnerColor = 162;
constexpr int kFineOuterColor = 164;
// Remap offset and rounds that land a shade pixel (1) on table 4: 3 + 19 + 1 = 23.
constexpr int kShadeRemapOffset = 3;
constexpr int kShadeRemapRounds = 1;

// Draws vertical lines from x0 and horizontal lines from y0, each step pixels apart, across the
// whole surface.
void lines(Surface& s, int x0, int y0, int step, uint8_t color) {
    for (int x = x0; x < s.w; x += step) s.line(x, 0, x, s.h - 1, color);
    for (int y = y0; y < s.h; y += step) s.line(0, y, s.w - 1, y, color);
}

}  // namespace

std::unique_ptr<Surface> makeMenuGrid(int w, int h, int style) {
    auto s = std::make_unique<Surface>(std::max(w, 1), std::max(h, 1));
    // A non-positive size returns the blank 1 x 1 surface with nothing drawn on it.
    if (w <= 0 || h <= 0) return s;
    switch (style) {
        case 1:
            lines(*s, 5, 4, 5, kFineLineColor);
            s->rect(1, 1, w - 2, h - 2, kFineInnerColor);
            // Two rectangles one pixel apart, each 2 pixels smaller than the surface, so the outer
            // one covers the top and left edges and the inner one the bottom and right.
            s->rect(0, 0, w - 2, h - 2, kFineOuterColor);
            break;
        case 2:
            s->rect(0, 0, w, h, kMenuOutlineColor);
            break;
        default:
            // Lines every 8 pixels starting at 5, then the outline around the full surface.
            lines(*s, 5, 5, 8, kMenuGridColor);
            s->rect(0, 0, w, h, kMenuOutlineColor);
            break;
    }
    return s;
}

std::unique_ptr<Surface> makeMenuShade(int w, int h) {
    auto s = std::make_unique<Surface>(std::max(w, 1), std::max(h, 1));
    // Every pixel is index 1, so the remap in drawMenuShade treats the whole area the same way.
    s->clear(1);
    return s;
}

void drawMenuShade(DrawTarget& draw, const Surface& shade, int x, int y) {
    draw.drawFull(shade, x, y, shade.w, shade.h, kShadeRemapOffset, kShadeRemapRounds, 0, 255, 255, 0, 0);
}

}  // namespace kst
