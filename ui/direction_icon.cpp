/*
 * Builds the nine keypad-direction pictures from three hand-drawn 7 x 7 patterns (an arrow
 * pointing right, one pointing up-right, and a centre block) by mirroring, flipping and
 * quarter-turning them. directionIcon returns a picture as plain pixels. DirectionIcons turns each
 * picture into a surface once, stored at index direction - 1, and draw blits it with a palette
 * offset so one surface serves any colour.
 */
#include "ui/direction_icon.h"

#include <string_view>

#include "core/draw_target.h"
#include "core/error.h"

namespace kst {

namespace {

using Rows = std::array<std::string_view, DirectionIcon::kSize>;

// Each string is one row from the top; '#' is ink and any other character is blank, and every row
// must hold kSize characters because fromRows indexes them directly.
constexpr Rows kRight = {"...#...", "...##..", "######.", "#######", "######.", "...##..", "...#..."};
constexpr Rows kUpRight = {"...####", "....###", "...####", "..###.#", ".###...", "###....", ".#....."};
constexpr Rows kRelease = {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."};

// The highest pixel index, 6, which the remaps use to reflect a coordinate.
constexpr int kLast = DirectionIcon::kSize - 1;

DirectionIcon fromRows(const Rows& rows) {
    DirectionIcon icon;
    for (int y = 0; y < DirectionIcon::kSize; ++y)
        for (int x = 0; x < DirectionIcon::kSize; ++x)
            icon.px[static_cast<size_t>(y) * DirectionIcon::kSize + x] = rows[y][x] == '#' ? 1 : 0;
    return icon;
}

// out(x, y) = in(f(x, y)).
template <typename F>
DirectionIcon remap(const DirectionIcon& in, F source) {
    DirectionIcon out;
    for (int y = 0; y < DirectionIcon::kSize; ++y)
        for (int x = 0; x < DirectionIcon::kSize; ++x) {
            // The source lambda must return coordinates in 0..kLast, because in.at does no bounds
            // check.
            auto [sx, sy] = source(x, y);
            out.px[static_cast<size_t>(y) * DirectionIcon::kSize + x] = in.at(sx, sy) ? 1 : 0;
        }
    return out;
}

DirectionIcon mirrored(const DirectionIcon& in) {
    // Reflects across the vertical axis, x -> 6 - x, so the right arrow becomes the left arrow
    // (direction 4).
    return remap(in, [](int x, int y) { return std::pair{kLast - x, y}; });
}

DirectionIcon upsideDown(const DirectionIcon& in) {
    return remap(in, [](int x, int y) { return std::pair{x, kLast - y}; });
}

// A quarter turn anticlockwise: row n is column 6 - n of the source, read from the top.
DirectionIcon turnedLeft(const DirectionIcon& in) {
    // Traced on kRight: its tip at source (6, 3) is read for the output pixel where 6 - y = 6 and
    // x = 3, so at (3, 0), top middle; the right arrow becomes the up arrow (direction 8).
    return remap(in, [](int x, int y) { return std::pair{kLast - y, x}; });
}

}  // namespace

// The numbers follow the keypad: 7 8 9 on the top row, 4 5 6 in the middle, 1 2 3 at the bottom.
// So 3 is up-right flipped down, 1 is that mirrored, 2 is the up arrow flipped, and 5 is the
// centre block.
DirectionIcon directionIcon(int direction) {
    switch (direction) {
        case 1:
            return mirrored(upsideDown(fromRows(kUpRight)));
        case 2:
            return upsideDown(turnedLeft(fromRows(kRight)));
        case 3:
            return upsideDown(fromRows(kUpRight));
        case 4:
            return mirrored(fromRows(kRight));
        case 5:
            return fromRows(kRelease);
        case 6:
            return fromRows(kRight);
        case 7:
            return mirrored(fromRows(kUpRight));
        case 8:
            return turnedLeft(fromRows(kRight));
        case 9:
            return fromRows(kUpRight);
        default:
            throw Error("no direction icon " + std::to_string(direction));
    }
}

DirectionIcons::DirectionIcons() {
    for (int d = 1; d <= 9; ++d) {
        DirectionIcon icon = directionIcon(d);
        // Slot d - 1 holds direction d, which draw relies on when it indexes surfaces_.
        surfaces_[d - 1] = std::make_unique<Surface>(DirectionIcon::kSize, DirectionIcon::kSize,
                                                     std::vector<uint8_t>(icon.px.begin(), icon.px.end()));
    }
}

void DirectionIcons::draw(DrawTarget& target, int direction, int x, int y, int color, int shadowColor) const {
    // Checked before indexing, since surfaces_ has only the nine slots for directions 1-9.
    if (direction < 1 || direction > 9) throw Error("no direction icon " + std::to_string(direction));
    const Surface& s = *surfaces_[direction - 1];
    // Ink is index 1: the palette offset moves it onto the colour.
    if (shadowColor >= 0) target.drawFull(s, x + 1, y + 1, s.w, s.h, 0, 0, shadowColor - 1, 255, 255, 0, 0);
    target.drawFull(s, x, y, s.w, s.h, 0, 0, color - 1, 255, 255, 0, 0);
}

}  // namespace kst
