#pragma once
// Brace markup of the help pages and tournament texts: {SIZE 8}, {COLOR:YELLOW},
// {CENTER ON}, {SPACING n} ... between runs of text, laid out as TextBlocks.
#include <string>
#include <string_view>
#include <vector>

#include "text/text_block.h"

namespace kst {

class TextContext;

// Limits of the numeric tags: {COLOR n} is a palette index; {WIDTH n} is clamped to
// 8-320; {VMOVE n} and {SPACING n} to the screen's height.
inline constexpr int kRichMinWidth = 8;
inline constexpr int kRichMaxWidth = 320;
inline constexpr int kRichMaxMove = 200;
inline constexpr int kRichMaxSpacing = 200;

struct RichStyle {
    FontId font = FontId::BIG;
    int width = 320;
    int height = TextBlock::kUnbounded;
    int color = 253;
    int shadowColor = 192;
    HAlign halign = HAlign::LEFT;
    int shadow = 0;
    int spacing = 0;
    int margin = 0;  // left margin of every block
};

// A run of text between tags with the style in force there.
struct RichPiece {
    std::string text;
    FontId font = FontId::BIG;
    int color = 253, shadowColor = 192;
    bool center = false;
    int shadow = 0;
    int width = 320;
    int vmove = 0;
    int pitch = 8;  // line pitch in pixels
    bool operator==(const RichPiece&) const = default;
};

std::vector<RichPiece> parseRichPieces(std::string_view text, const RichStyle& style);

std::vector<TextBlock> parseRichText(TextContext& ctx, std::string_view text, const RichStyle& style);

// Draws blocks top to bottom: each advancing block moves the pen down by its height.
void drawRichText(std::vector<TextBlock>& blocks, GlyphSink& sink, int x, int y);

}  // namespace kst
