#pragma once
// Fonts and language files made by the project's own writers for the text tests.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/bitmap_font.h"
#include "text/text_context.h"

namespace kst::testing {

// Rows of '#' (ink) and '.' for a glyph.
Glyph glyphFromRows(const std::vector<std::string_view>& rows);
std::vector<std::string> rowsOf(const Glyph& g);

// Test fonts: a few designed letters, every other printable ASCII character a box,
// codes 128-255 blank (the font lacks them) except the big font's "é".
std::vector<uint8_t> smallFontFile();
std::vector<uint8_t> bigFontFile();

// Files served at once, from a map of path to contents.
FileFetch mapFetch(std::map<std::string, std::string> files);

// A context with both test fonts and no system rasteriser.
std::unique_ptr<TextContext> makeContext(std::map<std::string, std::string> files = {});

}  // namespace kst::testing
