// Base64 texts of the key-value store (high scores, careers) on arbitrary
// bytes: a text that decodes encodes back to one that decodes the same, and
// any bytes encode to a text that decodes to them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "data/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    if (kst::base64Decode(kst::base64Encode(bytes)) != std::vector<uint8_t>(bytes.begin(), bytes.end()))
        __builtin_trap();
    try {
        auto decoded = kst::base64Decode(std::string_view(reinterpret_cast<const char*>(data), size));
        if (kst::base64Decode(kst::base64Encode(decoded)) != decoded) __builtin_trap();
    } catch (const kst::Error&) {
    }
    return 0;
}
