/*
 * Tests the PSM parser through a round trip with the project's writer, its note and sample
 * normalisation, lenient cases that still parse, and a table of malformed files each expected to
 * fail with an exact message. Small helpers assemble little-endian bytes by hand: a chunk is a
 * four-character id, a 32-bit length and a body, and file wraps chunks in a "PSM " header whose
 * size also covers the "FILE" tag. parseError turns a failure into its message text, or "(no
 * error)" when parsing succeeds, so a case that wrongly parses fails the comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/psm_parser.h"
#include "core/error.h"
#include "data/binary_writer.h"
#include "tests/audio/psm_fixtures.h"

using namespace kst;

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the characters as they are, with no terminator, so ids like "P0  " keep their trailing
// spaces.
Bytes str(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Takes the left side by value and appends the right, so a + b + c builds a fresh buffer.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Little-endian, low byte first: u16(0x1234) gives {0x34, 0x12}; higher bits are dropped.
Bytes u16(uint32_t v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
}

Bytes u32(uint32_t v) {
    return u16(v) + u16(v >> 16);
}

// The length defaults to the body's size; a larger explicit length lets a case claim more bytes
// than it holds.
Bytes chunk(const std::string& id, const Bytes& body, int64_t length = -1) {
    return str(id) + u32(length < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(length)) +
           body;
}

// The size counts the chunks plus the four bytes of "FILE"; the header is 12 bytes, so the first
// chunk starts at offset 12.
Bytes file(const Bytes& chunks) {
    return str("PSM ") + u32(static_cast<uint32_t>(chunks.size() + 4)) + str("FILE") + chunks;
}

Bytes sdft() {
    return chunk("SDFT", str("MAINSONG"));
}

// After "MAINSONG" come a zero byte, the compression byte and the channel count, then the
// sub-chunks.
Bytes song(int channels, const Bytes& subs, int compression = 1) {
    return chunk(
        "SONG",
        str("MAINSONG") + Bytes{0, static_cast<uint8_t>(compression), static_cast<uint8_t>(channels)} + subs);
}

// A 16-bit line count, then the raw opcode bytes.
Bytes oplh(int count, const Bytes& ops) {
    return chunk("OPLH", u16(count) + ops);
}

// Opcode 1 followed by the four-character id of the pattern to play.
Bytes playP0() {
    return Bytes{1} + str("P0  ");
}

// A zero u32, the pattern id, a 16-bit row count, then the rows.
Bytes pbod(const std::string& id, int rows, const Bytes& rowBytes) {
    Bytes body = u32(0) + str(id) + u16(rows) + rowBytes;
    return chunk("PBOD", body);
}

// Each row is just its two-byte size field holding 2, so it has no events.
Bytes emptyRows(int n) {
    Bytes b;
    for (int i = 0; i < n; ++i) b = b + u16(2);
    return b;
}

// A zeroed 96-byte header with the id at 9 to 12 and the claimed length at 54 to 57, followed by
// dataBytes filler bytes of 1.
Bytes dsmp(const std::string& id, uint32_t length, size_t dataBytes) {
    Bytes body(96, 0);
    for (size_t i = 0; i < 4 && i < id.size(); ++i) body[9 + i] = static_cast<uint8_t>(id[i]);
    for (int i = 0; i < 4; ++i) body[54 + i] = static_cast<uint8_t>(length >> (8 * i));
    body.resize(96 + dataBytes, 1);
    return chunk("DSMP", body);
}

// Four channels and a two-line playlist: play "P0  ", then opcode 0.
Bytes goodSong() {
    return song(4, oplh(2, playP0() + Bytes{0}));
}

std::string parseError(const Bytes& b) {
    try {
        parsePsm(b);
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(PsmParser, ComposedModuleRoundTrips) {
    PsmComposer c("Round trip", 4);
    auto saw = test::sawSample(100);
    c.addSample(saw, 40, 8448, 10, 0xFFFFFFFFu >> 28);  // loop end 15
    c.addSample(saw, 64, 22050);
    int p0 = c.addPattern(4, {{0, 0, psmNote(4, 0), 1, 50, psmfx::VolumeSlideUp, 3},
                              {0, 3, kPsmNoteOff},
                              {2, 1, psmNote(5, 11), -1, -1, psmfx::SampleOffset, 0x123456},
                              {3, 2, -1, -1, -1, psmfx::VolumeSlideUpAlt}});
    int p1 = c.addPattern(2);
    c.identitySampleMap();
    c.pan(0, -63);
    c.pan(1, 63, 2);
    c.speed(6);
    c.tempo(125);
    c.channelVolume(2, 200);
    c.channelFlip(3, 1);
    c.play(p0);
    c.playRows(p1, 1, 2);
    c.jumpLoop(6, 2);
    c.jump(3);
    c.end();
    const PsmModule m = c.module();
    const PsmModule back = parsePsm(writePsm(m));
    // The whole module is compared, so any field the writer and parser disagree on fails here.
    EXPECT_EQ(back, m);
    EXPECT_EQ(back.title, "Round trip");
    EXPECT_EQ(back.channels, 4);
    ASSERT_EQ(back.patterns[0].eventCount(), 4u);
    EXPECT_EQ(back.patterns[0].note[0], 49);
    EXPECT_EQ(back.patterns[0].param[2], 0x123456);
    EXPECT_EQ(back.patterns[0].param[3], -1);  // a command without parameter bytes
    EXPECT_EQ(back.songs[0].patterns, (std::vector<int>{0, 1}));
    EXPECT_EQ(back.samples[0].loopStart, 10u);
    EXPECT_EQ(back.samples[0].loopEnd, 15u);
}

TEST(PsmParser, NotesSamplesAndLoopsAreNormalised) {
    // 0x40 and 0x0C both fit high nibble × 12 + low nibble + 1: 4 × 12 + 0 + 1 = 49 and 0 × 12 +
    // 12 + 1 = 13.
    EXPECT_EQ(psmNoteFromByte(0x40), 49);
    EXPECT_EQ(psmNoteFromByte(0x0C), 13);  // semitone 12 carries into the next octave
    EXPECT_EQ(psmNoteFromByte(0), 0);
    EXPECT_EQ(psmNoteFromByte(255), 255);
    // Note 1 would be byte 0 (no note): files reach notes 2 to 195.
    for (int n = 2; n < 196; ++n) EXPECT_EQ(psmNoteFromByte(psmNoteToByte(static_cast<uint8_t>(n))), n) << n;

    // Loop end 0xFFFFFFFF loops to the end; loop start == end does not loop;
    // a missing sample number is an empty slot; delta coding is undone.
    auto sample = [](uint16_t number, uint32_t loopStart, uint32_t loopEnd, const Bytes& deltas) {
        Bytes body(96, 0);
        body[0] = 0x80;
        body[9] = 'S';
        body[52] = static_cast<uint8_t>(number);
        for (int i = 0; i < 4; ++i) {
            body[54 + i] = static_cast<uint8_t>(deltas.size() >> (8 * i));
            body[58 + i] = static_cast<uint8_t>(loopStart >> (8 * i));
            body[62 + i] = static_cast<uint8_t>(loopEnd >> (8 * i));
        }
        body[68] = 33;
        body[73] = 0x22;  // C5 0x5622 = 22050
        body[74] = 0x56;
        return chunk("DSMP", body + deltas);
    };
    Bytes b = file(sdft() + goodSong() + pbod("P0  ", 1, emptyRows(1)) +
                   sample(0, 1, 0xFFFFFFFFu, {10, 10, 250, 0}) + sample(2, 3, 3, {1, 2}));
    PsmModule m = parsePsm(b);
    ASSERT_EQ(m.samples.size(), 3u);
    EXPECT_TRUE(m.samples[0].loops);
    // The loop end of 0xFFFFFFFF is cut to the sample's four bytes.
    EXPECT_EQ(m.samples[0].loopEnd, 4u);
    EXPECT_EQ(m.samples[0].data, (std::vector<int8_t>{10, 20, 14, 14}));
    EXPECT_EQ(m.samples[0].c5Speed, 22050u);
    EXPECT_EQ(m.samples[0].defaultVolume, 33);
    EXPECT_EQ(m.samples[1].c5Speed, 8448u);
    EXPECT_EQ(m.samples[1].defaultVolume, 0);
    EXPECT_FALSE(m.samples[2].loops);
    EXPECT_EQ(m.samples[2].loopStart, 0u);
    EXPECT_EQ(m.samples[2].loopEnd, 0u);
}

TEST(PsmParser, UnknownPatternIdSelectsPatternZeroAndTrailingBytesAreIgnored) {
    // "ZZZZ" names no pattern, so it plays pattern 0; "P1  " then selects the first chunk with
    // that id.
    Bytes s = song(2, oplh(3, Bytes{1} + str("ZZZZ") + Bytes{1} + str("P1  ") + Bytes{0}));
    Bytes b = file(sdft() + s + pbod("P0  ", 1, emptyRows(1)) + pbod("P1  ", 2, emptyRows(2)) +
                   pbod("P1  ", 3, emptyRows(3)) + Bytes{1, 2, 3});
    PsmModule m = parsePsm(b);
    EXPECT_EQ(m.songs[0].patterns, (std::vector<int>{0, 1}));  // the first P1 wins
    // Pattern 0's single row has no events, so its rowStart entries are both 0.
    EXPECT_EQ(m.patterns[0].rowStart, (std::vector<uint32_t>{0, 0}));
}

TEST(PsmParser, EveryFailureHasItsMessage) {
    const Bytes pattern = pbod("P0  ", 1, emptyRows(1));
    // An event: flags 0x10 (effect), channel 0, then the command.
    auto rowWith = [](const Bytes& event) { return u16(static_cast<uint32_t>(event.size() + 2)) + event; };
    struct Case {
        Bytes bytes;
        std::string message;
    };
    // Offsets in the messages follow from the layout: the 28-byte SDFT-only file puts the chunk at
    // 12, and its 8-byte header plus a claimed 9 ends at 29; sdft() and goodSong() take 16 + 35
    // bytes after the header, so the PBOD starts at 63 and its first event at 83.
    const std::vector<Case> cases = {
        {Bytes(5, 0), "PSM: file too short (5 bytes)"},
        {str("PSM\xFE") + Bytes(8, 0),
         "PSM: this is an old-style \"PSM16\" module (Pinmarble), not a VESK \"new PSM\" file"},
        {str("QUP$") + Bytes(8, 0), "PSM: encrypted PSM files (CONVERT.EXE /K) are not supported"},
        {str("AB\x01") + str("C") + Bytes(8, 0), "PSM: bad magic \"AB?C\" (expected \"PSM \" ... \"FILE\")"},
        {str("PSM ") + u32(0) + str("FILX"), "PSM: bad magic \"PSM \" (expected \"PSM \" ... \"FILE\")"},
        {file(chunk("SDFT", str("MAINSONG"), 9)),
         "PSM: top-level chunk \"SDFT\" at offset 12 (length 9) extends past the end of its container (28)"},
        {file(goodSong() + pattern), "PSM: missing or invalid SDFT chunk (expected \"MAINSONG\")"},
        {file(chunk("SDFT", str("MAINSONX")) + goodSong() + pattern),
         "PSM: missing or invalid SDFT chunk (expected \"MAINSONG\")"},
        {file(sdft() + pattern), "PSM: no SONG chunk"},
        {file(sdft() + chunk("SONG", Bytes(10, 0)) + pattern), "PSM: SONG chunk too short"},
        {file(sdft() + song(4, oplh(2, playP0() + Bytes{0}), 2) + pattern),
         "PSM: unsupported SONG compression 2 (only 1 = uncompressed exists)"},
        {file(sdft() + song(0, oplh(2, playP0() + Bytes{0})) + pattern), "PSM: invalid channel count 0"},
        {file(sdft() + song(33, oplh(2, playP0() + Bytes{0})) + pattern), "PSM: invalid channel count 33"},
        {file(sdft() + song(4, chunk("OPLH", Bytes{1, 0, 0}, 40)) + pattern),
         "PSM: SONG sub-chunk \"OPLH\" at offset 47 (length 40) extends past the end of its container (58)"},
        {file(sdft() + song(4, chunk("DATE", str("1994"))) + pattern),
         "PSM: SONG chunk has no OPLH (playlist) sub-chunk"},
        {file(sdft() + song(4, chunk("OPLH", Bytes{1})) + pattern), "PSM: OPLH sub-chunk is too short"},
        {file(sdft() + song(4, oplh(3, playP0() + Bytes{10})) + pattern),
         "PSM: playlist line 1: invalid opcode 0x0a (VESK would hang)"},
        {file(sdft() + song(4, oplh(3, playP0() + Bytes{15})) + pattern),
         "PSM: playlist line 1: invalid opcode 0x0f (VESK would hang)"},
        {file(sdft() + song(4, oplh(3, playP0() + Bytes{12, 0, 255})) + pattern),
         "PSM: playlist line 1: opcode 0x0c is truncated"},
        {file(sdft() + song(4, oplh(2, playP0() + Bytes{4, 2, 0})) + pattern),
         "PSM: playlist line 1 jumps to line 2, but the playlist only has 2 lines"},
        {file(sdft() + song(4, oplh(3, Bytes{7, 6} + Bytes{4, 0, 0} + playP0())) + pattern),
         "PSM: the playlist does not play any pattern"},
        {file(sdft() + goodSong()), "PSM: no patterns (PBOD chunks)"},
        {file(sdft() + goodSong() + chunk("PBOD", Bytes(9, 0))),
         "PSM: PBOD chunk at offset 63 is too short (9 bytes)"},
        {file(sdft() + goodSong() + pbod("PATT", 1, emptyRows(1))),
         "PSM: Quellor-style pattern ids (\"PATT0   \") are not supported (not a VESK v3.x file)"},
        {file(sdft() + goodSong() + pbod("P0  ", 0, {})), "PSM: pattern \"P0  \" has an invalid row count 0"},
        {file(sdft() + goodSong() + pbod("P0  ", 256, {})),
         "PSM: pattern \"P0  \" has an invalid row count 256"},
        {file(sdft() + goodSong() + pbod("P0  ", 2, emptyRows(1))),
         "PSM: pattern \"P0  \" row 1 starts past the end of the chunk"},
        {file(sdft() + goodSong() + pbod("P0  ", 1, u16(1))),
         "PSM: pattern \"P0  \" row 0 has an invalid size 1"},
        {file(sdft() + goodSong() + pbod("P0  ", 1, u16(9))),
         "PSM: pattern \"P0  \" row 0 has an invalid size 9"},
        {file(sdft() + goodSong() + pbod("P0  ", 1, rowWith(Bytes{0}))),
         "PSM: pattern \"P0  \" row 0: truncated event at offset 83"},
        {file(sdft() + goodSong() + pbod("P0  ", 1, rowWith(Bytes{0x10, 0, 81, 0}))),
         "PSM: pattern \"P0  \" row 0: unknown effect command 0x51"},
        {file(sdft() + goodSong() + pbod("P0  ", 1, rowWith(Bytes{0x10, 0, 41, 1, 2}))),
         "PSM: pattern \"P0  \" row 0: event overruns the row (offset 89, row end 88)"},
        {file(sdft() + goodSong() + pbod("P0  ", 1, rowWith(Bytes{0xE0, 0, 0x40, 1}))),
         "PSM: pattern \"P0  \" row 0: event overruns the row (offset 88, row end 87)"},
        {file(sdft() + goodSong() + pattern + chunk("DSMP", Bytes(95, 0))),
         "PSM: DSMP chunk at offset 83 is too short (95 bytes)"},
        {file(sdft() + goodSong() + pattern + dsmp("SMP1", 11, 10)),
         "PSM: sample \"SMP1\" claims 11 bytes but its chunk only holds 10"},
    };
    // Each failure must give exactly its message, so any change to wording or an offset in the
    // parser shows up here.
    for (const Case& c : cases) EXPECT_EQ(parseError(c.bytes), c.message);
}
