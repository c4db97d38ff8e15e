#pragma once
// UTF-8 to code points and back. Texts are kept as UTF-8 strings; layout and
// glyph look-up work on code points.
#include <string>
#include <string_view>

namespace kst {

// Malformed bytes decode as U+FFFD, one per bad byte, so outside text never stops decoding.
std::u32string utf8ToU32(std::string_view s);
std::string u32ToUtf8(std::u32string_view s);
void appendUtf8(std::string& out, char32_t c);

}  // namespace kst
