#include <gtest/gtest.h>

#include "tests/text/text_fixtures.h"
#include "text/rich_text.h"

using namespace kst;
using namespace kst::testing;

namespace {

RichStyle helpStyle() {
    RichStyle s;
    s.font = FontId::BIG;
    s.width = 280;
    s.height = 170;
    s.color = 253;
    s.shadowColor = 254;
    s.spacing = 1;
    s.margin = 10;
    return s;
}

}  // namespace

TEST(TextRich, TagsSetThePiecesStyle) {
    auto pieces = parseRichPieces(
        "  \n{CENTER ON}{SIZE 8}{COLOR:YELLOW}TITLE\n{SIZE 6}{COLOR:DEFAULT}{CENTER OFF}Body {COLOR 300}text"
        "{COLOR 99999999999999999999}more{COLOR 17}{SHADOWS ON}x{SPACING 99999}{VMOVE 500}{WIDTH 3}y{WIDTH "
        "9999}"
        "{CENTER 5}{BOGUS}z{SIZE 8x}w{SIZE 80}v   {SIZE 6}   ",
        helpStyle());
    ASSERT_EQ(pieces.size(), 10u);
    EXPECT_EQ(pieces[0], (RichPiece{"TITLE\n", FontId::BIG, 248, 192, true, 0, 280, 0, 9}));
    EXPECT_EQ(pieces[1], (RichPiece{"Body ", FontId::SMALL, 253, 254, false, 0, 280, 0, 7}));
    EXPECT_EQ(pieces[2].color, 253);  // 300 is no palette index
    EXPECT_EQ(pieces[3].color, 253);  // nor is a number that overflows
    EXPECT_EQ(pieces[4].color, 17);
    EXPECT_EQ(pieces[4].shadow, 10);
    EXPECT_EQ(pieces[5].text, "y");
    EXPECT_EQ(pieces[5].pitch, kRichMaxSpacing);
    EXPECT_EQ(pieces[5].vmove, kRichMaxMove);
    EXPECT_EQ(pieces[5].width, kRichMinWidth);
    EXPECT_EQ(pieces[6].text, "z");
    EXPECT_EQ(pieces[6].vmove, 0);  // the move applies to one piece
    EXPECT_EQ(pieces[6].width, kRichMaxWidth);
    EXPECT_EQ(pieces[7].font, FontId::BIG);  // "{SIZE 8x}"
    EXPECT_EQ(pieces[8].text, "v   ");
    EXPECT_EQ(pieces[8].font, FontId::BIG);  // "{SIZE 80}" is not a size
    EXPECT_EQ(pieces[9].text, " ");          // white space alone is cut to one character
}

TEST(TextRich, UnclosedBraceEndsTheText) {
    auto pieces = parseRichPieces("AB{SIZE 6}CD{SIZE 8 and the rest", helpStyle());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].text, "CD");
}

TEST(TextRich, MarkupToBlocks) {
    auto ctx = makeContext();
    RichStyle style = helpStyle();
    style.width = 70;
    style.margin = 0;
    auto blocks = parseRichText(*ctx,
                                "{SIZE 8}TITLE\n{SIZE 6}AAA {COLOR:YELLOW}BBB CCC{COLOR:DEFAULT} DD\n"
                                "{VMOVE 4}Alone\nline",
                                style);
    // TITLE alone; the next three pieces share lines and wrap by words at 70 pixels:
    // "AAA BBB CCC" is 66 wide; " DD" goes to the next line; "Alone" starts after a newline.
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0].str(), "TITLE\n");
    EXPECT_EQ(blocks[0].font(), FontId::BIG);
    EXPECT_TRUE(blocks[0].docAdvance);
    EXPECT_EQ(blocks[0].height(), 8 + 1);  // bottom margin = spacing

    EXPECT_EQ(blocks[1].str(), "AAA ");
    EXPECT_EQ(blocks[1].docX, 0);
    EXPECT_FALSE(blocks[1].docAdvance);
    EXPECT_EQ(blocks[2].str(), "BBB CCC");
    EXPECT_EQ(blocks[2].color(), 248);
    EXPECT_EQ(blocks[2].docX, 24);
    EXPECT_TRUE(blocks[2].docAdvance);
    EXPECT_EQ(blocks[3].str(), "DD");  // the wrapped line drops its leading space
    EXPECT_EQ(blocks[3].docX, 0);

    EXPECT_EQ(blocks[4].str(), "Alone\nline");
    EXPECT_EQ(blocks[4].margin().top, 4);
    EXPECT_EQ(blocks[4].rows(), 2);
}

TEST(TextRich, CentredGroupsStartAtTheirOffset) {
    auto ctx = makeContext();
    RichStyle style = helpStyle();
    style.width = 100;
    style.margin = 0;
    auto blocks = parseRichText(*ctx, "{SIZE 6}{CENTER ON}AB {COLOR 5}CD", style);
    ASSERT_EQ(blocks.size(), 2u);
    // "AB CD" is 30 wide: the line starts at (100 - 30) / 2.
    EXPECT_EQ(blocks[0].docX, 35);
    EXPECT_EQ(blocks[1].docX, 35 + 18);
    EXPECT_EQ(blocks[0].halign(), HAlign::LEFT);
}

namespace {

struct Ys : GlyphSink {
    std::vector<int> ys;
    void drawGlyph(const Surface&, int, int y, int, int, int, int) override { ys.push_back(y); }
};

}  // namespace

TEST(TextRich, DrawingAdvancesByAdvancingBlocks) {
    auto ctx = makeContext();
    RichStyle style = helpStyle();
    style.margin = 0;
    auto blocks = parseRichText(*ctx, "{SIZE 8}A\n{SIZE 6}B {COLOR 5}C\n{SIZE 8}D", style);
    Ys sink;
    drawRichText(blocks, sink, 0, 100);
    // A at 100 (height 9); B and C side by side at 109 (height 6 + 1); D at 116.
    EXPECT_EQ(sink.ys, (std::vector<int>{100, 109, 109, 116}));
}
