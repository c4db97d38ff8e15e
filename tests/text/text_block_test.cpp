/*
 * Tests TextBlock layout with the fixture fonts, 6-pixel cells for the small font and 8 for the
 * big one. The cases cover word wrapping under each language's break rules, row placement with
 * margins, spacing and alignment, and bidirectional ordering with mirrored brackets. Further cases
 * cover substituted and CJK characters, vertical columns, script runs drawn by a rasteriser and
 * sized to the font rows, and shadows being drawn before glyphs. Setters called after construction
 * show up in the next query, so one block is often re-read under several settings.
 */
#include <gtest/gtest.h>

#include "tests/text/text_fixtures.h"
#include "text/text_block.h"
#include "text/text_context.h"

using namespace kst;
using namespace kst::testing;

namespace {

// Gives the text of each laid-out line, one string per row.
std::vector<std::string> rowTexts(TextBlock& b) {
    std::vector<std::string> out;
    for (auto& line : b.lines()) out.push_back(line.str());
    return out;
}

// The index counts characters, not bytes: in the Arabic label, index 6 is the digit 1.
int xOf(TextBlock& b, size_t index) {
    return b.glyphPos(index).first;
}

// Script runs whose ink is 0.7 of the size above the baseline and 0.1 below,
// advance half the size per character.
class FakeRasteriser : public TextRasteriser {
  public:
    // Every text passed to measure, kept in call order.
    std::vector<std::u32string> measured;
    std::string typeface(std::span<const std::string_view> preferences) override {
        return std::string(preferences.front());
    }
    std::optional<RunMeasure> measure(const std::string&, std::u32string_view text, double size,
                                      bool) override {
        measured.emplace_back(text);
        double adv = size * 0.5 * static_cast<double>(text.size());
        // For size 10 and two characters, the advance is 10 and the ink reaches 7 above the
        // baseline and 1 below it.
        return RunMeasure{adv, 0, -0.7 * size, adv, 0.1 * size, true};
    }
    std::vector<uint8_t> draw(const std::string&, std::u32string_view text, double size, bool, double x,
                              double baseline, int w, int h) override {
        std::vector<uint8_t> cov(static_cast<size_t>(w) * h, 0);
        double adv = size * 0.5 * static_cast<double>(text.size());
        // Sets 255 on every pixel whose corner lies inside the measured ink box, which makes a
        // solid block.
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx)
                if (xx >= x && xx < x + adv && yy >= baseline - 0.7 * size && yy < baseline + 0.1 * size)
                    cov[static_cast<size_t>(yy) * w + xx] = 255;
        return cov;
    }
};

}  // namespace

TEST(TextLayout, LatinWrapsAtSpacesAndPlacesRows) {
    auto ctx = makeContext();
    TextBlock b(*ctx, FontId::SMALL, 40, 100, "HELLO WORLD FOO");
    EXPECT_EQ(rowTexts(b), (std::vector<std::string>{"HELLO", "WORLD", "FOO"}));
    ASSERT_EQ(b.rowRanges().size(), 3u);
    EXPECT_EQ(b.rowRanges()[0].width, 30);
    // The space at index 5 ends the first row, so index 6, the W, starts row two at y 6.
    EXPECT_EQ(b.glyphPos(6), (std::pair{0, 6}));
    EXPECT_EQ(b.glyphPos(12), (std::pair{0, 12}));
    EXPECT_EQ(b.width(), 30);
    EXPECT_EQ(b.height(), 18);

    b.setLineSpacing(2);
    // The arguments are left, right, top and bottom. Row three then starts at y 4 + 2 * (6 + 2) =
    // 20.
    b.setMargin(3, 0, 4, 5);
    EXPECT_EQ(b.glyphPos(12), (std::pair{3, 4 + 16}));
    EXPECT_EQ(b.height(), 4 + 6 * 3 + 2 * 2 + 5);

    b.setHAlign(HAlign::CENTER);
    // Centring works in the 37 pixels to the right of the left margin; FOO is 18 wide, so x = 3 +
    // 9.
    EXPECT_EQ(xOf(b, 12), 3 + (37 - 18) / 2);
    b.setHAlign(HAlign::RIGHT);
    EXPECT_EQ(xOf(b, 12), 3 + 37 - 18);
}

TEST(TextLayout, LineBreakCases) {
    struct Case {
        const char* name;
        const char* lang;
        std::string text;
        int w;
        std::vector<std::string> rows;
        bool wrap = true;
    };
    // Small glyphs ink only their first four of six columns, so in ABCDEFG the seventh glyph's ink
    // ends at 40: it fits a width of 40 but not 39. A width of 4 is narrower than any glyph.
    const std::vector<Case> cases = {
        {"overflow by the last glyph's blank columns stays", "en", "ABCDEFG", 40, {"ABCDEFG"}},
        {"one more pixel breaks before the glyph", "en", "ABCDEFG", 39, {"ABCDEF", "G"}},
        {"hyphen is a break", "en", "AB-CDEF", 30, {"AB-", "CDEF"}},
        {"newline ends a row", "en", "AB\nCD", 100, {"AB", "CD"}},
        {"blank line kept", "en", "AB\n\nCD", 100, {"AB", "", "CD"}},
        {"no wrap cuts at the overflowing glyph", "en", "AB CDEF", 30, {"AB CD", "EF"}, false},
        {"English breaks before a question mark", "en", "AB CD ?", 38, {"AB CD", "?"}},
        {"French glues the space before it", "fr", "AB CD ?", 38, {"AB", "CD ?"}},
        {"French glues after an opening guillemet", "fr", "AB « CD", 36, {"AB", "« CD"}},
        {"Japanese never before 。", "ja", "ははははは。はは", 30, {"はははは", "は。はは"}},
        {"Japanese never after 「", "ja", "はは「は", 18, {"はは", "「は"}},
        {"Japanese never before a small kana", "ja", "ははっは", 12, {"は", "はっ", "は"}},
        {"soft hyphen shows a hyphen", "en", "ABC\u00ADDEF", 30, {"ABC-", "DEF"}},
        {"a glyph too wide for the line stops the layout", "en", "ABC", 4, {}},
    };
    for (auto& c : cases) {
        // Each case gets a fresh context that serves empty French and Japanese language files, for
        // the cases that switch language.
        auto ctx = makeContext({{"lang/ui/fr.json", "{}"}, {"lang/ui/ja.json", "{}"}});
        ctx->language().setLanguage(c.lang);
        TextBlock b(*ctx, FontId::SMALL, c.w, 100, c.text);
        b.setWordWrap(c.wrap);
        EXPECT_EQ(rowTexts(b), c.rows) << c.name;
    }
}

TEST(TextLayout, SoftHyphenGlyphIsDrawnAfterTheRow) {
    auto ctx = makeContext();
    TextBlock b(*ctx, FontId::SMALL, 30, 100, "ABC\u00ADDEF");
    ASSERT_EQ(b.rows(), 2);
    EXPECT_EQ(b.rowRanges()[0].width, 24);
    const auto& glyphs = b.glyphs();
    ASSERT_EQ(glyphs.size(), 7u);
    // Glyph 13 is code 45, '-', because the font's glyphs start at code 32.
    auto hyphen = ctx->font(FontId::SMALL)->surface(&ctx->font(FontId::SMALL)->glyphs()[13]);
    EXPECT_EQ(glyphs[3].surf, hyphen);
    // The hyphen sits right after ABC, at 3 * 6.
    EXPECT_EQ(glyphs[3].x, 18);
}

TEST(TextLayout, RowsStopAtTheBoxHeight) {
    auto ctx = makeContext();
    TextBlock b(*ctx, FontId::SMALL, 6, 13, "ABCDE");
    // 6 + 6 = 12 fits, the third row crosses 13 and is still added, the fourth is not.
    EXPECT_EQ(b.rows(), 3);
}

TEST(TextLayout, ArabicLabelIsRightAlignedWithDigitsInOrder) {
    auto ctx = makeContext({{"lang/ui/ar.json", "{}"}});
    TextBlock b(*ctx, FontId::SMALL, 100, 20, "مرحبا 123");
    EXPECT_TRUE(b.paragraphRtl());
    // No rasteriser: the Arabic run is blank, round(5 x 0.75 x 6) = 23 wide.
    ASSERT_EQ(b.items().size(), 5u);
    EXPECT_EQ(b.items()[0].w, 23);
    EXPECT_EQ(b.items()[0].dir, 'r');
    EXPECT_EQ(b.rowRanges()[0].width, 47);
    // Right alignment puts the 47-pixel row at 100 - 47 = 53, and the digits keep left-to-right
    // order from there.
    EXPECT_EQ(xOf(b, 6), 53);  // 1
    EXPECT_EQ(xOf(b, 7), 59);  // 2
    EXPECT_EQ(xOf(b, 8), 65);  // 3
    EXPECT_EQ(xOf(b, 5), 71);  // the space takes the paragraph's direction
    EXPECT_EQ(xOf(b, 0), 77);  // the word, rightmost

    // Unbounded, the left alignment stays.
    TextBlock wide(*ctx, FontId::SMALL, TextBlock::kUnbounded, 20, "مرحبا 123");
    // With no width to align against, the row starts at 0.
    EXPECT_EQ(xOf(wide, 6), 0);
}

TEST(TextLayout, RightToLeftRunInsideLatinIsReversed) {
    auto ctx = makeContext();
    TextBlock b(*ctx, FontId::SMALL, 200, 20, "AB مر عا CD");
    EXPECT_FALSE(b.paragraphRtl());
    // A B ' ' [مر 9] ' ' [عا 9] ' ' C D: the r run (مر ' ' عا) is reversed.
    EXPECT_EQ(xOf(b, 0), 0);
    EXPECT_EQ(xOf(b, 6), 18);  // عا first
    EXPECT_EQ(xOf(b, 5), 27);  // the space between them
    EXPECT_EQ(xOf(b, 3), 33);  // مر last
    // After the reversed run, the space at 42 and C at 48 are back in order.
    EXPECT_EQ(xOf(b, 9), 48);  // C
    TextBlock forced(*ctx, FontId::SMALL, TextBlock::kUnbounded, 20, "AB");
    // setRtl forces the paragraph direction even for Latin text.
    forced.setRtl(true);
    EXPECT_TRUE(forced.paragraphRtl());
}

TEST(TextLayout, BracketsAreMirroredInRightToLeftRuns) {
    auto ctx = makeContext();
    // A closing bracket before the end would join the run; the A keeps it apart.
    TextBlock b(*ctx, FontId::SMALL, TextBlock::kUnbounded, 20, "(مرحبا)A");
    ASSERT_TRUE(b.paragraphRtl());
    const BitmapFont& f = *ctx->font(FontId::SMALL);
    const auto& g = b.glyphs();
    ASSERT_EQ(g.size(), 3u);  // the blank run draws nothing
    // Read left to right: A, then the closing bracket drawn as '(', the blank word, and the
    // opening bracket drawn as ')'.
    EXPECT_EQ(g[0].surf, f.surface(f.lookup(U'A')));
    EXPECT_EQ(g[1].x, 6);
    EXPECT_EQ(g[1].surf, f.surface(f.lookup(U'(')));
    EXPECT_EQ(g[2].surf, f.surface(f.lookup(U')')));
}

TEST(TextLayout, SubstitutedCharactersAreOneItem) {
    auto ctx = makeContext();
    TextBlock b(*ctx, FontId::BIG, TextBlock::kUnbounded, 20, "A…\u00A0B");
    ASSERT_EQ(b.items().size(), 4u);
    // The ellipsis is drawn as three pieces, 3 * 8 = 24 wide, yet it breaks as one item.
    EXPECT_EQ(b.items()[1].w, 24);
    EXPECT_EQ(b.items()[1].pieces.size(), 3u);
    EXPECT_EQ(b.items()[2].kind, BreakKind::SPACE);
    // The total is 8 + 24 + 8 + 8.
    EXPECT_EQ(b.width(), 48);
}

TEST(TextLayout, VerticalTextStacksDownward) {
    auto ctx = makeContext();
    TextBlock b(*ctx, FontId::SMALL, 100, 14, "ABCD");
    b.setDirection(TextDirection::VERTICAL);
    // Line length 14: two glyphs per column, columns left to right.
    EXPECT_EQ(b.rows(), 2);
    // Glyphs step down by 6 within a column, and the third glyph starts the next column 6 to the
    // right.
    EXPECT_EQ(b.glyphPos(1), (std::pair{0, 6}));
    EXPECT_EQ(b.glyphPos(2), (std::pair{6, 0}));
    EXPECT_EQ(b.width(), 12);
    EXPECT_EQ(b.height(), 12);
}

TEST(TextLayout, CjkCellsAreOneFontWidth) {
    auto ctx = makeContext();
    TextBlock b(*ctx, FontId::BIG, TextBlock::kUnbounded, 20, "日本A");
    ASSERT_EQ(b.items().size(), 3u);
    EXPECT_EQ(b.items()[0].w, 8);
    // A CJK character takes one big-font cell of 8 and is flagged hires.
    EXPECT_TRUE(b.items()[0].hires);
    // A break is allowed before each CJK character and before the letter that follows one.
    EXPECT_TRUE(b.items()[1].breakBefore);
    EXPECT_TRUE(b.items()[2].breakBefore);  // a letter after CJK
    EXPECT_EQ(b.width(), 24);
}

TEST(TextLayout, ScriptRunsAreSizedToTheFontRows) {
    auto fake = std::make_shared<FakeRasteriser>();
    // The context is built directly here so the rasteriser can be passed in; makeContext gives
    // none.
    TextContext ctx(mapFetch({}), fake);
    ctx.setFonts(BitmapFont::read(smallFontFile(), FontId::SMALL),
                 BitmapFont::read(bigFontFile(), FontId::BIG));
    auto run = ctx.scriptRuns().run(U"жж", Script::CYRILLIC, FontId::SMALL, 0);
    // Reference ink 80 of 100: size 6.25, baseline 5.375; the run is drawn in capitals.
    EXPECT_EQ(fake->measured.back(), U"ЖЖ");
    EXPECT_EQ(run->advance, 6);
    EXPECT_EQ(run->w, 7);
    EXPECT_EQ(run->h, 6);
    EXPECT_EQ(run->dy, 0);
    ASSERT_TRUE(run->surf);
    // The surface is four times as wide as its renderW, 28 against 7.
    EXPECT_EQ(run->surf->w, 28);
    EXPECT_EQ(run->surf->renderW, 7);
    EXPECT_EQ(run->surf->getPixel(2, 10), 1);
    EXPECT_EQ(run->surf->getPixel(2, 2), 0);
    // Asking again with the same text, script, font and last argument returns the same run.
    EXPECT_EQ(ctx.scriptRuns().run(U"жж", Script::CYRILLIC, FontId::SMALL, 0), run);

    // Arabic reaches half a row above and one below: two rows get extra leading.
    TextBlock b(ctx, FontId::SMALL, 30, TextBlock::kUnbounded, "لكي لكي");
    ASSERT_EQ(b.rows(), 2);
    // One pixel of extra room above and below the first row.
    EXPECT_EQ(b.rowRanges()[0].above, 1);
    EXPECT_EQ(b.rowRanges()[0].below, 1);
    EXPECT_EQ(b.lead(), 2);
    b.setBox(30, 13);  // only one free pixel between the rows
    EXPECT_EQ(b.lead(), 1);
}

namespace {

struct Recorder : GlyphSink {
    struct Call {
        int x, y, color;
    };
    std::vector<Call> calls;
    void drawGlyph(const Surface&, int x, int y, int, int, int color, int) override {
        calls.push_back({x, y, color});
    }
};

}  // namespace

TEST(TextLayout, DrawPutsShadowsFirst) {
    auto ctx = makeContext();
    TextBlock b(*ctx, FontId::SMALL, TextBlock::kUnbounded, 20, "A");
    b.setShadow(10 | 16);
    Recorder r;
    b.draw(r, 10, 20, 0);
    EXPECT_TRUE(r.calls.empty());
    b.draw(r, 10, 20);
    // Shadow flags 10 | 16 give two shadow draws in colour 192, the first at x 11 and the second
    // at y 21, and then the glyph itself at x 10 in colour 253.
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0].x, 11);
    EXPECT_EQ(r.calls[0].color, 192);
    EXPECT_EQ(r.calls[1].y, 21);
    EXPECT_EQ(r.calls[2].x, 10);
    EXPECT_EQ(r.calls[2].color, 253);
}

TEST(TextLayout, OneLineFitNeverAlignsLeftOfTheBox) {
    auto ctx = makeContext();
    // The row is 42 wide in a 40-pixel box. Centring would start it at -1 and right alignment at
    // -2, so it is held at 0.
    TextBlock b(*ctx, FontId::SMALL, 40, 10, "ABCDEFG");
    b.setHAlign(HAlign::CENTER);
    EXPECT_EQ(b.rows(), 1);
    EXPECT_EQ(xOf(b, 0), 0);
    b.setHAlign(HAlign::RIGHT);
    EXPECT_EQ(xOf(b, 0), 0);
}

TEST(TextLayout, LinesKeepStyleAndSpacing) {
    auto ctx = makeContext();
    TextBlock b(*ctx, FontId::SMALL, 40, 100, "HELLO WORLD");
    b.setColor(7);
    b.setLineSpacing(3);
    b.setMargin(2, 2, 1, 4);
    auto lines = b.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].color(), 7);
    // Between lines the bottom margin is the line spacing; only the last line gets the block's own
    // bottom margin of 4.
    EXPECT_EQ(lines[0].margin().bottom, 3);
    EXPECT_EQ(lines[1].margin().bottom, 4);
    // The top margin of 1, one 6-pixel row, then the spacing of 3.
    EXPECT_EQ(lines[0].height(), 1 + 6 + 3);
    EXPECT_EQ(lines[1].rows(), 1);
}
