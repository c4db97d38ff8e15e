/*
 * Tests the string table's binary form through its writer and reader. The index holds 36-byte
 * entries, one per text plus a terminator whose offset is the file size, and the texts follow it
 * scrambled by XOR. The tests cover the round trip dropping one trailing newline, a text stopping
 * at its first zero byte, refusal of characters outside the code page, offsets that are out of
 * order or past the end, and padding a short table so it lines up with fixed indices.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "data/binary_writer.h"
#include "text/string_table.h"

using namespace kst;

namespace {

std::vector<StringTableEntry> sample() {
    return {
        {"Help Page 1\n", "Help Page 1"}, {"", "empty"}, {"Crüsher «Ω»", "robot"}, {"line\nline\n\n", "two"}};
}

// Builds an index of one 36-byte entry per offset, the offset and then 32 zero bytes, and pads it
// with 'x' up to size.
std::vector<uint8_t> rawTable(const std::vector<uint32_t>& offsets, size_t size) {
    BinaryWriter w;
    for (auto o : offsets) {
        w.u32(o);
        w.fill(0, 32);
    }
    while (w.position() < size) w.u8('x');
    return w.take();
}

}  // namespace

TEST(TextStringTable, RoundTripUnscramblesAndDropsOneNewline) {
    auto bytes = writeStringTable(sample());
    auto back = readStringTable(bytes);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].text, "Help Page 1");
    EXPECT_EQ(back[0].description, "Help Page 1");
    EXPECT_EQ(back[1].text, "");
    EXPECT_EQ(back[2].text, "Crüsher «Ω»");
    // Only one of the three trailing newlines is removed.
    EXPECT_EQ(back[3].text, "line\nline\n");
    // The terminator's offset is the file size.
    EXPECT_EQ(bytes[4 * 36] | bytes[4 * 36 + 1] << 8, static_cast<int>(bytes.size()));
}

TEST(TextStringTable, TextsAreStoredScrambled) {
    auto bytes = writeStringTable({{"ABC", ""}});
    // Length 3: byte k is XOR-ed with 3 + k.
    size_t at = 2 * 36;
    ASSERT_EQ(bytes.size(), at + 3);
    EXPECT_EQ(bytes[at], 'A' ^ 3);
    EXPECT_EQ(bytes[at + 1], 'B' ^ 4);
    EXPECT_EQ(bytes[at + 2], 'C' ^ 5);
}

TEST(TextStringTable, TextStopsAtFirstZeroByte) {
    std::vector<uint8_t> text = {'h', 'i', 0, 'x'};
    // The text is scrambled before writing because the reader unscrambles it; the entry spans four
    // bytes, but the zero byte ends the text.
    scrambleText(text);
    BinaryWriter w;
    w.u32(72);
    w.fill(0, 32);
    w.u32(76);
    w.fill(0, 32);
    w.bytes(text);
    auto back = readStringTable(w.view());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].text, "hi");
}

TEST(TextStringTable, CharactersOutsideTheCodePageAreRefused) {
    EXPECT_THROW(writeStringTable({{"日本", ""}}), Error);
}

TEST(TextStringTable, DamagedOffsets) {
    struct Case {
        const char* name;
        std::vector<uint32_t> offsets;
        size_t size;
        bool throws;
        size_t texts;
    };
    // In the first case, the second text starts at 80, before the first at 100. With no offsets,
    // the 20 'x' bytes are shorter than one 36-byte entry.
    const std::vector<Case> cases = {
        {"text ends before it starts", {100, 80, 120}, 120, true, 0},
        {"terminator past the end is held to the size", {108, 110, 5000}, 120, false, 2},
        {"no terminator: the last text runs to the end", {72, 80}, 90, false, 2},
        {"first offset past the end: no texts", {500}, 60, false, 0},
        {"index shorter than one entry", {}, 20, false, 0},
    };
    for (auto& c : cases) {
        auto bytes = rawTable(c.offsets, c.size);
        // None of the cases has an index longer than size, so this keeps each table at exactly
        // size bytes.
        bytes.resize(c.size, 'x');
        if (c.throws) {
            EXPECT_THROW(readStringTable(bytes), Error) << c.name;
        } else {
            EXPECT_EQ(readStringTable(bytes).size(), c.texts) << c.name;
        }
    }
}

TEST(TextStringTable, ShortTableAlignsToTheEnglishIndices) {
    std::vector<std::string> texts;
    for (int i = 0; i < 990; ++i) texts.push_back("t" + std::to_string(i));
    // The 990 texts become 1013 after 23 blank entries are put in at fixed indices, and each later
    // text shifts up.
    alignStringTable(texts);
    ASSERT_EQ(texts.size(), 1013u);
    for (int i : {149, 150, 172, 178, 185, 267, 269, 270, 271, 284, 295, 305}) EXPECT_EQ(texts[i], "") << i;
    EXPECT_EQ(texts[148], "t148");
    // The blanks at 149 and 150 push text 149 up by two.
    EXPECT_EQ(texts[151], "t149");
    EXPECT_EQ(texts[186], "t170");
    EXPECT_EQ(texts[268], "t251");
    EXPECT_EQ(texts[1012], "t989");

    // A table of 1000 texts is already long enough, so it stays as it is.
    std::vector<std::string> other(1000, "x");
    alignStringTable(other);
    EXPECT_EQ(other.size(), 1000u);
}
