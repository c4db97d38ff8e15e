/*
 * Appends little-endian values to a byte vector, building wider integers from u8 calls. It writes
 * the string forms the reader parses: a fixed field, a length plus terminator, and a padded form
 * whose length counts the terminator. The patch calls overwrite earlier bytes through at(), which
 * throws for a position not yet written.
 */
#include "data/binary_writer.h"

#include <cstring>
#include <string>

#include "core/error.h"

namespace kst {

void BinaryWriter::f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    u32(bits);
}

void BinaryWriter::fixedStr(std::string_view text, size_t n) {
    if (n == 0) return;
    // At most n-1 characters are kept so a zero always ends the field. "ABCD" with n = 3 writes
    // 'A', 'B', 0.
    size_t keep = text.size() < n - 1 ? text.size() : n - 1;
    for (size_t i = 0; i < keep; ++i) u8(static_cast<uint8_t>(text[i]));
    fill(0, n - keep);
}

namespace {

// A 16-bit length that would wrap writes a record no reader can follow.
void checkLength(size_t stored) {
    if (stored > 0xFFFF)
        throw Error("A text of " + std::to_string(stored) + " bytes is too long to write (at most 65535)");
}

}  // namespace

void BinaryWriter::terminatedStr(std::string_view text) {
    checkLength(text.size());
    u16(static_cast<uint32_t>(text.size()));
    for (char c : text) u8(static_cast<uint8_t>(c));
    u8(0);
}

void BinaryWriter::paddedStr(std::string_view text) {
    if (text.empty()) {
        u16(0);
        return;
    }
    // The stored length counts the trailing zero, so the limit is checked on size + 1.
    checkLength(text.size() + 1);
    u16(static_cast<uint32_t>(text.size() + 1));
    for (char c : text) u8(static_cast<uint8_t>(c));
    u8(0);
}

void BinaryWriter::patchU16(size_t at, uint32_t v) {
    buf_.at(at) = static_cast<uint8_t>(v);
    buf_.at(at + 1) = static_cast<uint8_t>(v >> 8);
}

void BinaryWriter::patchU32(size_t at, uint32_t v) {
    patchU16(at, v);
    patchU16(at + 2, v >> 16);
}

}  // namespace kst
