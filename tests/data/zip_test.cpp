/*
 * Exercises ZipReader on archives built by the project's ZipWriter. The tests cover round trips
 * and the writer's choice of method, an archive behind a prefix, input that is not a zip, single
 * damaged fields, size limits and unknown methods, and names without the UTF-8 flag. Damage is
 * made by patching fields of a good archive at their standard ZIP offsets from the central
 * directory or end record. Each failure is compared by the exact user-facing message of the thrown
 * kst::Error.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "data/zip_reader.h"
#include "zip_fixtures.h"

using namespace kst;
using namespace kst::datatest;

namespace {

// Returns the kst::Error message, or "no error" when run finishes. Any other exception passes
// through.
std::string errorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

// Extracts every entry; the first error's message.
std::string extractAll(const std::vector<uint8_t>& zip) {
    // The reader is built inside the callback, so errors from the constructor are reported as well
    // as those from extract.
    return errorOf([&] {
        ZipReader reader(zip);
        for (const auto& entry : reader.entries()) reader.extract(entry);
    });
}

}  // namespace

TEST(Zip, WriterAndReaderRoundTrip) {
    std::vector<uint8_t> text(5000, 'k');
    auto picture = textBytes(std::string(200, 'p'));
    auto zip = zipOf({{"dir/", {}},
                      {"small.txt", textBytes("tiny")},
                      {"big.txt", text},
                      {"art/sprite.png", picture},
                      {"forced.bin", textBytes("ab"), ZipWriter::Method::DEFLATE},
                      {"noise.bin", noise(3000), ZipWriter::Method::AUTO},
                      {"Ünïcode.AF", textBytes("u")}});
    ZipReader reader(zip);
    const auto& entries = reader.entries();
    ASSERT_EQ(entries.size(), 7u);
    // Deflated only when over 64 bytes, not a picture, and smaller that way.
    const uint16_t methods[] = {0, 0, 8, 0, 8, 0, 0};
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].method, methods[i]) << entries[i].name;
    EXPECT_TRUE(entries[0].isFolder());
    EXPECT_EQ(reader.extract(entries[2]), text);
    EXPECT_EQ(reader.extract(entries[3]), picture);
    EXPECT_EQ(reader.extract(entries[4]), textBytes("ab"));
    EXPECT_EQ(reader.extract(entries[5]), noise(3000));
    EXPECT_EQ(entries[6].name, "Ünïcode.AF");
}

TEST(Zip, ArchiveBehindAPrefixReadsAsOne) {
    auto zip = zipOf({{"FIGHTR0.AF", textBytes(std::string(300, 'f'))}});
    // An installer stub in front, with the offsets left as they were (and as adjusted ones).
    auto installer = noise(70000);
    installer.insert(installer.end(), zip.begin(), zip.end());
    ZipReader shifted(installer);
    ASSERT_EQ(shifted.entries().size(), 1u);
    EXPECT_EQ(shifted.extract(shifted.entries()[0]), textBytes(std::string(300, 'f')));

    auto adjusted = installer;
    size_t end = adjusted.size() - 22;
    // The end record takes the last 22 bytes, and its offset field is at +16. Adding 70000 to it
    // and to the local header offset at +42 of the central header makes both offsets absolute.
    size_t central = 70000 + readU32(adjusted, end + 16);
    patchU32(adjusted, end + 16, static_cast<uint32_t>(central));
    patchU32(adjusted, central + 42, 70000);
    ZipReader absolute(adjusted);
    EXPECT_EQ(absolute.extract(absolute.entries()[0]), textBytes(std::string(300, 'f')));
}

TEST(Zip, NotAZip) {
    // The inputs are empty, one byte shorter than the 22-byte end record, and 100000 noise bytes
    // with no end record.
    for (const auto& data : {std::vector<uint8_t>{}, noise(21), noise(100000)}) {
        // open reports failure by an empty result, while the constructor throws.
        EXPECT_FALSE(ZipReader::open(data));
        EXPECT_EQ(errorOf([&] { ZipReader reader(data); }), "This is not a zip archive.");
    }
}

TEST(Zip, DamagedArchives) {
    const std::string damaged = "The archive is damaged.";
    auto good = zipOf({{"A.BK", textBytes(std::string(500, 'a'))}, {"B.BK", textBytes("bb")}});
    const size_t central = centralAt(good);
    const size_t end = good.size() - 22;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> harm;
    };
    // Each case breaks one field in a copy. For example, "stored sizes differ" skips the first
    // central header (46 bytes plus the 4-byte name) and sets B.BK's compressed size to 1 while 2
    // bytes are declared uncompressed.
    const Case cases[] = {
        {"central signature", [&](auto& z) { z[central] ^= 0xff; }},
        {"entry count past the directory", [&](auto& z) { patchU16(z, end + 10, 3); }},
        {"directory past the end record", [&](auto& z) { patchU32(z, end + 12, 0x7fffffff); }},
        {"name past the data", [&](auto& z) { patchU16(z, central + 28, 0xffff); }},
        {"local header offset", [&](auto& z) { patchU32(z, central + 42, 0xfffffff0); }},
        {"local signature", [&](auto& z) { z[0] ^= 0xff; }},
        {"data past the archive", [&](auto& z) { patchU32(z, central + 20, 0xfffffff0); }},
        {"inflates beyond its declared size", [&](auto& z) { patchU32(z, central + 24, 100); }},
        {"inflates short of its declared size", [&](auto& z) { patchU32(z, central + 24, 900); }},
        {"checksum", [&](auto& z) { z[central + 16] ^= 1; }},
        {"truncated deflate data", [&](auto& z) { patchU32(z, central + 20, 3); }},
        {"stored sizes differ", [&](auto& z) { patchU32(z, central + 50 + 20, 1); }},
    };
    for (const auto& c : cases) {
        auto zip = good;
        c.harm(zip);
        // Every kind of damage yields the same generic message; c.what names the case when one
        // fails.
        EXPECT_EQ(extractAll(zip), damaged) << c.what;
    }
}

TEST(Zip, SizeLimitsAndMethods) {
    auto zip = zipOf({{"A.BK", textBytes(std::string(500, 'a'))}, {"B.BK", textBytes("bb")}});
    const size_t central = centralAt(zip);
    // The second central header starts after the 46-byte fixed part and the 4-byte name "A.BK".
    const size_t second = central + 46 + 4;
    auto oneHuge = zip;
    // A declared size one byte over 0x40000000 is refused when extracted.
    patchU32(oneHuge, central + 24, 0x40000001);
    EXPECT_EQ(extractAll(oneHuge), "The archive is too big to open.");
    auto sumHuge = zip;
    patchU32(sumHuge, central + 24, 0x30000000);
    // Each entry's size, 0x30000000, passes alone, but their sum of 0x60000000 is already refused
    // when the reader is built.
    patchU32(sumHuge, second + 24, 0x30000000);
    EXPECT_EQ(errorOf([&] { ZipReader reader(sumHuge); }), "The archive is too big to open.");
    auto method = zip;
    // An unsupported method number is reported in the message.
    patchU16(method, central + 10, 12);
    EXPECT_EQ(extractAll(method), "Unsupported compression in the archive (method 12).");
}

TEST(Zip, NamesWithoutTheUtf8FlagAreLatin1) {
    auto zip = zipOf({{std::string("CAF\xc9.BK", 7), textBytes("x")}});
    // Clearing the general-purpose flags at +8 removes the UTF-8 flag, so the single name byte
    // 0xC9 must come back as the two-byte UTF-8 form expected below.
    patchU16(zip, centralAt(zip) + 8, 0);
    ZipReader reader(zip);
    EXPECT_EQ(reader.entries()[0].name, "CAF\xc3\x89.BK");
}
