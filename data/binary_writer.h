#pragma once
// Little-endian writer into a growable buffer, with the classic string forms.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kst {

class BinaryWriter {
  public:
    explicit BinaryWriter(size_t capacity = 1024) { buf_.reserve(capacity); }

    size_t position() const { return buf_.size(); }

    void u8(uint32_t v) { buf_.push_back(static_cast<uint8_t>(v)); }
    void i8(int32_t v) { u8(static_cast<uint32_t>(v)); }
    void u16(uint32_t v) {
        u8(v);
        u8(v >> 8);
    }
    void i16(int32_t v) { u16(static_cast<uint32_t>(v)); }
    void u32(uint32_t v) {
        u16(v);
        u16(v >> 16);
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v);

    void bytes(std::span<const uint8_t> b) { buf_.insert(buf_.end(), b.begin(), b.end()); }
    void fill(uint8_t value, size_t count) { buf_.insert(buf_.end(), count, value); }

    void fixedStr(std::string_view text, size_t n);
    // Both refuse a text whose stored length passes 65535 (kst::Error).
    void terminatedStr(std::string_view text);
    void paddedStr(std::string_view text);

    // Overwrites bytes already written (length fields filled in afterwards).
    void patchU16(size_t at, uint32_t v);
    void patchU32(size_t at, uint32_t v);

    std::vector<uint8_t> toBytes() const { return buf_; }
    const std::vector<uint8_t>& view() const { return buf_; }
    std::vector<uint8_t> take() { return std::move(buf_); }

  private:
    std::vector<uint8_t> buf_;
};

}  // namespace kst
