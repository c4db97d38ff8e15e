/*
 * 32-bit FNV-1a: each byte is XORed into the hash, which is then multiplied by the prime modulo
 * 2^32. The free functions take a starting hash, so calls can be chained. Fnv1a keeps such a
 * running hash and feeds integers lowest byte first, so the same values give the same checksum on
 * any host.
 */
#pragma once
// 32-bit FNV-1a: content fingerprints, fight checksums, sprite sharing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kst {

inline constexpr uint32_t kFnvOffset = 2166136261u;
inline constexpr uint32_t kFnvPrime = 16777619u;

constexpr uint32_t fnv1a(std::span<const uint8_t> bytes, uint32_t hash = kFnvOffset) {
    for (uint8_t b : bytes) {
        hash ^= b;
        hash *= kFnvPrime;
    }
    return hash;
}

constexpr uint32_t fnv1a(std::string_view text, uint32_t hash = kFnvOffset) {
    for (char c : text) {
        // The cast makes chars with the high bit set hash as bytes 128..255, the same as the span
        // overload.
        hash ^= static_cast<uint8_t>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

// Streams values into a running hash, little-endian, for checksums of state.
class Fnv1a {
  public:
    void u8(uint8_t v) {
        hash_ ^= v;
        hash_ *= kFnvPrime;
    }
    void u16(uint16_t v) {
        u8(static_cast<uint8_t>(v));
        u8(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void bytes(std::span<const uint8_t> b) { hash_ = fnv1a(b, hash_); }
    uint32_t value() const { return hash_; }

  private:
    uint32_t hash_ = kFnvOffset;
};

}  // namespace kst
