/*
 * Tests the sprite pixel codec and the sprite record. Pixel data is a stream of little-endian
 * 16-bit words, each holding an op in its low 2 bits and a 14-bit argument. Op 2 sets the row and
 * op 0 the column. Op 1 copies that many raw bytes that follow the word, and op 3 ends the stream.
 * Further tests cover the record header, the sharing of data between sprites with the same index,
 * the decode cache, and building a surface from a sprite.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/fnv.h"
#include "core/surface.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"
#include "formats/sprite.h"
#include "formats/sprite_hash.h"

namespace kst {
namespace {

// Packs each (op, arg) pair as (arg << 2) | op in two little-endian bytes, then appends the raw
// tail bytes.
std::vector<uint8_t> words(std::initializer_list<std::pair<int, int>> ops, std::vector<uint8_t> tail = {}) {
    std::vector<uint8_t> out;
    for (auto [op, arg] : ops) {
        uint32_t w = (uint32_t(arg) << 2) | uint32_t(op);
        out.push_back(uint8_t(w));
        out.push_back(uint8_t(w >> 8));
    }
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

TEST(FormatsSpriteCodec, SingleEndWordIsAllTransparent) {
    // An end word alone leaves all w * h pixels at 0, the transparent value.
    auto px = decodeSpritePixels(words({{3, 0}}), 4, 3);
    EXPECT_EQ(px, std::vector<uint8_t>(12, 0));
}

TEST(FormatsSpriteCodec, ColumnReturnsToZeroAfterEveryRun) {
    // Row 1: run at column 1, then a second run with no op 0 lands at column 0.
    std::vector<uint8_t> data = words({{2, 1}, {0, 1}, {1, 2}}, {7, 8});
    auto more = words({{1, 1}}, {9});
    data.insert(data.end(), more.begin(), more.end());
    auto end = words({{3, 0}});
    data.insert(data.end(), end.begin(), end.end());
    auto px = decodeSpritePixels(data, 4, 2);
    // Pixel 9 is written second but lands at index 4 (row 1, column 0), because the column was not
    // set again after the run of 7, 8.
    EXPECT_EQ(px, (std::vector<uint8_t>{0, 0, 0, 0, 9, 7, 8, 0}));

    // So the encoder gives each run of a row its own column word.
    std::vector<uint8_t> row{5, 0, 6};
    // The 0 in the middle is skipped, and the run of 6 gets its own column word (2). No second row
    // word appears, because the row is unchanged.
    auto enc = encodeSpritePixels(row, 3, 1);
    EXPECT_EQ(enc, ([] {
                  auto v = words({{2, 0}, {0, 0}, {1, 1}}, {5});
                  auto b = words({{0, 2}, {1, 1}}, {6});
                  auto c = words({{3, 0}});
                  v.insert(v.end(), b.begin(), b.end());
                  v.insert(v.end(), c.begin(), c.end());
                  return v;
              })());
    EXPECT_EQ(decodeSpritePixels(enc, 3, 1), row);
}

TEST(FormatsSpriteCodec, DecodingStopsAtTheEdgeOrTheEndOfData) {
    // A run that passes the last pixel keeps what it wrote before.
    auto px = decodeSpritePixels(words({{2, 1}, {0, 1}, {1, 3}}, {1, 2, 3}), 2, 2);
    // In a 2 x 2 sprite the run starts at index 3, so 1 is written there and 2 and 3 fall past the
    // end.
    EXPECT_EQ(px, (std::vector<uint8_t>{0, 0, 0, 1}));
    // A run longer than the data that is left.
    px = decodeSpritePixels(words({{1, 5}}, {4, 5}), 3, 1);
    EXPECT_EQ(px, (std::vector<uint8_t>{4, 5, 0}));
    // A far row far outside a small sprite writes nothing.
    px = decodeSpritePixels(words({{2, 16383}, {0, 16383}, {1, 1}}, {9}), 2, 2);
    EXPECT_EQ(px, std::vector<uint8_t>(4, 0));
    // An odd trailing byte is ignored.
    px = decodeSpritePixels(std::vector<uint8_t>{3}, 1, 1);
    EXPECT_EQ(px, std::vector<uint8_t>(1, 0));
}

// spritePixelHash must equal fnv1a over the decoded pixels in every case, including empty data,
// zero size, overwritten pixels and a 4096 x 4096 sprite.
TEST(FormatsSpriteCodec, HashWithoutDecodingMatchesTheDecodedPixels) {
    auto then = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        int w, h;
    };
    const Case cases[] = {
        {"nothing written", words({{3, 0}}), 5, 3},
        {"no data at all", {}, 7, 2},
        {"no size", words({{1, 1}}, {4}), 0, 4},
        {"a pixel at the very start and end",
         then(words({{1, 1}}, {4}), words({{2, 2}, {0, 3}, {1, 1}}, {5})), 4, 3},
        {"runs out of place order, a later one writing over an earlier one",
         then(then(words({{2, 1}, {1, 3}}, {1, 2, 3}), words({{2, 0}, {0, 1}, {1, 1}}, {9})),
              words({{2, 1}, {0, 1}, {1, 1}}, {6})),
         3, 2},
        {"written pixels of value 0", words({{2, 0}, {1, 2}}, {0, 0}), 3, 1},
        {"a run past the end stops", words({{2, 1}, {0, 1}, {1, 3}}, {1, 2, 3}), 2, 2},
        {"a large picture of three pixels",
         then(words({{2, 4095}, {0, 4090}, {1, 3}}, {7, 8, 9}), words({{3, 0}})), 4096, 4096},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spritePixelHash(c.data, c.w, c.h), fnv1a(decodeSpritePixels(c.data, c.w, c.h))) << c.what;
}

TEST(FormatsSpriteCodec, LongRunsAreSplitAndRoundTrip) {
    // Values 1..250 contain no 0, so the whole row is one run. It is split at the 14-bit maximum
    // of 16383 bytes, leaving 20000 - 16383 = 3617 bytes. That makes six words (12 bytes) plus the
    // 20000 data bytes.
    const int w = 20000;
    std::vector<uint8_t> row(w);
    for (int i = 0; i < w; ++i) row[i] = uint8_t(1 + i % 250);
    auto enc = encodeSpritePixels(row, w, 1);
    // op 2, op 0 col 0, op 1 16383, bytes, op 0 col 16383, op 1 3617, bytes, op 3
    ASSERT_EQ(enc.size(), 2u * 6 + w);
    EXPECT_EQ(enc[4] | (enc[5] << 8), (16383 << 2) | 1);
    // The second column word follows the first three words (6 bytes) and the 16383 data bytes of
    // the first run.
    size_t second = 6 + 16383;
    EXPECT_EQ(enc[second] | (enc[second + 1] << 8), 16383 << 2);
    EXPECT_EQ(enc[second + 2] | (enc[second + 3] << 8), (3617 << 2) | 1);
    EXPECT_EQ(decodeSpritePixels(enc, w, 1), row);
}

TEST(FormatsSpriteCodec, EncoderRefusesWhatCannotBeStored) {
    struct Case {
        int w, h, x, y;
        const char* message;
    } cases[] = {
        {16385, 1, 16384, 0, "a 16385 x 1 sprite is too big to store (column 16384)"},
        {1, 16385, 0, 16384, "a 1 x 16385 sprite is too big to store (row 16384)"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> px(size_t(c.w) * c.h, 0);
        px[size_t(c.y) * c.w + c.x] = 1;
        try {
            encodeSpritePixels(px, c.w, c.h);
            ADD_FAILURE() << c.message;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    std::vector<uint8_t> full(300 * 300, 1);
    try {
        encodeSpritePixels(full, 300, 300);
        ADD_FAILURE();
    } catch (const Error& e) {
        // Only the message prefix is checked for the fully opaque 300 x 300 sprite.
        EXPECT_EQ(std::string(e.what()).rfind("a 300 x 300 sprite is too big to store (", 0), 0u) << e.what();
    }
    // Row 16383 is the last that can be stored.
    std::vector<uint8_t> tall(16384, 0);
    tall[16383] = 4;
    EXPECT_EQ(decodeSpritePixels(encodeSpritePixels(tall, 1, 16384), 1, 16384), tall);
}

// The header is 12 bytes: length, posX -3, posY 4, width, height, index and missing, followed by
// the data bytes.
std::vector<uint8_t> spriteRecord(uint16_t len, uint16_t w, uint16_t h, uint8_t index, uint8_t missing,
                                  std::vector<uint8_t> data = {}) {
    BinaryWriter out;
    out.u16(len);
    out.i16(-3);
    out.i16(4);
    out.u16(w);
    out.u16(h);
    out.u8(index);
    out.u8(missing);
    out.bytes(data);
    return out.take();
}

TEST(FormatsSpriteRecord, OversizedSpritesAreRefusedBeforeDecoding) {
    auto ok = spriteRecord(0, 4096, 4096, 0, 0);
    BinaryReader r1(ok);
    // A 4096 x 4096 sprite is accepted even with a length of 0; 65535 x 65535 is refused before
    // any decoding.
    EXPECT_EQ(readSprite(r1).pixelCount(), 4096u * 4096u);
    auto big = spriteRecord(2, 65535, 65535, 0, 0, {3, 0});
    BinaryReader r2(big);
    try {
        readSprite(r2);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Sprite too big (65535 x 65535)");
    }
}

TEST(FormatsSpriteRecord, RecordRoundTripsAndMissingSpritesStoreNoData) {
    Sprite s;
    s.posX = -7;
    s.posY = 12;
    s.width = 2;
    s.height = 1;
    s.index = 3;
    s.data =
        std::make_shared<const std::vector<uint8_t>>(encodeSpritePixels(std::vector<uint8_t>{1, 2}, 2, 1));
    BinaryWriter w;
    writeSprite(w, s);
    BinaryReader r(w.view());
    EXPECT_EQ(readSprite(r), s);

    s.missing = 1;
    BinaryWriter w2;
    writeSprite(w2, s);
    // The length field is still written, but no data follows it. Reading back gives no data and
    // leaves nothing unread.
    EXPECT_EQ(w2.position(), 12u);  // header only; the length still names the shared data
    BinaryReader r2(w2.view());
    Sprite back = readSprite(r2);
    EXPECT_FALSE(back.data);
    EXPECT_EQ(r2.remaining(), 0);
}

TEST(FormatsSpriteRecord, SharingTakesTheLastDataOfTheIndex) {
    auto bytes = [](uint8_t v) { return std::make_shared<const std::vector<uint8_t>>(1, v); };
    Sprite early, owner, borrower, owner2, borrower2;
    early.index = owner.index = borrower.index = owner2.index = borrower2.index = 5;
    early.missing = borrower.missing = borrower2.missing = 1;
    owner.data = bytes(1);
    owner2.data = bytes(2);
    SpriteSharing sharing;
    // resolve is called in file order, and each missing sprite takes the data of the latest
    // earlier owner with its index. A missing sprite that comes before any owner stays empty.
    for (Sprite* s : {&early, &owner, &borrower, &owner2, &borrower2}) sharing.resolve(*s);
    EXPECT_FALSE(early.data);  // precedes every sprite with its index: stays empty
    EXPECT_TRUE(early.isEmpty());
    EXPECT_EQ(borrower.data, owner.data);
    EXPECT_EQ(borrower2.data, owner2.data);
}

TEST(FormatsSpriteRecord, DecodeCacheFollowsTheData) {
    Sprite s;
    s.width = 2;
    s.height = 1;
    s.data =
        std::make_shared<const std::vector<uint8_t>>(encodeSpritePixels(std::vector<uint8_t>{1, 0}, 2, 1));
    EXPECT_EQ(s.decoded(), (std::vector<uint8_t>{1, 0}));
    // Repeated calls return the same cached vector. Assigning new data must make the next call
    // decode again.
    EXPECT_EQ(&s.decoded(), &s.decoded());
    s.data =
        std::make_shared<const std::vector<uint8_t>>(encodeSpritePixels(std::vector<uint8_t>{0, 9}, 2, 1));
    EXPECT_EQ(s.decoded(), (std::vector<uint8_t>{0, 9}));
}

TEST(FormatsSpriteRecord, SurfaceFromSprite) {
    Sprite s;
    s.width = 3;
    s.height = 2;
    // A sprite with no data yields a 1 x 1 surface holding 0. With data, the surface has the
    // sprite's size, transparent index 0 and the decoded pixels.
    auto empty = surfaceFromSprite(s);
    EXPECT_EQ(empty->w, 1);
    EXPECT_EQ(empty->h, 1);
    EXPECT_EQ(empty->data[0], 0);
    std::vector<uint8_t> px{0, 1, 2, 3, 0, 5};
    s.data = std::make_shared<const std::vector<uint8_t>>(encodeSpritePixels(px, 3, 2));
    auto full = surfaceFromSprite(s);
    EXPECT_EQ(full->w, 3);
    EXPECT_EQ(full->transparent, 0);
    EXPECT_EQ(full->data, px);
}

}  // namespace
}  // namespace kst
