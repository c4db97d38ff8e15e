#pragma once
// Base64 in the standard alphabet with "=" padding: the high scores and the
// career files are kept in the key-value store as such texts.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kst {

std::string base64Encode(std::span<const uint8_t> bytes);

// Forgiving, as the browser's reader is: ASCII white space is skipped and the
// padding may be left out. Any other character outside the alphabet, or a
// length that no byte run encodes, throws kst::Error "Base64: not a Base64 text".
std::vector<uint8_t> base64Decode(std::string_view text);

}  // namespace kst
