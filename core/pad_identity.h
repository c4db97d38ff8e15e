#pragma once
// What a pad's identity text says about it: USB ids, a name to show, and the
// family whose button glyphs the menus draw.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kst {

enum class PadFamily { XBOX, PLAYSTATION, NINTENDO };

inline constexpr uint16_t kSonyVendor = 0x054C;
inline constexpr uint16_t kNintendoVendor = 0x057E;

struct PadUsbIds {
    std::optional<uint16_t> vendor;
    std::optional<uint16_t> product;
};

// From "Vendor: 054c" and "Product: 0ce6" anywhere in the text (any case), else
// from a leading "054c-0ce6-" prefix.
PadUsbIds padUsbIds(std::string_view identity);
// Without the " (...)" tail and a leading "054c-0ce6-" prefix, trimmed.
std::string padDisplayName(std::string_view identity);
PadFamily padFamily(std::string_view identity);

}  // namespace kst
