// The kit as built into the program: the table unpacks to the files the
// generator makes now, a damaged index is refused and a damaged file is
// reported when it is read.
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include "content/kit.h"
#include "core/error.h"
#include "host/embedded_files.h"

namespace kst {
namespace {

TEST(EmbeddedKit, ServesTheKitUnderGamedata) {
    // Every file buildKit generates must be served under kitPath with equal bytes, and the equal
    // counts mean the provider serves no extra files.
    auto provider = makeKitProvider();
    FileMap kit = buildKit();
    EXPECT_EQ(provider->list().size(), kit.size());
    for (const auto& [name, bytes] : kit) {
        EXPECT_TRUE(provider->has(kitPath(name))) << name;
        auto read = provider->read(kitPath(name));
        ASSERT_TRUE(read) << name;
        EXPECT_TRUE(*read == bytes) << name << ": the embedded table is older than the generator";
    }
    // A name outside the kit reads as nothing rather than throwing.
    EXPECT_FALSE(provider->read("gamedata/FIGHTR11.AF"));
    EXPECT_GT(kitTableSize(), 0u);
}

TEST(EmbeddedKit, RefusesADamagedIndex) {
    // The packed data is ten bytes, so every offset and length below is checked against 10.
    const std::vector<uint8_t> packed(10, 0);
    // Entries read as path, offset, stored length, unpacked size and whether the data is
    // compressed: 8 + 3 = 11 runs past the 10 bytes, and an entry kept as it is must have equal
    // lengths, not 2 and 3.
    const std::vector<std::vector<EmbeddedEntry>> tables{
        {{"gamedata/A.BK", 8, 3, 1, true}},                                    // runs past the table
        {{"gamedata/A.BK", 11, 0, 1, true}},                                   // starts past it
        {{"gamedata/A.BK", 0, 1, std::size_t{1} << 40, true}},                 // more than any file
        {{"gamedata/A.BK", 0, 1, 1, true}, {"gamedata/A.BK", 1, 1, 1, true}},  // listed twice
        {{"gamedata/A.BK", 0, 2, 3, false}},                                   // kept as it is, yet two sizes
    };
    for (const auto& table : tables) {
        try {
            // The whole index is checked when EmbeddedFiles is built, so each bad table must throw
            // here with the one general message.
            EmbeddedFiles files(packed, table);
            ADD_FAILURE() << table.size();
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "The built-in files are damaged.");
        }
    }
}

std::vector<uint8_t> brotli(std::string_view text) {
    // The buffer starts at Brotli's worst-case bound and is shrunk to the size the encoder
    // reports.
    std::vector<uint8_t> out(BrotliEncoderMaxCompressedSize(text.size()));
    size_t size = out.size();
    EXPECT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                                      text.size(), reinterpret_cast<const uint8_t*>(text.data()), &size,
                                      out.data()));
    out.resize(size);
    return out;
}

TEST(EmbeddedKit, AFileIsCheckedWhenRead) {
    // Bytes 0 to 4 are raw, and the compressed "hello" follows from offset 5.
    std::vector<uint8_t> packed{1, 2, 3, 4, 5};
    const std::vector<uint8_t> hello = brotli("hello");
    packed.insert(packed.end(), hello.begin(), hello.end());
    // JUNK points the decoder at raw bytes; SHORT and LONG hold valid data but claim 4 and 6 bytes
    // against the real 5; GOOD matches; AS_IS is stored plain at offset 1, giving bytes 2, 3 and
    // 4.
    const EmbeddedEntry entries[] = {
        {"gamedata/JUNK.BK", 0, 5, 100, true},          {"gamedata/SHORT.BK", 5, hello.size(), 4, true},
        {"gamedata/LONG.BK", 5, hello.size(), 6, true}, {"gamedata/GOOD.BK", 5, hello.size(), 5, true},
        {"mods/AS_IS.KSTMOD", 1, 3, 3, false},
    };
    EmbeddedFiles files(packed, entries);
    for (const char* path : {"gamedata/JUNK.BK", "gamedata/SHORT.BK", "gamedata/LONG.BK"}) {
        // has only looks at the index, so a damaged entry is still listed; the damage is found
        // when read unpacks it and checks the size.
        EXPECT_TRUE(files.has(path));
        try {
            files.read(path);
            ADD_FAILURE() << path;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), "The built-in file " + std::string(path) + " is damaged.");
        }
    }
    EXPECT_EQ(files.read("gamedata/GOOD.BK"), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(files.read("mods/AS_IS.KSTMOD"), (std::vector<uint8_t>{2, 3, 4}));
    EXPECT_FALSE(files.has("gamedata/MAIN.BK"));
    // A path missing from the index reads as nothing, without an error.
    EXPECT_FALSE(files.read("gamedata/MAIN.BK"));
}

}  // namespace
}  // namespace kst
