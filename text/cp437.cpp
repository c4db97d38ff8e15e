/*
 * Maps between code page 437 bytes and Unicode: bytes below 128 pass unchanged, and higher bytes
 * go through kCp437High.
 */
#include "text/cp437.h"

#include "text/utf8.h"

namespace kst {

std::optional<uint8_t> unicodeToCp437(char32_t c) {
    if (c < 128) return static_cast<uint8_t>(c);
    for (size_t i = 0; i < kCp437High.size(); ++i)
        if (kCp437High[i] == c) return static_cast<uint8_t>(128 + i);
    // A character the table lacks yields nothing rather than a substitute byte.
    return std::nullopt;
}

std::string cp437ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) appendUtf8(out, cp437ToUnicode(static_cast<uint8_t>(b)));
    return out;
}

}  // namespace kst
