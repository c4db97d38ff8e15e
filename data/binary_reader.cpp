/*
 * Reads little-endian integers, floats, byte views and strings from a borrowed span, moving pos_
 * past what each read took. Every read calls need first, which throws before the position moves,
 * so a failed single read leaves it in place. The string readers share upToNul, which stops at the
 * first zero byte.
 */
#include "data/binary_reader.h"

#include <cstring>

#include "core/error.h"

namespace kst {

void BinaryReader::need(size_t n) const {
    // pos_ may lie anywhere after seek/skip; compare without overflowing.
    if (pos_ > data_.size() || n > data_.size() - pos_) {
        throw Error("Read of " + std::to_string(n) + " bytes at " + std::to_string(pos_) +
                    " past end of data (" + std::to_string(data_.size()) + ")");
    }
}

uint8_t BinaryReader::u8() {
    need(1);
    return data_[pos_++];
}

uint16_t BinaryReader::u16() {
    need(2);
    // Low byte first: 0x34, 0x12 reads as 0x1234.
    uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

uint32_t BinaryReader::u32() {
    need(4);
    uint32_t v = static_cast<uint32_t>(data_[pos_]) | (static_cast<uint32_t>(data_[pos_ + 1]) << 8) |
                 (static_cast<uint32_t>(data_[pos_ + 2]) << 16) |
                 (static_cast<uint32_t>(data_[pos_ + 3]) << 24);
    pos_ += 4;
    return v;
}

float BinaryReader::f32() {
    uint32_t bits = u32();
    float f;
    // Copies the raw bits, so the float is the IEEE value those four bytes encode, NaNs included.
    std::memcpy(&f, &bits, 4);
    return f;
}

std::span<const uint8_t> BinaryReader::bytes(size_t n) {
    need(n);
    auto view = data_.subspan(pos_, n);
    pos_ += n;
    return view;
}

static std::string upToNul(std::span<const uint8_t> b) {
    std::string s;
    s.reserve(b.size());
    for (uint8_t c : b) {
        if (c == 0) break;
        s.push_back(static_cast<char>(c));
    }
    return s;
}

std::string BinaryReader::fixedStr(size_t n) {
    return upToNul(bytes(n));
}

// The u16 length excludes the terminator. With length 3 it reads four bytes, and the fourth must
// be zero.
std::string BinaryReader::terminatedStr(size_t max) {
    size_t len = u16();
    if (len >= max)
        throw Error("String too long (" + std::to_string(len) + " >= " + std::to_string(max) + ")");
    auto b = bytes(len + 1);
    if (b[len] != 0) throw Error("String is not NUL terminated");
    return upToNul(b.first(len));
}

// Here the length includes the terminator, and upToNul cuts at the first zero inside it. A length
// of 0 means an empty string with no bytes stored.
std::string BinaryReader::paddedStr(size_t max) {
    size_t len = u16();
    if (len >= max)
        throw Error("String too long (" + std::to_string(len) + " >= " + std::to_string(max) + ")");
    if (len == 0) return {};
    return upToNul(bytes(len));
}

// The key wraps at 256: with start 0xFE the keys are 0xFE, 0xFF, 0x00.
void keyStream(std::span<uint8_t> bytes, uint8_t start) {
    uint8_t k = start;
    for (auto& b : bytes) {
        b ^= k;
        ++k;
    }
}

}  // namespace kst
