#pragma once
// A bold 5 x 7 pixel font for the kit's lettering (announcements, the title),
// drawn big with an outline and a shaded fill straight into palette indices.
#include <cstdint>
#include <string_view>
#include <vector>

namespace kst::kit {

inline constexpr int kGlyphW = 5;
inline constexpr int kGlyphH = 7;

// Rows of the glyph from the top, bit 4 the leftmost column; none for
// characters the font lacks (they draw as a blank).
const uint8_t* glyphRows(char c);

// Lettering as an index image with transparent 0.
struct Lettering {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
};

struct LetterStyle {
    int scale = 3;          // pixels per font pixel
    int spacing = 1;        // font pixels between letters
    bool bold = true;       // strokes one pixel wider to the right
    uint8_t outline = 0;    // outline index (0 for none)
    uint8_t highlight = 0;  // top-left edge of the strokes (0 for none)
    // Fill indices from the top row of a letter to the bottom row, spread over its height.
    std::vector<uint8_t> fill;
};

Lettering drawLettering(std::string_view text, const LetterStyle& style);

}  // namespace kst::kit
