/*
 * Checks the REC replay format: the fixed header with two pilot blocks and settings, then the move
 * records that follow it. Tests build files either through writeRec or by appending raw records
 * after a bare header. They then check what readRec keeps, reads past or refuses. They cover the
 * sizes of each record kind, the tick order, the seek bound, size limits and cut files, and the
 * seed, stage and end-tick helpers.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "data/binary_writer.h"
#include "replay/rec_file.h"
#include "replay/rec_input.h"
#include "tests/replay/rec_fixtures.h"

namespace kst {
namespace {

// Raw move records appended after a header, as another program could write them.
void appendMove(std::vector<uint8_t>& file, uint32_t tick, uint8_t lookupId, uint8_t player,
                std::vector<uint8_t> extra) {
    // A move record is a u32 tick, a u8 lookup id, a u8 player, then the extra bytes of that id.
    BinaryWriter w;
    w.u32(tick);
    w.u8(lookupId);
    w.u8(player);
    w.bytes(extra);
    file.insert(file.end(), w.view().begin(), w.view().end());
}

std::vector<uint8_t> bareHeader() {
    return writeRec(RecFile{});
}

// Returns the message of the Error readRec throws, or an empty string when the bytes read without
// error.
std::string errorOf(std::span<const uint8_t> bytes) {
    try {
        readRec(bytes);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

TEST(RecFile, EmptyQuotesAndNoPhotosMakeA1224ByteHeader) {
    auto bytes = bareHeader();
    // A recording with no quotes, no photos and no moves is exactly the smallest size readRec
    // accepts, and it writes back byte for byte.
    EXPECT_EQ(bytes.size(), kRecMinSize);
    RecFile back = readRec(bytes);
    EXPECT_TRUE(back.moves.empty());
    EXPECT_EQ(writeRec(back), bytes);
}

TEST(RecFile, RoundTripKeepsPilotsSettingsAndMoves) {
    for (bool photos : {false, true}) {
        RecFile rec = fixtures::recording(400, photos);
        auto bytes = writeRec(rec);
        RecFile back = readRec(bytes);
        // `kept` is copied over from the read-back record so the comparison ignores it.
        for (size_t i = 0; i < 2; ++i) rec.pilots[i].record.kept = back.pilots[i].record.kept;
        EXPECT_EQ(back, rec) << "photos " << photos;
        EXPECT_EQ(writeRec(back), bytes);
    }
}

// The settings after the two pilot blocks sit where other programs look for them.
TEST(RecFile, SettingsFollowThePilotBlocksInOrder) {
    RecFile rec;
    rec.scores = {0x01020304, 0x05060708};
    rec.secretStage = 2;
    rec.arenaPalette = -3;
    rec.gameMode = 1;
    rec.vitality = -5;
    rec.p1Controller = 3;
    rec.p2Controller = 5;
    rec.knockDown = 2;
    rec.defThrows = 1;
    rec.arenaId = 31;
    rec.power1 = 31;
    rec.power2 = 1;
    rec.roundType = 3;
    rec.unknownL = 2;
    rec.hyperMode = 1;
    rec.unknownM = -1;
    auto b = writeRec(rec);
    // Scores are two little-endian u32 at offsets 0 to 7: 0x01020304 starts with 0x04, and
    // 0x05060708 ends with 0x05 at +7. arenaPalette -3 is stored as 0xFD.
    constexpr size_t at = 1192;  // after two 596-byte pilot blocks
    EXPECT_EQ(b[at], 0x04);
    EXPECT_EQ(b[at + 7], 0x05);
    EXPECT_EQ(b[at + 8], 2);
    EXPECT_EQ(b[at + 9], 0xFD);
    EXPECT_EQ(b[at + 10], 1);
    EXPECT_EQ(b[at + 17], 0xFB);  // vitality, the fourth i16
    EXPECT_EQ(b[at + 18], 0xFF);
    EXPECT_EQ(b[at + 21], 3);
    EXPECT_EQ(b[at + 23], 5);
    EXPECT_EQ(b[at + 25], 5);  // p2ControllerStatic
    // The rule fields are packed into one little-endian u32 at +27 to +30, each at its own bit
    // offset.
    uint32_t rules = b[at + 27] | b[at + 28] << 8 | b[at + 29] << 16 | uint32_t{b[at + 30]} << 24;
    EXPECT_EQ(rules,
              2u | 1u << 3 | 31u << 4 | 31u << 9 | 1u << 14 | 1u << 19 | 3u << 20 | 2u << 22 | 1u << 24);
    EXPECT_EQ(b[at + 31], 0xFF);
    EXPECT_EQ(writeRec(readRec(b)), b);
}

TEST(RecFile, MoveRecordSizesFollowTheLookupTable) {
    struct Case {
        uint8_t lookupId;
        size_t extra;
    };
    const Case cases[] = {{0, 0}, {11, 0}, {12, 0}, {16, 0},  {17, 0},   {19, 0},  {14, 2},   {21, 3},
                          {7, 4}, {4, 8},  {10, 8}, {18, 8},  {15, 20},  {6, 60},  {20, 144}, {1, 1},
                          {2, 1}, {3, 1},  {95, 1}, {96, 10}, {200, 10}, {255, 10}};
    // For each id the next record must still be found at tick 9. An extra size that is off by even
    // one byte would misread the following record.
    for (const Case& c : cases) {
        EXPECT_EQ(recExtraSize(c.lookupId), c.extra) << int(c.lookupId);
        // Read past by that size: the input after it is found at its tick.
        auto file = bareHeader();
        appendMove(file, 5, c.lookupId, 0, std::vector<uint8_t>(c.extra, 0xEE));
        appendMove(file, 9, kRecInput, 1, {0x31});
        RecFile rec = readRec(file);
        ASSERT_TRUE(rec.moves.contains(9)) << int(c.lookupId);
        EXPECT_EQ(rec.moves[9], (std::vector{recInputMove(1, 0x31)})) << int(c.lookupId);
    }
}

TEST(RecFile, UnknownKindsAndPlayersAreReadPast) {
    auto file = bareHeader();
    appendMove(file, 3, kRecInput, 0, {0x30});
    appendMove(file, 3, 6, 0, std::vector<uint8_t>(60, 2));
    appendMove(file, 4, 20, 1, std::vector<uint8_t>(144, 2));
    appendMove(file, 4, 150, 0, std::vector<uint8_t>(10, 2));
    // Kinds 6, 20 and 150, and an input for player 2, are expected to be dropped from moves,
    // leaving only the two inputs for players 0 and 1.
    appendMove(file, 4, kRecInput, 2, {0x10});  // no third player
    appendMove(file, 6, kRecInput, 1, {0x02});
    RecFile rec = readRec(file);
    std::map<uint32_t, std::vector<RecMove>> expected{{3, {recInputMove(0, 0x30)}},
                                                      {6, {recInputMove(1, 0x02)}}};
    EXPECT_EQ(rec.moves, expected);
}

TEST(RecFile, SeveralValuesInOneTickKeepTheirOrder) {
    RecFile rec;
    rec.moves[7] = {recInputMove(0, 0x30), recInputMove(1, 0x01), recInputMove(0, 0x31)};
    EXPECT_EQ(readRec(writeRec(rec)).moves, rec.moves);

    // Records out of tick order in the file land under their ticks.
    auto file = bareHeader();
    appendMove(file, 9, kRecInput, 0, {0x50});
    appendMove(file, 2, kRecInput, 0, {0x70});
    // Two records for tick 9 with tick 2 between them end up as one list for tick 9, in file
    // order.
    appendMove(file, 9, kRecInput, 0, {0x51});
    RecFile read = readRec(file);
    EXPECT_EQ(read.moves[2], (std::vector{recInputMove(0, 0x70)}));
    EXPECT_EQ(read.moves[9], (std::vector{recInputMove(0, 0x50), recInputMove(0, 0x51)}));
}

TEST(RecFile, RecordsPastTheSeekBoundEndTheReplayThere) {
    auto file = bareHeader();
    appendMove(file, kRecTickLimit, kRecInput, 0, {0x30});
    // A record exactly at kRecTickLimit is kept. Reading stops at the first one past it, so the
    // seed record after it is never seen either.
    appendMove(file, kRecTickLimit + 1, kRecInput, 0, {0x70});
    appendMove(file, 0xFFFFFFFF, kRecSetting, 0, {kRecSeed, 0, 0, 0, 1, 2, 3, 4});
    RecFile rec = readRec(file);
    EXPECT_EQ(rec.moves.size(), 1u);
    EXPECT_EQ(recEndTick(rec), kRecTickLimit);
    EXPECT_FALSE(recSeed(rec).has_value());
}

TEST(RecFile, RefusesShortLargeAndCutFiles) {
    auto header = bareHeader();
    EXPECT_EQ(errorOf(std::span(header).first(kRecMinSize - 1)), "REC file too short");
    EXPECT_EQ(errorOf({}), "REC file too short");

    std::vector<uint8_t> huge = header;
    huge.resize(kRecMaxSize + 1);
    EXPECT_EQ(errorOf(huge), "REC file too large");

    auto file = header;
    appendMove(file, 3, kRecInput, 0, {0x30});
    appendMove(file, 4, 6, 0, std::vector<uint8_t>(60, 0));
    // Cut anywhere inside the last record: in its header or in its extra bytes.
    for (size_t cut : {1u, 5u, 6u, 30u, 65u}) {
        // The last record is 6 header bytes plus 60 extra. Cutting 1 to 60 bytes ends inside the
        // extras, and cutting 65 leaves only one header byte; each case gives the same error.
        auto cutFile = std::span(file).first(file.size() - cut);
        EXPECT_EQ(errorOf(cutFile), "REC: move record past the end of the file") << cut;
    }
    // A quote running past the end fails inside the header.
    RecFile quoted;
    quoted.pilots[1].record.quotes[0] = std::string(40, 'q');
    auto q = writeRec(quoted);
    // Dropping 20 bytes from a file whose 40-byte quote is near its end cuts into the header,
    // which must fail with some error.
    EXPECT_NE(errorOf(std::span(q).first(q.size() - 20)), "");
}

TEST(RecFile, SeedStageAndEndTick) {
    RecFile rec = fixtures::recording(250);
    EXPECT_EQ(recSeed(rec), 0xDEADBEEFu);
    EXPECT_EQ(recStageFlags(rec), 5);
    EXPECT_EQ(recEndTick(rec), 250u);

    RecFile bare;
    EXPECT_FALSE(recSeed(bare).has_value());
    EXPECT_EQ(recStageFlags(bare), 0);
    EXPECT_EQ(recEndTick(bare), 0u);

    // The seed record as the files hold it: tick 1, kind 10, sub-kind 4, the seed in bytes 4-7.
    auto file = bareHeader();
    // The seed sits little-endian in the last four bytes, so 78 56 34 12 reads as 0x12345678. The
    // record also writes back unchanged.
    appendMove(file, 1, kRecSetting, 0, {kRecSeed, 0, 0, 0, 0x78, 0x56, 0x34, 0x12});
    EXPECT_EQ(recSeed(readRec(file)), 0x12345678u);
    EXPECT_EQ(writeRec(readRec(file)), file);
}

TEST(RecFile, PhotosObeyTheSpriteCaps) {
    RecFile rec;
    Sprite big;
    big.width = 4096;
    big.height = 4097;
    rec.pilots[0].photo = big;
    // A 4097-pixel height is expected to be refused with the size in the message.
    EXPECT_EQ(errorOf(writeRec(rec)), "Sprite too big (4096 x 4097)");
}

}  // namespace
}  // namespace kst
