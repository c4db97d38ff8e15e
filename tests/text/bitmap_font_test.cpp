/*
 * Checks the bitmap fonts: reading a font file and writing it back byte for byte, how the bits of
 * a row map to pixels, the CP437 conversions, and glyph lookup. A lookup gives the font's own
 * glyph, a glyph built with an accent mark, or no glyph at all. The fonts come from the text
 * fixtures' makeContext. rowsOf turns a glyph into strings of '#' and '.', so the expected shapes
 * can be read as pictures.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "tests/text/text_fixtures.h"
#include "text/bitmap_font.h"
#include "text/cp437.h"

using namespace kst;
using namespace kst::testing;

namespace {

// The context is built on the first call and kept in a function-local static. Every test here
// therefore looks up glyphs in the same two font objects, along with any glyphs those fonts have
// already generated and cached.
const BitmapFont& font(FontId id) {
    static auto ctx = makeContext();
    return *ctx->font(id);
}

// A null lookup becomes an empty vector, which GlyphCase reads as no glyph.
std::vector<std::string> lookupRows(FontId id, char32_t c) {
    const Glyph* g = font(id).lookup(c);
    return g ? rowsOf(*g) : std::vector<std::string>{};
}

}  // namespace

TEST(TextFont, FileRoundTripAndBitOrder) {
    auto bytes = bigFontFile();
    // The big font stores 8 bytes per glyph, since 'A' sits at byte 33 * 8, so 1792 bytes hold 224
    // glyphs. The small font's 1344 bytes over the same 224 glyphs give 6 bytes, one per 6-pixel
    // row.
    ASSERT_EQ(bytes.size(), 1792u);
    // 'A' (glyph 33), row 0 "..##....": bit 7 is column 0.
    EXPECT_EQ(bytes[33 * 8], 0b00110000);
    auto f = BitmapFont::read(bytes, FontId::BIG);
    EXPECT_EQ(f.write(), bytes);
    EXPECT_EQ(smallFontFile().size(), 1344u);
    // A span cut to 1000 bytes is shorter than the 1792-byte font, so reading it throws Error
    // instead of giving a partial font.
    EXPECT_THROW(BitmapFont::read(std::span(bytes).first(1000), FontId::BIG), Error);
}

TEST(TextFont, HighBitsOfSmallRowsStayOutsideTheGlyph) {
    std::vector<uint8_t> bytes(1344, 0xFF);
    // Every byte is set to 0xFF, so each row arrives with its two unused high bits set as well.
    auto f = BitmapFont::read(bytes, FontId::SMALL);
    // Bits 6 and 7 have no column in a 6-pixel row; every pixel is still inside.
    EXPECT_EQ(f.glyphs()[0].px, std::vector<uint8_t>(36, 1));
    // Only the low six bits survive reading, so writing back gives 0x3F in every byte: the high
    // bits are dropped, not kept.
    EXPECT_EQ(f.write(), std::vector<uint8_t>(1344, 0x3F));
}

// The table is checked in both directions. A character with no CP437 code gives an empty optional
// rather than a substitute, and cp437ToUtf8 converts a whole byte string.
TEST(TextFont, Cp437Table) {
    EXPECT_EQ(cp437ToUnicode(0x82), U'é');
    EXPECT_EQ(cp437ToUnicode(0xE1), U'ß');
    EXPECT_EQ(cp437ToUnicode(0xFF), 0xA0u);
    EXPECT_EQ(unicodeToCp437(U'Ñ'), 0xA5);
    EXPECT_EQ(unicodeToCp437(U'A'), 'A');
    EXPECT_FALSE(unicodeToCp437(U'Ø').has_value());
    EXPECT_EQ(cp437ToUtf8("\x80\xAE"), "Ç«");
}

struct GlyphCase {
    const char* name;
    FontId font;
    char32_t c;
    std::vector<std::string> rows;  // empty: no glyph
};

// The cases cover each way a glyph can come about. There are the font's own glyphs, accented
// letters composed in either font, and small-font lower case that reuses the capital's shape, so é
// and É give the same rows. The rest are marks or characters that lead to no glyph, such as a Han
// character or a tab.
TEST(TextFont, GlyphRowsForCharacters) {
    const std::vector<GlyphCase> cases = {
        {"big É composed capital",
         FontId::BIG,
         U'É',
         {"....#...", "...#....", "######..", "#.......", "#####...", "#.......", "######..", "........"}},
        {"big ó composed small letter",
         FontId::BIG,
         U'ó',
         {"....#...", "...#....", ".####...", "#....#..", "#....#..", "#....#..", ".####...", "........"}},
        {"big é is the font's own",
         FontId::BIG,
         U'é',
         {"....#...", "...#....", ".####...", "#....#..", "######..", "#.......", ".####...", "........"}},
        {"big ï loses the dot",
         FontId::BIG,
         U'ï',
         {".#..#...", "........", ".##.....", "..#.....", "..#.....", "..#.....", ".###....", "........"}},
        {"big ǩ has an ascender", FontId::BIG, U'ǩ', {}},
        {"big Ø slashed",
         FontId::BIG,
         U'Ø',
         {".#####..", "#...##..", "#..#.#..", "#..#.#..", "#.#..#..", "##...#..", "#####...", "........"}},
        {"big ¿ turned",
         FontId::BIG,
         U'¿',
         {"...#....", "........", "...#....", ".##.....", "#.......", "#....#..", ".####...", "........"}},
        {"big Ȳ has no mark of the six", FontId::BIG, U'Ȳ', {}},
        {"small É composed",
         FontId::SMALL,
         U'É',
         {"..#...", "......", "####..", "###...", "#.....", "####.."}},
        {"small é as its capital",
         FontId::SMALL,
         U'é',
         {"..#...", "......", "####..", "###...", "#.....", "####.."}},
        {"small Ô", FontId::SMALL, U'Ô', {".#....", "#.#...", ".##...", "#..#..", "#..#..", ".##..."}},
        {"small ° ring", FontId::SMALL, U'°', {"..#...", ".#.#..", "..#...", "......", "......", "......"}},
        {"small ¡ turned", FontId::SMALL, U'¡', {"......", ".#....", "......", ".#....", ".#....", ".#...."}},
        {"big ° ring",
         FontId::BIG,
         U'°',
         {"..##....", ".#..#...", ".#..#...", "..##....", "........", "........", "........", "........"}},
        {"no glyph for a han character", FontId::BIG, U'国', {}},
        {"control character", FontId::SMALL, U'\t', {}},
    };
    for (auto& c : cases) EXPECT_EQ(lookupRows(c.font, c.c), c.rows) << c.name;
}

TEST(TextFont, GeneratedGlyphsAreCached) {
    // Ê is not a glyph of the font, so it is built on demand. The same pointer coming back on the
    // second lookup shows it was cached, and surface() likewise returns one shared surface for it.
    const Glyph* a = font(FontId::BIG).lookup(U'Ê');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(font(FontId::BIG).lookup(U'Ê'), a);
    auto s1 = font(FontId::BIG).surface(a);
    EXPECT_EQ(font(FontId::BIG).surface(a), s1);
    // Width 8 matches the big font's 8-pixel rows, and colour index 0 is the transparent one.
    EXPECT_EQ(s1->w, 8);
    EXPECT_EQ(s1->transparent, 0);
}

TEST(TextFont, GuillemetsAreChevrons) {
    auto left = lookupRows(FontId::BIG, U'«');
    auto right = lookupRows(FontId::BIG, U'»');
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    EXPECT_NE(left, right);
    // Row 3 is pinned for « only; » just has to exist and differ from it.
    EXPECT_EQ(left[3], "#..#....");
}
