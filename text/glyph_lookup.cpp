// Glyph look-up: a character takes its font glyph, or a glyph composed from the
// font's own letters and accents, or one of a few drawn shapes.
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/numbers.h"
#include "text/bitmap_font.h"
#include "text/cp437.h"

namespace kst {

namespace {

// ACCENT_COUNT sizes kAccents, and each accent indexes it.
enum Accent { GRAVE, ACUTE, CIRCUMFLEX, TILDE, DIAERESIS, CARON, ACCENT_COUNT };

// Column offsets from the letter's centre for rows 0 and 1; 99 ends a list.
struct AccentRows {
    std::array<int, 3> bigRow0, bigRow1, smallRow0, smallRow1;
};
// E fills the unused slots of the fixed-size offset rows.
constexpr int E = 99;
constexpr std::array<AccentRows, ACCENT_COUNT> kAccents = {{
    {{0, E, E}, {1, E, E}, {-1, E, E}, {E, E, E}},    // grave
    {{2, E, E}, {1, E, E}, {1, E, E}, {E, E, E}},     // acute
    {{0, E, E}, {-1, 1, E}, {0, E, E}, {-1, 1, E}},   // circumflex
    {{-1, 0, 2}, {-2, 0, 1}, {-1, 0, 1}, {E, E, E}},  // tilde
    {{-1, 2, E}, {E, E, E}, {-1, 1, E}, {E, E, E}},   // diaeresis
    {{-1, 1, E}, {0, E, E}, {-1, 1, E}, {0, E, E}},   // caron
}};

// Maps the combining mark of a decomposition to an accent. -1 makes lookupUncached return null.
constexpr int accentOf(char32_t mark) {
    switch (mark) {
        case 0x300:
            return GRAVE;
        case 0x301:
            return ACUTE;
        case 0x302:
            return CIRCUMFLEX;
        case 0x303:
            return TILDE;
        case 0x308:
            return DIAERESIS;
        case 0x30C:
            return CARON;
        default:
            return -1;
    }
}

// Drawn shapes: rows from the top, '#' ink.
constexpr std::array<std::string_view, 6> kSmallGuillemetLeft = {"......", ".#.#..", "#.#...",
                                                                 ".#.#..", "......", "......"};
constexpr std::array<std::string_view, 8> kBigGuillemetLeft = {
    "........", "..#..#..", ".#..#...", "#..#....", ".#..#...", "..#..#..", "........", "........"};

// Reads an s by s glyph from s text rows, each at least s characters long. Mirroring maps x to s -
// 2 - x, so ink in columns 0 to 3 of a 6-wide shape lands in columns 1 to 4.
Glyph fromRows(std::span<const std::string_view> rows, bool mirror) {
    int s = static_cast<int>(rows.size());
    Glyph g(s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            if (rows[y][x] == '#') g.set(mirror ? s - 2 - x : x, y);
    return g;
}

// Draws an n by n outline without its corners at column 1, row 0. n = 3 gives a four-pixel
// diamond, and n = 4 gives an eight-pixel rounded square.
Glyph ring(int s) {
    Glyph g(s);
    int n = s == 8 ? 4 : 3;  // one column in from the left, from the top row
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool edge = y == 0 || x == 0 || y == n - 1 || x == n - 1;
            bool corner = (y == 0 || y == n - 1) && (x == 0 || x == n - 1);
            if (edge && !corner) g.set(1 + x, y);
        }
    return g;
}

// Adds one pixel per row on the diagonal from bottom-left to top-right of the ink box. With ink in
// columns 1 to 5, the bottom row gets column 1 and the top row column 5. A one-row box gets column
// hi - 1.
Glyph slashed(const Glyph& o) {
    Glyph g = o;
    int lo = o.inkLo(), hi = o.inkHi(), top = o.inkTop(), bottom = o.inkBottom();
    int rows = bottom - top;
    for (int y = top; y < bottom; ++y) {
        double t = rows <= 1 ? 1.0 : static_cast<double>(bottom - 1 - y) / (rows - 1);
        g.set(static_cast<int>(num::roundHalfUp(lo + t * (hi - 1 - lo))), y);
    }
    return g;
}

// Rotates the ink half a turn within its own bounding box, so it stays in the same place in the
// cell.
Glyph turned(const Glyph& src) {
    Glyph g(src.size);
    int lo = src.inkLo(), hi = src.inkHi(), top = src.inkTop(), bottom = src.inkBottom();
    for (int y = top; y < bottom; ++y)
        for (int x = lo; x < hi; ++x)
            if (src.at(x, y)) g.set(lo + hi - 1 - x, top + bottom - 1 - y);
    return g;
}

// Removes `count` rows of [first, last] by merging duplicate neighbours nearest the middle.
std::vector<std::vector<uint8_t>> shrinkRows(const Glyph& g, int first, int last, int count) {
    std::vector<std::vector<uint8_t>> rows;
    std::vector<int> origin;
    for (int y = first; y <= last; ++y) {
        rows.emplace_back(g.px.begin() + y * g.size, g.px.begin() + (y + 1) * g.size);
        origin.push_back(y);
    }
    double middle = (first + last) / 2.0;
    for (int n = 0; n < count; ++n) {
        int best = -1;
        double bestDistance = 0;
        // Only identical neighbours may merge. The pair whose first row lies nearest the middle
        // wins, and ties go to the earlier pair.
        for (size_t k = 0; k + 1 < rows.size(); ++k) {
            if (rows[k] != rows[k + 1]) continue;
            double d = std::abs(origin[k] - middle);
            if (best < 0 || d < bestDistance) {
                best = static_cast<int>(k);
                bestDistance = d;
            }
        }
        // When no neighbours match, the second remaining row is removed instead.
        if (best < 0) best = 1;
        rows.erase(rows.begin() + best);
        origin.erase(origin.begin() + best);
    }
    return rows;
}

}  // namespace

// Frees rows 0 and 1 for the accent. Capitals and all small-font letters are shrunk into rows from
// 2 down: big rows 0 to 6 lose two rows and fill rows 2 to 6, and small rows 1 to 5 lose one and
// fill rows 2 to 5. Big lower-case letters keep their rows from 2 on as they are.
static std::optional<Glyph> composeAccented(const BitmapFont& font, char32_t base, int accent) {
    int s = font.size();
    const Glyph& src = font.glyphs()[base - 32];
    bool capital = base >= U'A' && base <= U'Z';
    Glyph g(s);
    if (capital || font.small()) {
        int first = font.small() ? 1 : 0, last = font.small() ? 5 : 6, count = font.small() ? 1 : 2;
        auto rows = shrinkRows(src, first, last, count);
        for (size_t k = 0; k < rows.size(); ++k)
            for (int x = 0; x < s; ++x) g.set(x, 2 + static_cast<int>(k), rows[k][x]);
        for (int y = last + 1; y < s; ++y)
            for (int x = 0; x < s; ++x) g.set(x, y, src.at(x, y));
    } else {
        // A big lower-case letter with ink in rows 0 or 1 cannot take an accent, except i and j.
        // Their dots drop out because only rows from 2 are copied.
        if ((src.rowHasInk(0) || src.rowHasInk(1)) && base != U'i' && base != U'j') return std::nullopt;
        for (int y = 2; y < s; ++y)
            for (int x = 0; x < s; ++x) g.set(x, y, src.at(x, y));
    }
    // Accent offsets count from the ink centre, rounded down: ink in columns 1 to 5 gives c = 3.
    int c = static_cast<int>(std::floor((g.inkLo() + g.inkHi() - 1) / 2.0));
    const auto& a = kAccents[accent];
    const auto& row0 = font.small() ? a.smallRow0 : a.bigRow0;
    const auto& row1 = font.small() ? a.smallRow1 : a.bigRow1;
    for (int d : row0)
        if (d != E) g.set(c + d, 0);
    for (int d : row1)
        if (d != E) g.set(c + d, 1);
    return g;
}

const Glyph* BitmapFont::lookupUncached(char32_t c) const {
    // Printable ASCII maps straight to the font's own glyph.
    if (c >= 32 && c < 128) return &glyphs_[c - 32];
    // The small font has no lower case, so a lower-case letter with a single upper-case mapping is
    // looked up as that capital. ß, which upper-cases to two letters, falls through.
    if (small() && u_islower(static_cast<UChar32>(c))) {
        icu::UnicodeString upper(static_cast<UChar32>(c));
        upper.toUpper(icu::Locale::getRoot());
        if (upper.countChar32() == 1) {
            char32_t u = static_cast<char32_t>(upper.char32At(0));
            if (u != c) return lookup(u);
        }
    }
    auto code = unicodeToCp437(c);
    // Letters at code page bytes 128 and above use their font glyph when it has ink. In the big
    // font, the letters in kComposedInBig are composed instead.
    if (code && *code >= 128 && u_isalpha(static_cast<UChar32>(c))) {
        static constexpr std::u32string_view kComposedInBig = U"áíóúñÑù";
        bool composedInstead = !small() && kComposedInBig.find(c) != std::u32string_view::npos;
        // A blank glyph means the font lacks the letter: compose it instead.
        const Glyph& g = glyphs_[*code - 32];
        if (!composedInstead && g.hasInk()) return &g;
    }
    switch (c) {
        case U'Ø':
            return keep(c, slashed(glyphs_[U'O' - 32]));
        case U'ø':
            return keep(c, slashed(glyphs_[(small() ? U'O' : U'o') - 32]));
        case U'¡':
            return keep(c, turned(glyphs_[U'!' - 32]));
        case U'¿':
            return keep(c, turned(glyphs_[U'?' - 32]));
        case U'«':
        case U'»': {
            bool mirror = c == U'»';
            if (small()) return keep(c, fromRows(kSmallGuillemetLeft, mirror));
            return keep(c, fromRows(kBigGuillemetLeft, mirror));
        }
        case U'°':
            return keep(c, ring(size_));
        default:
            break;
    }
    // Any other character is decomposed canonically. Only an ASCII letter followed by one of the
    // six supported marks is composed, so é becomes e plus acute.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return nullptr;
    icu::UnicodeString decomposed = nfd->normalize(icu::UnicodeString(static_cast<UChar32>(c)), status);
    if (U_FAILURE(status) || decomposed.countChar32() != 2) return nullptr;
    char32_t base = static_cast<char32_t>(decomposed.char32At(0));
    // moveIndex32 steps over the first code point even when it takes two code units.
    int accent = accentOf(static_cast<char32_t>(decomposed.char32At(decomposed.moveIndex32(0, 1))));
    bool latin = (base >= U'A' && base <= U'Z') || (base >= U'a' && base <= U'z');
    if (!latin || accent < 0) return nullptr;
    auto g = composeAccented(*this, base, accent);
    if (!g) return nullptr;
    return keep(c, std::move(*g));
}

}  // namespace kst
