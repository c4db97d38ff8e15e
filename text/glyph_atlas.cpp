/*
 * Builds the signed distance field glyph atlas. addList chooses each bitmap font's tiles,
 * drawCharacter renders a typeface glyph fitted to a bitmap glyph's ink into a coverage tile, and
 * buildGlyphAtlas turns each tile into a distance field and packs it into rows. GlyphAtlasBuilder
 * runs the build on a worker thread from copies of the fonts and hands the result back under a
 * mutex, with done_ as the signal. poll repeats the build on the calling thread when the worker
 * failed. Call start once, then poll while the state is BUILDING.
 */
#include "text/glyph_atlas.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "text/cp437.h"
#include "text/distance_field.h"

namespace kst {

namespace {

// These are the code page characters above 127 that get their own tile. Other high bytes are
// skipped.
constexpr std::u32string_view kHighCodes = U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£áíóúñÑ¿¡ß°";
// These characters get composed tiles when the font's look-up builds them.
constexpr std::u32string_view kComposed = U"ÀÁÂÃÈÊËÌÍÎÏÒÓÔÕÙÚÛÝŸÑØàáâãèêëìíîïòóôõùúûýÿñø¡¿«»";
constexpr std::u32string_view kCapitalI = U"IÌÍÎÏ";

struct FontMetrics {
    double cap, baseline, widest, descender;
    int weight;
};
// Each field except weight is in font pixels, and weight goes to setWeight.
constexpr FontMetrics kSmallMetrics{5, 6, 5, 0.6, 700};
constexpr FontMetrics kBigMetrics{7, 7, 6, 1.3, 900};

std::string fontName(FontId id) {
    return id == FontId::BIG ? "big" : "small";
}

std::string codeKey(FontId id, char32_t c) {
    char hex[8];
    // Writes at least four upper-case hex digits, so U+00C0 gives "small/u00C0". Eight bytes hold
    // any code point up to six digits plus the terminator.
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
    return fontName(id) + "/u" + hex;
}

char32_t upper(char32_t c) {
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

void addList(const BitmapFont& font, std::vector<AtlasGlyph>& out) {
    const auto& glyphs = font.glyphs();
    for (int g = 0; g < BitmapFont::kGlyphCount; ++g) {
        // Glyph index g is the character code minus 32.
        int code = g + 32;
        std::string key = fontName(font.id()) + "/" + std::to_string(g);
        // Solid and halftone glyphs always get a tile, with no character, whether or not they have
        // ink.
        if (g == BitmapFont::kSolidGlyph || g == BitmapFont::kHalftoneGlyph) {
            out.push_back({key, font.id(), glyphs[g], 0,
                           g == BitmapFont::kSolidGlyph ? AtlasGlyph::SOLID : AtlasGlyph::HALFTONE});
            continue;
        }
        // Skips space and control codes, code 124, and blank glyphs.
        if (code < 33 || code == 124 || !glyphs[g].hasInk()) continue;
        char32_t ch = cp437ToUnicode(static_cast<uint8_t>(code));
        if (code >= 128 && kHighCodes.find(ch) == std::u32string_view::npos) continue;
        // A lower-case glyph identical to its capital is drawn as the capital.
        char32_t up = upper(ch);
        if (up != ch) {
            auto upCode = unicodeToCp437(up);
            // Example: in a font whose 'a' is drawn exactly like 'A', ch becomes 'A', so the face
            // draws a capital.
            if (upCode && *upCode >= 32 && glyphs[*upCode - 32] == glyphs[g]) ch = up;
        }
        out.push_back({key, font.id(), glyphs[g], ch, AtlasGlyph::CHARACTER});
    }
    std::set<std::string> seen;
    for (char32_t c : kComposed) {
        // The small font is drawn in capitals, so each letter is upper-cased first. à and À then
        // share one key, and the set drops the second.
        char32_t ch = font.small() ? upper(c) : c;
        std::string key = codeKey(font.id(), ch);
        if (!seen.insert(key).second) continue;
        const Glyph* g = font.lookup(ch);
        // Only glyphs the look-up made; the font's own have their tile already.
        if (!g || (g >= glyphs.data() && g < glyphs.data() + glyphs.size())) continue;
        out.push_back(
            {key, font.id(), *g, ch, AtlasGlyph::CHARACTER, u_isupper(static_cast<UChar32>(ch)) != 0});
    }
}

void fillInsetSquare(std::vector<float>& cov, int cell) {
    constexpr double P = GlyphAtlas::kScale;
    // The tile has a two font pixel margin, and the square fills the cell inset by 0.3 font pixels
    // on each side. For cell 8: lo = 27.6, hi = 116.4 atlas pixels.
    double lo = 2 * P + 0.3 * P, hi = (2 + cell) * P - 0.3 * P;
    auto overlap = [&](int p) {
        // Fraction of pixel p's span [p, p + 1) that lies inside [lo, hi], which gives antialiased
        // edges.
        return std::clamp(std::min(p + 1.0, hi) - std::max<double>(p, lo), 0.0, 1.0);
    };
    for (int y = 0; y < GlyphAtlas::kTile; ++y)
        for (int x = 0; x < GlyphAtlas::kTile; ++x)
            cov[static_cast<size_t>(y) * GlyphAtlas::kTile + x] = static_cast<float>(overlap(x) * overlap(y));
}

void fillRect(std::vector<float>& cov, double x0, double y0, double x1, double y1) {
    for (int y = std::max(0, static_cast<int>(std::floor(y0)));
         y < std::min<int>(GlyphAtlas::kTile, std::ceil(y1)); ++y)
        for (int x = std::max(0, static_cast<int>(std::floor(x0)));
             x < std::min<int>(GlyphAtlas::kTile, std::ceil(x1)); ++x) {
            double a = std::clamp(std::min(x + 1.0, x1) - std::max<double>(x, x0), 0.0, 1.0) *
                       std::clamp(std::min(y + 1.0, y1) - std::max<double>(y, y0), 0.0, 1.0);
            float& c = cov[static_cast<size_t>(y) * GlyphAtlas::kTile + x];
            // Combining by maximum makes overlapping strokes saturate at 1 instead of adding up.
            c = std::max(c, static_cast<float>(a));
        }
}

struct FaceSetup {
    double size = 0, stem = 0, ascender = 0;
};

// Sizes the face so its H ink is m.cap font pixels tall, measured at size 100 and scaled linearly.
// Example: H ink 70 pixels tall at size 100 with cap 5 gives 100 * 60 / 70 ≈ 85.7. Without a
// usable H, size falls back to cap * kScale. stem is the ink width of I.
FaceSetup setUp(AtlasTypeface& face, const FontMetrics& m) {
    constexpr double P = GlyphAtlas::kScale;
    face.setWeight(m.weight);
    FaceSetup s;
    s.size = m.cap * P;
    if (auto h = face.ink(U'H', 100); h && h->bottom > h->top)
        s.size = 100 * m.cap * P / (h->bottom - h->top);
    if (auto i = face.ink(U'I', s.size)) s.stem = i->right - i->left;
    s.ascender = face.ascender(s.size);
    return s;
}

void drawCharacter(const AtlasGlyph& a, AtlasTypeface& face, const FaceSetup& setup, const FontMetrics& m,
                   std::vector<float>& cov) {
    constexpr double P = GlyphAtlas::kScale;
    constexpr int T = GlyphAtlas::kTile;
    auto fi = face.ink(a.ch, setup.size);
    if (!fi || fi->right <= fi->left) return;
    const Glyph& g = a.glyph;
    double gw = g.inkHi() - g.inkLo();
    double w = (fi->right - fi->left) / P;
    // Width limit in font pixels: glyphs three or more pixels wide may reach m.widest, narrower
    // ones their own width plus 1.5. The scale from this only ever shrinks.
    double limit = gw >= 3 ? std::max(gw, m.widest) : gw + 1.5;
    double scale = std::min(1.0, limit / w);
    // Face glyphs from 60% of the bitmap width up to it are widened to match, by at most 25%.
    // Example: gw 5 and w 4.2 give scale 1.19.
    if (gw >= 3 && w >= 0.6 * gw && w < gw) scale = std::min(1.25, gw / w);

    bool letter = u_isalpha(static_cast<UChar32>(a.ch)) != 0;
    bool capital = u_isupper(static_cast<UChar32>(a.ch)) != 0;
    double ratio = 1;
    // Lower-case letters and accented capitals with ink above the baseline are stretched so their
    // top meets the bitmap ink top, with the ratio kept between 0.7 and 1.05.
    if (letter && (!capital || a.accentedCapital) && fi->top < 0) {
        ratio = std::clamp((m.baseline - g.inkTop()) * P / -fi->top, 0.7, 1.05);
        // For accented capitals the ratio is raised toward the value that fits the face ascender
        // into baseline + 2 font pixels, capped at 6/7.
        if (a.accentedCapital && setup.ascender > 0)
            ratio = std::max(ratio, std::min(6.0 / 7.0, (m.baseline + 2) * P / setup.ascender));
    }
    double squeeze = 1;
    // Descenders deeper than m.descender are compressed. A face bottom of 1.2 font pixels in the
    // small font (0.6) gives squeeze 0.5.
    if (fi->bottom > m.descender * P) squeeze = m.descender * P / fi->bottom;

    double baseline = (2 + m.baseline) * P;
    double centre = (2 + (g.inkLo() + g.inkHi()) / 2.0) * P;
    double faceCentre = (fi->left + fi->right) / 2;
    // Rows above the rounded baseline are drawn with ratio and rows below it with squeeze, so the
    // two halves meet at one row.
    int cut = static_cast<int>(std::lround(baseline));
    auto drawAt = [&](double sx, double offset) {
        // Puts the scaled face ink centre on the bitmap ink centre, which is offset by the two
        // font pixel margin.
        double x = centre - faceCentre * sx + offset;
        face.draw(a.ch, setup.size, x, baseline, sx, ratio, 0, cut, cov, T, T);
        face.draw(a.ch, setup.size, x, baseline, sx, squeeze, cut, T, cov, T, T);
    };
    double ink = w * P;
    if (scale < 0.9 && ink > setup.stem && setup.stem > 0) {
        // Narrowing by drawing a thinner copy across a spread keeps the strokes' weight.
        double s2 = std::max(0.25, (scale * ink - setup.stem) / (ink - setup.stem));
        double spread = setup.stem * (1 - s2);
        int copies = std::max(2, static_cast<int>(std::ceil(spread / 2)) + 1);
        for (int k = 0; k < copies; ++k) drawAt(s2, -spread / 2 + spread * k / (copies - 1));
    } else {
        drawAt(scale, 0);
    }
    if (kCapitalI.find(a.ch) != std::u32string_view::npos && setup.stem > 0) {
        int barRow = g.inkTop();
        int lo = g.size, hi = 0;
        for (int x = 0; x < g.size; ++x)
            if (g.at(x, barRow)) {
                lo = std::min(lo, x);
                hi = x + 1;
            }
        if (hi > lo) {
            double x0 = (2 + lo) * P, x1 = (2 + hi) * P;
            double top = baseline + fi->top * ratio, bottom = baseline + fi->bottom * squeeze;
            fillRect(cov, x0, top, x1, top + setup.stem);
            fillRect(cov, x0, bottom - setup.stem, x1, bottom);
        }
    }
}

}  // namespace

std::vector<AtlasGlyph> atlasGlyphList(const BitmapFont& small, const BitmapFont& big) {
    std::vector<AtlasGlyph> out;
    addList(small, out);
    addList(big, out);
    return out;
}

GlyphAtlas buildGlyphAtlas(const std::vector<AtlasGlyph>& glyphs, AtlasTypeface& face) {
    constexpr int T = GlyphAtlas::kTile;
    GlyphAtlas atlas;
    atlas.w = GlyphAtlas::kWidth;
    // Rounds the tile count up to whole rows: 33 tiles give 3 rows, or 432 pixels.
    atlas.h = T * static_cast<int>((glyphs.size() + GlyphAtlas::kTilesPerRow - 1) / GlyphAtlas::kTilesPerRow);
    atlas.pixels.assign(static_cast<size_t>(atlas.w) * atlas.h, 0);
    // One setup per font, made on first use. setWeight is still called for every tile because the
    // two fonts' weights differ.
    std::optional<FaceSetup> setups[2];
    std::vector<float> cov(static_cast<size_t>(T) * T);
    for (size_t t = 0; t < glyphs.size(); ++t) {
        const auto& a = glyphs[t];
        bool big = a.font == FontId::BIG;
        const FontMetrics& m = big ? kBigMetrics : kSmallMetrics;
        // cov is shared across tiles, so it must be cleared each time.
        std::fill(cov.begin(), cov.end(), 0.0f);
        if (a.kind == AtlasGlyph::CHARACTER) {
            auto& setup = setups[big ? 1 : 0];
            if (!setup) setup = setUp(face, m);
            face.setWeight(m.weight);
            drawCharacter(a, face, *setup, m, cov);
        } else {
            fillInsetSquare(cov, BitmapFont::sizeOf(a.font));
        }
        auto field = signedDistanceField(cov, T, T);
        // Tiles fill the rows left to right in list order, so tile 17 sits at (144, 144).
        int tx = static_cast<int>(t % GlyphAtlas::kTilesPerRow) * T;
        int ty = static_cast<int>(t / GlyphAtlas::kTilesPerRow) * T;
        for (int y = 0; y < T; ++y)
            std::copy_n(field.begin() + static_cast<long>(y) * T, T,
                        atlas.pixels.begin() + static_cast<long>(ty + y) * atlas.w + tx);
        atlas.tiles[a.key] = {tx, ty};
        if (a.kind == AtlasGlyph::HALFTONE) atlas.halftone.insert(a.key);
    }
    return atlas;
}

GlyphAtlasBuilder::~GlyphAtlasBuilder() {
    // Joining keeps the worker from outliving the members it writes through this.
    if (worker_.joinable()) worker_.join();
}

void GlyphAtlasBuilder::start(std::optional<std::vector<uint8_t>> file, const BitmapFont& small,
                              const BitmapFont& big) {
    // Only the first call acts, and any later call is ignored.
    if (state_ != State::IDLE) return;
    if (!file) {
        state_ = State::NONE;
        return;
    }
    file_ = std::move(*file);
    // The worker gets its own copies: the fonts' caches are the game thread's.
    BitmapFont smallCopy(FontId::SMALL, small.glyphs()), bigCopy(FontId::BIG, big.glyphs());
    glyphs_ = atlasGlyphList(smallCopy, bigCopy);
    state_ = State::BUILDING;
    try {
        worker_ = std::thread([this] {
            std::shared_ptr<const GlyphAtlas> result;
            bool failed = false;
            try {
                result = buildNow();
            } catch (...) {
                failed = true;
            }
            // The results are stored under the mutex before done_ is set, and poll reads them only
            // after it sees done_.
            std::lock_guard lock(mutex_);
            result_ = std::move(result);
            failed_ = failed;
            done_ = true;
        });
    } catch (const std::system_error&) {
        failed_ = true;
        done_ = true;
    }
}

std::shared_ptr<const GlyphAtlas> GlyphAtlasBuilder::buildNow() {
    auto face = loader_(file_);
    if (!face) return nullptr;
    return std::make_shared<const GlyphAtlas>(buildGlyphAtlas(glyphs_, *face));
}

GlyphAtlasBuilder::State GlyphAtlasBuilder::poll() {
    // Returns at once without blocking until the worker has set done_.
    if (state_ != State::BUILDING || !done_) return state_;
    // Joins before reading so the worker has left its lambda.
    if (worker_.joinable()) worker_.join();
    bool failed;
    {
        std::lock_guard lock(mutex_);
        atlas_ = std::move(result_);
        failed = failed_;
    }
    // The retry runs synchronously here, and any exception in it leaves no atlas.
    if (failed) {
        try {
            atlas_ = buildNow();
        } catch (...) {
            atlas_ = nullptr;
        }
    }
    // From here the state stays READY or NONE, and later calls return it immediately.
    state_ = atlas_ ? State::READY : State::NONE;
    return state_;
}

}  // namespace kst
