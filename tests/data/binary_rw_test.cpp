/*
 * Checks that BinaryWriter's output reads back through BinaryReader: little-endian integers and
 * floats, and exact errors for reads past the end. It also covers the two length-prefixed string
 * forms and the fixed-width one, their limits, and that keyStream applied twice restores the
 * bytes.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"

using namespace kst;

TEST(BinaryRw, IntegersRoundTripLittleEndian) {
    BinaryWriter w;
    w.u8(0x1ff);  // masked to the width
    w.i8(-2);
    w.u16(0x12345);
    w.i16(-300);
    w.u32(0xdeadbeef);
    w.i32(-123456789);
    w.f32(1.5f);
    auto b = w.toBytes();
    ASSERT_EQ(b.size(), 1u + 1 + 2 + 2 + 4 + 4 + 4);
    // 0x12345 written as u16 keeps 0x2345. Its low byte, 0x45, comes first at offset 2, after the
    // two single-byte values.
    EXPECT_EQ(b[2], 0x45);
    EXPECT_EQ(b[3], 0x23);
    BinaryReader r(b);
    EXPECT_EQ(r.u8(), 0xff);
    EXPECT_EQ(r.i8(), -2);
    EXPECT_EQ(r.u16(), 0x2345);
    EXPECT_EQ(r.i16(), -300);
    EXPECT_EQ(r.u32(), 0xdeadbeefu);
    EXPECT_EQ(r.i32(), -123456789);
    EXPECT_EQ(r.f32(), 1.5f);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.remaining(), 0);
}

TEST(BinaryRw, ReadPastEndMessage) {
    std::vector<uint8_t> b{1, 2, 3};
    BinaryReader r(b);
    r.u16();
    try {
        r.u16();
        FAIL();
    } catch (const Error& e) {
        // A 2-byte read at offset 2 needs bytes 2 and 3, but only 3 bytes exist.
        EXPECT_STREQ(e.what(), "Read of 2 bytes at 2 past end of data (3)");
    }
    // A seek far past the end must not wrap the bounds check around.
    r.seek(SIZE_MAX - 1);
    EXPECT_THROW(r.u32(), Error);
    r.seek(10);
    EXPECT_THROW(r.bytes(0), Error);
}

TEST(BinaryRw, StringForms) {
    struct Case {
        std::string text;
        std::vector<uint8_t> padded, terminated;
    };
    // Padded form: a u16 length that counts the NUL, then the text and its NUL. "AB" gives 3, and
    // an empty text writes only the zero length. Terminated form: a u16 length of the text alone,
    // then the text and NUL. An empty text gives 0, 0, 0.
    std::vector<Case> cases{
        {"", {0, 0}, {0, 0, 0}},
        {"AB", {3, 0, 'A', 'B', 0}, {2, 0, 'A', 'B', 0}},
    };
    for (const auto& c : cases) {
        BinaryWriter pw, tw;
        pw.paddedStr(c.text);
        tw.terminatedStr(c.text);
        EXPECT_EQ(pw.toBytes(), c.padded) << c.text;
        EXPECT_EQ(tw.toBytes(), c.terminated) << c.text;
        auto pb = pw.toBytes(), tb = tw.toBytes();
        BinaryReader pr(pb), tr(tb);
        EXPECT_EQ(pr.paddedStr(), c.text);
        EXPECT_EQ(tr.terminatedStr(), c.text);
    }
    // The longest texts the 16-bit length holds; one byte more is refused, not wrapped.
    const std::string longest(65535, 'x');
    BinaryWriter lw;
    lw.terminatedStr(longest);
    lw.paddedStr(longest.substr(1));
    // The terminated form uses length 65535; the padded form of 65534 chars also stores 65535. So
    // padding 65535 chars would need 65536 and is refused.
    EXPECT_EQ(lw.toBytes().size(), 2 + 65535 + 1 + 2 + 65534 + 1u);
    EXPECT_THROW(BinaryWriter().terminatedStr(longest + "x"), Error);
    EXPECT_THROW(BinaryWriter().paddedStr(longest), Error);

    BinaryWriter fw;
    // 26 letters into a 21-byte field keep exactly 21 bytes. Reading back gives 20 letters, so the
    // field's last byte is not part of the text.
    fw.fixedStr("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 21);
    auto fb = fw.toBytes();
    ASSERT_EQ(fb.size(), 21u);
    BinaryReader fr(fb);
    EXPECT_EQ(fr.fixedStr(21), "ABCDEFGHIJKLMNOPQRST");
}

TEST(BinaryRw, StringErrors) {
    // A length equal to the limit is refused, with the message showing "10 >= 10". In the second
    // buffer the length 2 covers "AB", but the byte after it is 'C', not a NUL.
    std::vector<uint8_t> tooLong{10, 0};
    BinaryReader a(tooLong);
    try {
        a.terminatedStr(10);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "String too long (10 >= 10)");
    }
    std::vector<uint8_t> noNul{2, 0, 'A', 'B', 'C'};
    BinaryReader b(noNul);
    try {
        b.terminatedStr();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "String is not NUL terminated");
    }
}

TEST(BinaryRw, KeyStreamUndoesItself) {
    std::vector<uint8_t> b{0, 0, 0, 0xff};
    // With key 0xfe, zero bytes come out as 0xfe, 0xff and 0x00. Applying the same key again
    // returns the original bytes.
    keyStream(b, 0xfe);
    EXPECT_EQ(b, (std::vector<uint8_t>{0xfe, 0xff, 0x00, 0xfe}));
    keyStream(b, 0xfe);
    EXPECT_EQ(b, (std::vector<uint8_t>{0, 0, 0, 0xff}));
}
