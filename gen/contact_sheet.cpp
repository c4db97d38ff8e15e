/*
 * Draws a built fighter as an RGB contact sheet and encodes it as a PNG. previewPalette fills
 * colour ramps from the robot's three colours and from the effect ranges. contactSheet gives each
 * present move from 0 to 69 one row of frames. Each frame is drawn at its offset from the row's
 * origin line, with its hit points in red and a "move.frame" label. encodeSheetPng adds full alpha
 * before encoding.
 */
#include "gen/contact_sheet.h"

#include <algorithm>
#include <map>
#include <string>

#include "formats/png.h"

namespace kst::gen {
namespace {

constexpr int kPad = 6;
constexpr int kLabelH = 9;
constexpr Rgb kBackground{40, 44, 52};
constexpr Rgb kFloor{90, 70, 60};
constexpr Rgb kText{230, 230, 200};
constexpr Rgb kHit{255, 40, 40};

// 3 x 5 digits and a dot for the frame numbers.
constexpr uint16_t kGlyphs[11] = {
    0x7B6F, 0x2492, 0x73E7, 0x79E7, 0x49ED, 0x79CF, 0x7BCF, 0x4927, 0x7BEF, 0x79EF, 0x2000,
};

struct Colour {
    double r, g, b;
};

// Interpolates each channel linearly, then clamps it to 0..255 and truncates it.
Rgb mix(Colour a, Colour b, double t) {
    auto c = [](double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); };
    return {c(a.r + (b.r - a.r) * t), c(a.g + (b.g - a.g) * t), c(a.b + (b.b - a.b) * t)};
}

// The first 65% of the entries run from dark (12% of the reference, 14% for blue) up to the
// reference. The rest run toward 70% of the way to white. With count 16, i = 10 gives t = 0.667,
// which mixes the reference and light at 0.048. With count 1 the single entry is the light end.
void ramp(Palette& p, int first, int count, Colour ref) {
    Colour dark{ref.r * 0.12, ref.g * 0.12, ref.b * 0.14};
    Colour light{ref.r + (255 - ref.r) * 0.7, ref.g + (255 - ref.g) * 0.7, ref.b + (255 - ref.b) * 0.7};
    for (int i = 0; i < count; ++i) {
        double t = count > 1 ? static_cast<double>(i) / (count - 1) : 1;
        p.set(first + i, t < 0.65 ? mix(dark, ref, t / 0.65) : mix(ref, light, (t - 0.65) / 0.35));
    }
}

struct Canvas {
    RgbImage img;
    void put(int x, int y, Rgb c) {
        // Pixels outside the image are dropped, so offsets or hit points past the edges clip
        // without error.
        if (x < 0 || y < 0 || x >= img.w || y >= img.h) return;
        size_t i = (static_cast<size_t>(y) * img.w + x) * 3;
        img.rgb[i] = c.r;
        img.rgb[i + 1] = c.g;
        img.rgb[i + 2] = c.b;
    }
    void text(int x, int y, const std::string& s) {
        for (char ch : s) {
            // Only digits and '.' are drawn. Any other character is skipped without advancing x.
            // Bit r*3+c of a glyph is the pixel in row r, column c.
            int g = ch == '.' ? 10 : ch - '0';
            if (g < 0 || g > 10) continue;
            for (int r = 0; r < 5; ++r) {
                for (int c = 0; c < 3; ++c) {
                    if (kGlyphs[g] >> (r * 3 + c) & 1) put(x + c, y + r, kText);
                }
            }
            x += 4;
        }
    }
};

// pixels is null for a missing sprite whose shared index has no earlier source.
struct Cell {
    const std::vector<uint8_t>* pixels;
    const BuiltSprite* sprite;
    int move, frame;
    std::vector<HitPoint> hits;
};

}  // namespace

Palette previewPalette(const RobotDefinition& def) {
    Palette p;
    for (int r = 0; r < 3; ++r) {
        const Rgb& c = def.colors[r];
        ramp(p, r * 16, 16, {double(c.r), double(c.g), double(c.b)});
    }
    // Colours are matched to kEffectRanges by position, so there must be no more than ten ranges.
    const Colour fx[10] = {{60, 220, 80},  {70, 120, 255},  {240, 60, 50},  {180, 80, 230},  {150, 165, 185},
                           {240, 200, 70}, {160, 160, 160}, {90, 230, 240}, {220, 190, 130}, {255, 140, 30}};
    for (size_t i = 0; i < kEffectRanges.size(); ++i)
        ramp(p, kEffectRanges[i].first, kEffectRanges[i].count, fx[i]);
    return p;
}

RgbImage contactSheet(const BuiltFighter& fighter, const Palette& palette) {
    // Resolve shared pictures in file order, as a reader does.
    std::map<int, const std::vector<uint8_t>*> shared;
    std::vector<std::vector<Cell>> rows;
    for (int id = 0; id < 70; ++id) {
        if (!fighter.moves[id]) continue;
        const BuiltMove& m = *fighter.moves[id];
        std::vector<Cell> row;
        for (size_t i = 0; i < m.sprites.size(); ++i) {
            const BuiltSprite& s = m.sprites[i];
            const std::vector<uint8_t>* px = &s.pixels;
            // A missing sprite borrows the pixels of an earlier sprite with the same index. Index
            // 0 is never stored.
            if (s.missing) {
                px = shared.count(s.index) ? shared[s.index] : nullptr;
            } else if (s.index) {
                shared[s.index] = &s.pixels;
            }
            Cell c{px, &s, id, static_cast<int>(i), {}};
            for (const HitPoint& h : m.hitPoints) {
                if (h.frameId == static_cast<int>(i)) c.hits.push_back(h);
            }
            row.push_back(std::move(c));
        }
        rows.push_back(std::move(row));
    }
    // Row geometry: every frame placed by its offset from the object's origin.
    struct RowBox {
        int top, bottom, width;
        std::vector<int> cellX, cellLeft;
    };
    std::vector<RowBox> boxes;
    int sheetW = 0, sheetH = kPad;
    for (const auto& row : rows) {
        // Top and bottom start at 0, so the origin line always lies inside the row box.
        RowBox b{0, 0, kPad, {}, {}};
        for (const Cell& c : row) {
            int yOff = c.move == 1 ? -60 : 0;
            b.top = std::min(b.top, c.sprite->posY + yOff);
            b.bottom = std::max(b.bottom, c.sprite->posY + yOff + c.sprite->h);
            // The extent includes the origin x = 0. posX -20 with w 50 gives left -20 and right
            // 30, so the origin sits 20 in and the cell takes 50 + kPad.
            int left = std::min(0, c.sprite->posX), right = std::max(0, c.sprite->posX + c.sprite->w);
            b.cellX.push_back(b.width - left);
            b.cellLeft.push_back(b.width);
            b.width += std::max(right - left, 16) + kPad;
        }
        sheetW = std::max(sheetW, b.width);
        sheetH += b.bottom - b.top + kLabelH + kPad;
        boxes.push_back(std::move(b));
    }
    Canvas cv;
    // With no moves the image is still 1 by 1.
    cv.img.w = std::max(1, sheetW);
    cv.img.h = std::max(1, sheetH);
    cv.img.rgb.assign(static_cast<size_t>(cv.img.w) * cv.img.h * 3, 0);
    for (int y = 0; y < cv.img.h; ++y) {
        for (int x = 0; x < cv.img.w; ++x) cv.put(x, y, kBackground);
    }
    int y0 = kPad;
    for (size_t r = 0; r < rows.size(); ++r) {
        const RowBox& b = boxes[r];
        // Top is 0 or less, so the origin line sits -top pixels below the row's top edge.
        int originY = y0 - b.top;
        for (int x = kPad; x < b.width - kPad; ++x) cv.put(x, originY, kFloor);
        for (size_t i = 0; i < rows[r].size(); ++i) {
            const Cell& c = rows[r][i];
            int ox = b.cellX[i];
            int yOff = c.move == 1 ? -60 : 0;
            if (c.pixels && !c.pixels->empty()) {
                for (int m = 0; m < c.sprite->h; ++m) {
                    for (int n = 0; n < c.sprite->w; ++n) {
                        uint8_t v = (*c.pixels)[static_cast<size_t>(m) * c.sprite->w + n];
                        // Index 0 is transparent and leaves the background showing.
                        if (v)
                            cv.put(ox + c.sprite->posX + n, originY + c.sprite->posY + yOff + m,
                                   palette.get(v));
                    }
                }
            }
            for (const HitPoint& h : c.hits) cv.put(ox + h.x, originY + h.y + yOff, kHit);
            // The label sits 2 pixels below the row box, inside the kLabelH strip.
            cv.text(b.cellLeft[i], y0 + b.bottom - b.top + 2,
                    std::to_string(c.move) + "." + std::to_string(c.frame));
        }
        y0 += b.bottom - b.top + kLabelH + kPad;
    }
    return cv.img;
}

std::vector<uint8_t> encodeSheetPng(const RgbImage& image) {
    std::vector<uint8_t> rgba(static_cast<size_t>(image.w) * image.h * 4);
    // Alpha is always 255, so the sheet is fully opaque.
    for (size_t i = 0, n = static_cast<size_t>(image.w) * image.h; i < n; ++i) {
        rgba[i * 4] = image.rgb[i * 3];
        rgba[i * 4 + 1] = image.rgb[i * 3 + 1];
        rgba[i * 4 + 2] = image.rgb[i * 3 + 2];
        rgba[i * 4 + 3] = 255;
    }
    return encodePng(rgba, image.w, image.h);
}

}  // namespace kst::gen
