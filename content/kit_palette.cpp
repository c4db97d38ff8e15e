/*
 * Builds the kit's shared palette and turns painted canvases into palette-index images.
 * commonPalette fills the fixed ranges in a set order, with later writes overriding earlier ones,
 * and every colour passes through sixBit so stored values equal what the 6-bit file gives back.
 * medianCut picks scenery colours from paintings for setScenery, and buildRemaps derives the 19
 * remap tables from a finished palette. Quantizer with ditherOpaque or ditherSprite maps canvas
 * pixels to chosen entries through an 8x8 ordered dither, and makeSprite wraps the result as an
 * encoded sprite.
 */
#include "content/kit_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "formats/fixed_colors.h"

namespace kst::kit {

namespace {

struct Entry {
    uint8_t index;
    Rgb c;
};

// The common block in 8-bit colours (stored in 6 bits).
constexpr std::array<Entry, 35> kCommon{{
    {176, {20, 20, 28}},    {177, {40, 40, 52}},    {178, {64, 64, 80}},    {179, {96, 96, 112}},
    {180, {120, 20, 12}},   {181, {172, 44, 20}},   {182, {224, 60, 40}},   {183, {255, 172, 96}},
    {184, {132, 140, 160}}, {185, {204, 212, 228}}, {186, {60, 180, 255}},  {187, {160, 224, 255}},
    {188, {80, 200, 96}},   {189, {48, 120, 255}},  {190, {48, 52, 72}},    {191, {255, 255, 255}},
    {192, {8, 8, 12}},      {224, {132, 92, 0}},    {225, {184, 136, 12}},  {226, {255, 240, 152}},
    {227, {255, 200, 0}},   {228, {92, 220, 255}},  {229, {255, 80, 255}},  {230, {255, 140, 40}},
    {231, {120, 172, 255}}, {240, {255, 40, 40}},   {241, {200, 0, 80}},    {242, {255, 100, 200}},
    {243, {40, 200, 160}},  {244, {160, 255, 120}}, {245, {255, 232, 180}}, {246, {236, 72, 32}},
    {247, {176, 96, 255}},  {248, {255, 224, 32}},  {249, {16, 16, 40}},
}};

// Rounds each channel to the nearest integer and clamps it to 0..255, so a blend of 260.4 becomes
// 255 and -3 becomes 0.
Rgb toRgb(Color c) {
    auto ch = [](double v) { return static_cast<uint8_t>(std::clamp(std::floor(v + 0.5), 0.0, 255.0)); };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

// What the 6-bit file form gives back.
Rgb sixBit(Rgb c) {
    // The round trip gives the palette exactly the colours the 6-bit file can hold.
    return {expand6(shrink8(c.r)), expand6(shrink8(c.g)), expand6(shrink8(c.b))};
}

Color toColor(Rgb c) {
    return {double(c.r), double(c.g), double(c.b)};
}

// Weights sum to 1, so an 8-bit colour gives a luma in 0..255.
double luma(Rgb c) {
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

// The standard 8x8 Bayer matrix, holding each value 0..63 once.
constexpr int kBayer8[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                               {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                               {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                               {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// Turns the cell into an offset inside (-0.5, 0.5): cell 0 gives about -0.492 and cell 63 about
// 0.492. The &7 repeats the pattern every 8 pixels, negative coordinates included.
double threshold(int x, int y) {
    return (kBayer8[y & 7][x & 7] + 0.5) / 64.0 - 0.5;
}

}  // namespace

Palette commonPalette() {
    // Fire: deep red through orange and yellow to white heat.
    const std::vector<Stop> fire{{0, rgb(56, 4, 0)},       {0.25, rgb(150, 20, 0)},
                                 {0.5, rgb(232, 84, 0)},   {0.72, rgb(255, 168, 24)},
                                 {0.9, rgb(255, 232, 96)}, {1, rgb(255, 255, 224)}};
    const std::vector<Stop> dust{{0, rgb(64, 52, 40)}, {1, rgb(224, 204, 172)}};
    Palette p;
    // Index 0 stays black. j is the position within a 16-entry block, so each block restarts at
    // 20; j = 15 gives 230, with blue 242.
    for (int i = 1; i < 96; ++i) {
        int j = i % 16;
        // A cool steel ramp per block, dark to light.
        int v = 20 + j * 14;
        p.set(i, sixBit(Rgb{static_cast<uint8_t>(v), static_cast<uint8_t>(v),
                            static_cast<uint8_t>(std::min(255, v + 12))}));
    }
    for (int i = 0; i < 8; ++i) {
        // Eight near-black greys from 6 to 48, with blue 8 higher.
        int v = 6 + i * 6;
        p.set(kShadeRamp + i,
              sixBit(Rgb{static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v + 8)}));
    }
    // Written after the ramps so the named common colours win; no table entry uses index 0.
    for (const Entry& e : kCommon)
        if (e.index) p.set(e.index, sixBit(e.c));
    // The 15 fire entries sample the gradient at i/14, so 193 is the deep red stop and 207 the
    // white-heat stop.
    for (int i = 0; i <= kFireLast - kFireFirst; ++i)
        p.set(kFireFirst + i, sixBit(toRgb(gradientAt(fire, i / 14.0))));
    for (int i = 0; i < 16; ++i) {
        // Steps of 17 span 0..255 exactly in 16 entries.
        auto v = static_cast<uint8_t>(i * 17);
        p.set(kGreyFirst + i, sixBit(Rgb{v, v, v}));
    }
    for (int i = 0; i < 8; ++i) p.set(kDustFirst + i, sixBit(toRgb(gradientAt(dust, i / 7.0))));
    // Applied last so the fixed menu colours override anything set before.
    applyFixedColors(p);
    return p;
}

void setScenery(Palette& p, const std::vector<Rgb>& colors) {
    // Colours beyond the 72 scenery entries are ignored; with fewer colours, the remaining entries
    // keep their old values.
    for (size_t i = 0; i < colors.size() && i < static_cast<size_t>(kSceneryCount); ++i)
        p.set(kSceneryFirst + static_cast<int>(i), sixBit(colors[i]));
}

std::vector<Rgb> medianCut(const Canvas& c, int count) {
    return medianCut(std::vector<const Canvas*>{&c}, count);
}

// Collects the opaque pixels (alpha at least 0.5) of every canvas as packed 0xRRGGBB, then splits
// boxes. Each round picks the box whose widest channel range times the square root of its pixel
// count is largest, sorts it on that channel and halves it at the median position. It stops at
// count boxes or when no box can split, so a flat painting yields fewer colours. Each box becomes
// its rounded mean colour.
std::vector<Rgb> medianCut(const std::vector<const Canvas*>& canvases, int count) {
    std::vector<uint32_t> px;
    for (const Canvas* c : canvases)
        for (int y = 0; y < c->h; ++y)
            for (int x = 0; x < c->w; ++x) {
                if (c->alpha(x, y) < 0.5) continue;
                Rgb v = toRgb(c->get(x, y));
                px.push_back((uint32_t{v.r} << 16) | (uint32_t{v.g} << 8) | v.b);
            }
    struct Box {
        size_t begin, end;
    };
    // ch 0, 1 and 2 pick red, green and blue out of the packed value.
    auto channel = [](uint32_t v, int ch) { return static_cast<int>((v >> (16 - 8 * ch)) & 255); };
    auto widest = [&](const Box& b, int& chOut) {
        int best = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (size_t i = b.begin; i < b.end; ++i) {
                int v = channel(px[i], ch);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            if (hi - lo > best) {
                best = hi - lo;
                chOut = ch;
            }
        }
        return best;
    };
    std::vector<Box> boxes{{0, px.size()}};
    while (static_cast<int>(boxes.size()) < count) {
        double bestScore = 0;
        size_t pick = boxes.size();
        int pickCh = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            // A box of fewer than two pixels cannot be halved.
            if (boxes[i].end - boxes[i].begin < 2) continue;
            int ch = 0;
            int range = widest(boxes[i], ch);
            double score = range * std::sqrt(static_cast<double>(boxes[i].end - boxes[i].begin));
            if (range > 0 && score > bestScore) {
                bestScore = score;
                pick = i;
                pickCh = ch;
            }
        }
        // No box has two differing pixels, so more splits would change nothing.
        if (pick == boxes.size()) break;
        Box b = boxes[pick];
        std::sort(px.begin() + static_cast<std::ptrdiff_t>(b.begin),
                  px.begin() + static_cast<std::ptrdiff_t>(b.end), [&](uint32_t a, uint32_t d) {
                      int ca = channel(a, pickCh), cd = channel(d, pickCh);
                      // Ties are broken on the whole packed value, so the order does not depend on
                      // how the sort treats equal keys.
                      return ca != cd ? ca < cd : a < d;
                  });
        // A box of 5 pixels starting at 10 gives mid 12, so the halves are 10..12 and 12..15 (end
        // excluded).
        size_t mid = b.begin + (b.end - b.begin) / 2;
        boxes[pick] = {b.begin, mid};
        boxes.push_back({mid, b.end});
    }
    std::vector<Rgb> out;
    for (const Box& b : boxes) {
        // Only the first box can be empty, when no pixel was opaque; the result is then empty.
        if (b.begin == b.end) continue;
        uint64_t sr = 0, sg = 0, sb = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            sr += channel(px[i], 0);
            sg += channel(px[i], 1);
            sb += channel(px[i], 2);
        }
        uint64_t n = b.end - b.begin;
        // Adding n/2 before dividing rounds the mean half up.
        out.push_back(
            sixBit(Rgb{static_cast<uint8_t>((sr + n / 2) / n), static_cast<uint8_t>((sg + n / 2) / n),
                       static_cast<uint8_t>((sb + n / 2) / n)}));
    }
    // Darkest first, so the scenery entries read as a ramp in the tools.
    std::stable_sort(out.begin(), out.end(), [](Rgb a, Rgb b) { return luma(a) < luma(b); });
    return out;
}

RemapTables buildRemaps(const Palette& p) {
    RemapTables t;
    // Non-fighter entries are matched only among 96..249, so black, the fighter ramps and the
    // fixed menu colours are never targets.
    constexpr int kFrom = 96, kTo = 249;
    auto closest = [&](Color c) { return static_cast<uint8_t>(p.resolveClosest(toRgb(c), kFrom, kTo)); };
    // Fighter ramps change with the pilots, so their shades stay inside their own ramp.
    auto inRamp = [](int i, double k) {
        // Scales the position j inside its 16-entry block: index 40 (block 32, j 8) with 0.62
        // gives round(4.96) = 5, so index 37. A result of 0 can only occur in the first block and
        // is lifted to 1, so a shade never lands on transparent 0.
        int base = i & ~15, j = i & 15;
        int nj = std::clamp(static_cast<int>(std::floor(j * k + 0.5)), 0, 15);
        int v = base + nj;
        return static_cast<uint8_t>(v == 0 ? (base == 0 ? 1 : base) : v);
    };
    auto glowRamp = [](int i, double g) {
        int base = i & ~15, j = i & 15;
        // Moves j toward 15 by the fraction g: j 8 with g 0.42 gives round(10.94) = 11.
        int nj = std::clamp(static_cast<int>(std::floor(j + (15 - j) * g + 0.5)), 0, 15);
        return static_cast<uint8_t>(base + nj);
    };
    constexpr double kShadow[4] = {0.78, 0.62, 0.48, 0.36};
    constexpr double kGlow[4] = {0.16, 0.32, 0.48, 0.64};
    for (int i = 1; i < 256; ++i) {
        Color c = toColor(p.get(i));
        // Fighter entries keep their own index in the tint, grey, cold and negative tables and
        // stay inside their ramp for shadow, glow, bright and near black; tables 4 and 14 map them
        // by luma like any other entry.
        bool fighter = i < 96;
        double l = luma(p.get(i));
        for (int r = 0; r < 4; ++r)
            t.tables[r][i] = fighter ? inRamp(i, kShadow[r]) : closest(scale(c, kShadow[r]));
        // luma 200 gives 200 * 8 / 256 = 6.25, so index 174.
        t.tables[4][i] = static_cast<uint8_t>(kShadeRamp + std::clamp(static_cast<int>(l * 8 / 256), 0, 7));
        for (int r = 0; r < 4; ++r) {
            Color g = mix(c, rgb(255, 255, 255), kGlow[r]);
            // Each deeper glow level also brightens by a further 10% before matching.
            g = scale(g, 1.0 + 0.1 * r);
            t.tables[5 + r][i] = fighter ? glowRamp(i, kGlow[r] + 0.1) : closest(g);
        }
        const Color tints[4] = {rgb(255, 40, 24), rgb(40, 255, 80), rgb(60, 120, 255), rgb(255, 200, 40)};
        for (int r = 0; r < 4; ++r) {
            // The tint's brightness follows luma: luma 0 keeps 40/295 (about 0.14) of the tint and
            // luma 255 the full tint.
            Color tinted = scale(tints[r], (l + 40) / 295.0);
            t.tables[9 + r][i] = fighter ? static_cast<uint8_t>(i) : closest(tinted);
        }
        t.tables[13][i] =
            fighter ? static_cast<uint8_t>(i)
                    : static_cast<uint8_t>(kGreyFirst + std::clamp(static_cast<int>(l / 16), 0, 15));
        t.tables[14][i] =
            static_cast<uint8_t>(kFireFirst + std::clamp(static_cast<int>(l * 15 / 256), 0, 14));
        t.tables[15][i] =
            fighter ? static_cast<uint8_t>(i) : closest(mix(scale(rgb(80, 150, 255), l / 255), c, 0.3));
        t.tables[16][i] = fighter ? static_cast<uint8_t>(i) : closest({255 - c.r, 255 - c.g, 255 - c.b});
        t.tables[17][i] = fighter ? glowRamp(i, 0.8) : closest(mix(c, rgb(255, 255, 255), 0.8));
        t.tables[18][i] = fighter ? inRamp(i, 0.15) : closest(scale(c, 0.15));
    }
    // Entry 0 maps to itself in every table, so transparent pixels stay transparent.
    for (auto& table : t.tables) table[0] = 0;
    return t;
}

// Copies each candidate's colour at construction, so later changes to the palette do not affect
// matching.
Quantizer::Quantizer(const Palette& p, std::vector<int> candidates) : idx_(std::move(candidates)) {
    for (int i : idx_) rgb_.push_back(p.get(i));
}

// On equal distances the earlier candidate wins; with no candidates, the result is 0.
uint8_t Quantizer::nearest(Color c) const {
    double best = -1;
    int pick = idx_.empty() ? 0 : idx_[0];
    for (size_t i = 0; i < idx_.size(); ++i) {
        double dr = rgb_[i].r - c.r, dg = rgb_[i].g - c.g, db = rgb_[i].b - c.b;
        // Weighted toward green, as the eye is.
        double d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (best < 0 || d < best) {
            best = d;
            pick = idx_[i];
        }
    }
    return static_cast<uint8_t>(pick);
}

// Both ends are included; first greater than last gives an empty list.
std::vector<int> indexRange(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

std::vector<int> joined(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<uint8_t> ditherOpaque(const Canvas& c, const Quantizer& q, double amplitude) {
    std::vector<uint8_t> out(static_cast<size_t>(c.w) * c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // The same offset goes on all three channels, so the dither shifts brightness, not
            // hue, by less than amplitude/2 either way.
            double d = threshold(x, y) * amplitude;
            Color v = c.get(x, y);
            out[static_cast<size_t>(y) * c.w + x] = q.nearest({v.r + d, v.g + d, v.b + d});
        }
    return out;
}

std::vector<uint8_t> ditherSprite(const Canvas& c, const Quantizer& q, double amplitude) {
    std::vector<uint8_t> out(static_cast<size_t>(c.w) * c.h, 0);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            double a = c.alpha(x, y);
            // Pixels below half alpha keep the 0 the buffer was filled with.
            if (a < 0.5) continue;
            double d = threshold(x, y) * amplitude;
            Color v = c.get(x, y);
            out[static_cast<size_t>(y) * c.w + x] = q.nearest({v.r + d, v.g + d, v.b + d});
        }
    return out;
}

// Position and size are narrowed to 16 bits without checks; the encoded pixels are held in shared
// const storage, so copies of the Sprite share one buffer.
Sprite makeSprite(const std::vector<uint8_t>& px, int w, int h, int posX, int posY) {
    Sprite s;
    s.posX = static_cast<int16_t>(posX);
    s.posY = static_cast<int16_t>(posY);
    s.width = static_cast<uint16_t>(w);
    s.height = static_cast<uint16_t>(h);
    s.data = std::make_shared<const std::vector<uint8_t>>(encodeSpritePixels(px, w, h));
    return s;
}

}  // namespace kst::kit
