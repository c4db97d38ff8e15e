/*
 * Checks that base64Encode and base64Decode round trip the standard alphabet with '=' padding,
 * including all 256 byte values. The decoder also accepts missing padding and whitespace anywhere.
 * Any other malformed text raises Error with one fixed message.
 */
#include "data/base64.h"

#include <gtest/gtest.h>

#include "core/error.h"

using namespace kst;

namespace {

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace

TEST(Base64, EncodesAndDecodesTheStandardAlphabetWithPadding) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\xfd", "//79"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(bytesOf(plain)), encoded);
        EXPECT_EQ(base64Decode(encoded), bytesOf(plain)) << encoded;
    }
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

TEST(Base64, ReadsForgivinglyAndRefusesTheRest) {
    EXPECT_EQ(base64Decode("Zg"), bytesOf("f"));
    EXPECT_EQ(base64Decode("Zm8"), bytesOf("fo"));
    EXPECT_EQ(base64Decode(" Zm9v\r\n\tYg== "), bytesOf("foob"));
    // "Z" and "Zm9vY" leave a single character in the last group, too few for a byte. '!', '-' and
    // byte 0x80 are outside the alphabet. The rest misplace '=': data after it, too many of it, or
    // at the start.
    for (const char* bad : {"Z", "Zm9vY", "Zm9v!", "Zg=a", "Zg===", "Zm9v====", "=Zg=", "Zm-v", "Zm9\x80"}) {
        try {
            base64Decode(bad);
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Base64: not a Base64 text");
        }
    }
}
