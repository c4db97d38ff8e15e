/*
 * Converts bytes to and from Base64 text. Encoding takes three bytes at a time as a 24-bit value
 * and emits four 6-bit digits. A one- or two-byte tail is padded with '='. Decoding drops white
 * space and up to two trailing '='. It then shifts each digit's 6 bits into an accumulator and
 * emits a byte whenever 8 bits are held. Leftover bits are dropped.
 */
#include "data/base64.h"

#include <array>

#include "core/error.h"

namespace kst {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotInAlphabet = -1;

// The reverse of kAlphabet: a digit's value by character, and kNotInAlphabet for every other byte.
constexpr std::array<int8_t, 256> kValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(kNotInAlphabet);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return values;
}();

constexpr bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

[[noreturn]] void notBase64() {
    throw Error("Base64: not a Base64 text");
}

}  // namespace

std::string base64Encode(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(v >> shift) & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One byte 0x4D gives v = 0x4D0000, so the digits are 19 and 16 and the text is "TQ==".
        uint32_t v = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::vector<uint8_t> base64Decode(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (!isAsciiSpace(c)) digits += c;
    // Padding is stripped only from a whole number of quads, so "TQ=" keeps its '=' and fails the
    // alphabet check.
    if (digits.size() % 4 == 0) {
        // At most two padding characters, and only at the end.
        for (int pad = 0; pad < 2 && !digits.empty() && digits.back() == '='; ++pad) digits.pop_back();
    }
    // One digit left over holds only 6 bits, too few for a byte.
    if (digits.size() % 4 == 1) notBase64();

    std::vector<uint8_t> bytes;
    bytes.reserve(digits.size() / 4 * 3 + 2);
    uint32_t bits = 0;
    int count = 0;
    for (char c : digits) {
        int8_t value = kValues[static_cast<uint8_t>(c)];
        if (value == kNotInAlphabet) notBase64();
        bits = bits << 6 | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<uint8_t>(bits >> count));
            bits &= (1u << count) - 1;
        }
    }
    return bytes;
}

}  // namespace kst
