#pragma once
// Raw deflate streams (no zlib or gzip wrapper), as ZIP archives hold them.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kst {

std::vector<uint8_t> deflateRaw(std::span<const uint8_t> bytes);

// Exactly expectedSize bytes, or none when the stream is damaged, ends short,
// or would unpack to more. Output grows as the stream proves it, so a
// declared size alone never makes a large allocation.
std::optional<std::vector<uint8_t>> inflateRawExact(std::span<const uint8_t> packed, uint64_t expectedSize);

}  // namespace kst
