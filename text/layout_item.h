#pragma once
// Layout items: the units a text is broken into before line breaking. A bitmap
// character (possibly several glyphs after substitution), a space, a newline, a
// soft hyphen, or a script run drawn by the system typeface.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/surface.h"
#include "text/bitmap_font.h"

namespace kst {

class ScriptRuns;

enum class BreakKind : uint8_t { CHAR = 0, SPACE = 1, NEWLINE = 2, HYPHEN = 3, SOFT_HYPHEN = 4 };

struct GlyphPiece {
    std::shared_ptr<const Surface> surf;
    int dx = 0, dy = 0;  // from the pen and the row top, font pixels
    int w = 0, h = 0;    // drawn size, font pixels
};

struct LayoutItem {
    size_t start = 0, end = 0;  // code point range in the text
    BreakKind kind = BreakKind::CHAR;
    int w = 0;
    std::vector<GlyphPiece> pieces;
    bool glyph = false;        // takes space and draws
    bool breakBefore = false;  // a line may break before it (CJK rules)
    bool hires = false;        // a script run
    char dir = 'n';            // 'l', 'r' or 'n'
    bool glue = false;         // a space that must not break
    bool hasMirror = false;
    std::vector<GlyphPiece> mirror;  // pieces inside a right-to-left run
    int blankRight = 0;              // blank columns at the right of the last glyph
};

struct ItemOptions {
    bool vertical = false;
    std::string_view language = "en";
};

std::vector<LayoutItem> buildLayoutItems(std::u32string_view text, const BitmapFont& font, ScriptRuns& runs,
                                         const ItemOptions& options);

}  // namespace kst
