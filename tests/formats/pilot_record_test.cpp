/*
 * Tests the pilot file record and the photo sprite. A record is a fixed-size block of
 * kPilotRecordSize bytes, stored XOR-scrambled with a key that rises by one per byte, and followed
 * by the pilot's quotes. decodePilotRecord and encodePilotRecord work on the plain block and pack
 * fields into bit ranges of given widths. Every bit that no field names must come back unchanged,
 * and values wider than their field are cut to it. The photo sprite is a normal sprite record
 * whose size is stored less one.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/error.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"
#include "formats/photo_sprite.h"
#include "formats/pilot_record.h"
#include "tests/formats/fixtures.h"
#include "tests/replay/rec_fixtures.h"

namespace kst {
namespace {

// The record is written before the quotes. readBack reads in the same order and expects every byte
// to be consumed.
std::vector<uint8_t> stored(const PilotFileRecord& p) {
    BinaryWriter w;
    writePilotRecord(w, p);
    writePilotQuotes(w, p);
    return w.take();
}

PilotFileRecord readBack(const std::vector<uint8_t>& bytes) {
    BinaryReader r(bytes);
    PilotFileRecord p = readPilotRecord(r);
    readPilotQuotes(r, p);
    EXPECT_EQ(r.remaining(), 0);
    return p;
}

TEST(FormatsPilotRecord, RoundTripKeepsEveryField) {
    PilotFileRecord p = fixtures::tournamentPilot("CRYSTAL DEVROE", 3, 7);
    PilotFileRecord back = readBack(stored(p));
    // The read record also holds the bytes it came from; the fields must match.
    p.kept = back.kept;
    EXPECT_EQ(back, p);
    EXPECT_EQ(stored(back), stored(p));
}

TEST(FormatsPilotRecord, StoredScrambledWithARunningKey) {
    PilotFileRecord p = fixtures::tournamentPilot("A", 1, 2);
    auto plain = encodePilotRecord(p);
    auto bytes = stored(p);
    for (size_t k = 0; k < kPilotRecordSize; ++k)
        ASSERT_EQ(bytes[k], plain[k] ^ static_cast<uint8_t>(kPilotScrambleStart + k)) << k;
    // The name's first byte sits at offset 4 of the record.
    EXPECT_EQ(bytes[4], 'A' ^ static_cast<uint8_t>(kPilotScrambleStart + 4));
}

// Bytes placed by hand at the record's offsets decode to the named fields.
TEST(FormatsPilotRecord, FieldsSitAtTheirOffsets) {
    // This array is the plain block, so it goes straight to decodePilotRecord with no scrambling.
    std::array<uint8_t, kPilotRecordSize> b{};
    auto put16 = [&](size_t at, uint16_t v) {
        b[at] = static_cast<uint8_t>(v);
        b[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    b[4] = 'Z';
    b[5] = 'X';
    put16(4 + 18, 321);                       // wins
    b[4 + 23] = 10;                           // harId
    // Three 5-bit fields packed from bit 0: 1, then 2 shifted by 5, then 3 shifted by 10.
    put16(4 + 24, 1 | (2 << 5) | (3 << 10));  // arm power, leg power, arm speed
    put16(4 + 28, 50 | (60 << 7));            // agility, power
    // The 0x80 bit above the 7-bit endurance field must survive the final encode.
    b[4 + 30] = 0x80 | 33;                    // endurance in bits 0-6 only
    // Four 0xFF bytes read as a signed 32-bit value give -1.
    b[4 + 36] = 0xFF, b[4 + 37] = 0xFF, b[4 + 38] = 0xFF, b[4 + 39] = 0xFF;  // money -1
    b[4 + 42] = 14;                                                          // color1
    b[47] = 'T';                                                             // trnName
    b[152] = 33;                                                             // pilotId
    // Only bits 3-4 give difficulty = 3; the 0x07 and 0x20 bits belong to no field and must be
    // kept.
    b[156] = 0x07 | (3 << 3) | 0x20;                                         // difficulty in bits 3-4
    b[178] = 0x02 | 0x08 | 0x01;               // secret, onlyFightOnce, a kept bit
    put16(184, 4 | (9 << 8) | 0xF000);         // reqEnemy, reqDifficulty
    put16(188, 5 | (1 << 8));                  // reqAvgDmg, reqDestroy
    // The low 4 bits and the top 5 bits lie outside attNormal and must be kept.
    put16(190, 0x000F | (100 << 4) | 0xF800);  // attNormal in bits 4-10
    put16(218, 0xFFFE);                        // prefBack -2
    put16(264, 0xFFF6);                        // currentHealth -10
    // The palette starts at byte 280 with 3 bytes per entry, so 283 is entry 1's red. The 6-bit
    // value 63 reads as 255.
    b[280 + 3] = 63;                           // palette entry 1, red
    // Only the low 10 bits form photoId (513); the 0xFC00 bits must be kept.
    put16(426, 0xFC00 | 513);                  // photoId in 10 bits
    PilotFileRecord p = decodePilotRecord(b);
    EXPECT_EQ(p.player.name, "ZX");
    EXPECT_EQ(p.player.wins, 321);
    EXPECT_EQ(p.player.harId, 10);
    EXPECT_EQ(p.player.armPower, 1);
    EXPECT_EQ(p.player.legPower, 2);
    EXPECT_EQ(p.player.armSpeed, 3);
    EXPECT_EQ(p.player.agility, 50);
    EXPECT_EQ(p.player.power, 60);
    EXPECT_EQ(p.player.endurance, 33);
    EXPECT_EQ(p.player.money, -1);
    EXPECT_EQ(p.player.color1, 14);
    EXPECT_EQ(p.trnName, "T");
    EXPECT_EQ(p.pilotId, 33);
    EXPECT_EQ(p.difficulty, 3);
    EXPECT_TRUE(p.secret);
    EXPECT_TRUE(p.onlyFightOnce);
    EXPECT_EQ(p.reqEnemy, 4);
    EXPECT_EQ(p.reqDifficulty, 9);
    EXPECT_EQ(p.reqAvgDmg, 5);
    EXPECT_FALSE(p.reqScrap);
    EXPECT_TRUE(p.reqDestroy);
    EXPECT_EQ(p.attNormal, 100);
    EXPECT_EQ(p.prefBack, -2);
    EXPECT_EQ(p.currentHealth, -10);
    EXPECT_EQ(p.palette[1], (Rgb{255, 0, 0}));
    EXPECT_EQ(p.photoId, 513);
    // Whatever no field names (bits beside the fields, kept bytes) goes back as it was.
    EXPECT_EQ(encodePilotRecord(p), b);
}

TEST(FormatsPilotRecord, UnnamedBytesOfAnyRecordGoBackUnchanged) {
    // A fixed seed makes the twenty random records the same on every run.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        std::array<uint8_t, kPilotRecordSize> b;
        for (auto& v : b) v = static_cast<uint8_t>(rng());
        // The palette holds 6-bit components.
        for (size_t i = 280; i < 424; ++i) b[i] &= 63;
        ASSERT_EQ(encodePilotRecord(decodePilotRecord(b)), b) << round;
    }
}

TEST(FormatsPilotRecord, ValuesAreCutToTheirWidthsWithoutTouchingNeighbours) {
    PilotFileRecord p;
    // Each value is wider than its field. They come back as 31, 127, 3 and 1023, while
    // neighbouring fields stay 0. The name is cut to its first 18 bytes.
    p.player.armPower = 0xFF;   // 5 bits
    p.player.endurance = 0xFF;  // 7 bits
    p.difficulty = 7;           // 2 bits
    p.photoId = 0xFFFF;         // 10 bits
    p.player.name = "A NAME LONGER THAN EIGHTEEN BYTES";
    PilotFileRecord back = decodePilotRecord(encodePilotRecord(p));
    EXPECT_EQ(back.player.armPower, 31);
    EXPECT_EQ(back.player.legPower, 0);
    EXPECT_EQ(back.player.endurance, 127);
    EXPECT_EQ(back.difficulty, 3);
    EXPECT_EQ(back.movement, 0);
    EXPECT_EQ(back.photoId, 1023);
    EXPECT_EQ(back.player.name, "A NAME LONGER THAN");
    EXPECT_EQ(back.player.wins, 0);
}

TEST(FormatsPilotRecord, QuotesAreLengthPrefixedAndBounded) {
    PilotFileRecord p;
    BinaryWriter w;
    writePilotQuotes(w, p);
    // An empty quote takes two bytes, so ten empty quotes take 20 bytes.
    EXPECT_EQ(w.position(), 20u);  // ten empty quotes

    // The longest quotes that fit, with and without room for a 0 byte after them.
    for (size_t n : {65533u, 65534u}) {
        p.quotes[3] = std::string(n, 'x');
        EXPECT_EQ(readBack(stored(p)).quotes[3].size(), n);
    }
    // Growing the quote to 65535 bytes makes writePilotQuotes throw.
    p.quotes[3] += "x";
    BinaryWriter refused;
    EXPECT_THROW(writePilotQuotes(refused, p), Error);

    auto bytes = stored(PilotFileRecord{});
    // Cutting the last byte of a stored default record must make reading throw.
    bytes.resize(bytes.size() - 1);
    EXPECT_THROW(readBack(bytes), Error);
}

// A 30 x 40 photo is stored as 29 x 39, as a plain readSprite shows; readPhotoSprite restores the
// full size.
TEST(FormatsPhotoSprite, StoresSizesLessOneAndKeepsTheCaps) {
    Sprite photo = fixtures::ellipseSprite(30, 40, 0, 0);
    BinaryWriter w;
    writePhotoSprite(w, photo);
    BinaryReader raw(w.view());
    Sprite asStored = readSprite(raw);
    EXPECT_EQ(asStored.width, 29);
    EXPECT_EQ(asStored.height, 39);
    BinaryReader r(w.view());
    EXPECT_EQ(readPhotoSprite(r), photo);

    struct Case {
        uint16_t width, height;
    };
    // Read back plus one, these sizes become 65536 x 1, 1 x 65536 and 4096 x 4097, and
    // readPhotoSprite must throw on each.
    for (Case c : {Case{65535, 0}, Case{0, 65535}, Case{4095, 4096}}) {
        Sprite big;
        big.width = c.width;
        big.height = c.height;
        BinaryWriter bw;
        writeSprite(bw, big);
        BinaryReader br(bw.view());
        EXPECT_THROW(readPhotoSprite(br), Error) << c.width << " x " << c.height;
    }
    Sprite empty;
    BinaryWriter ew;
    // A photo with no size is refused on write.
    EXPECT_THROW(writePhotoSprite(ew, empty), Error);
}

}  // namespace
}  // namespace kst
