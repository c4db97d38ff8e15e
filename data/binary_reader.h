#pragma once
// Little-endian reader over borrowed bytes, with the classic string forms.
// Every read checks bounds first and throws kst::Error with the exact message.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kst {

class BinaryReader {
  public:
    explicit BinaryReader(std::span<const uint8_t> data, size_t offset = 0) : data_(data), pos_(offset) {}

    size_t length() const { return data_.size(); }
    size_t position() const { return pos_; }
    // Negative once a seek or skip went past the end.
    int64_t remaining() const { return static_cast<int64_t>(data_.size()) - static_cast<int64_t>(pos_); }
    bool ok() const { return pos_ < data_.size(); }

    uint8_t u8();
    int8_t i8() { return static_cast<int8_t>(u8()); }
    uint16_t u16();
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32();

    // The next n bytes as a view into the data, without copying.
    std::span<const uint8_t> bytes(size_t n);

    // No checks here: the next read reports a position past the end.
    void skip(size_t n) { pos_ += n; }
    void seek(size_t pos) { pos_ = pos; }

    std::string fixedStr(size_t n);
    std::string terminatedStr(size_t max = 65535);
    std::string paddedStr(size_t max = 65535);

  private:
    void need(size_t n) const;
    std::span<const uint8_t> data_;
    size_t pos_;
};

// XOR with a running key: byte i ^= (start + i) mod 256. Undoes itself.
void keyStream(std::span<uint8_t> bytes, uint8_t start);

}  // namespace kst
