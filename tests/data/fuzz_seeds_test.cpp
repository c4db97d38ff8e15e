// The fuzz harnesses start from seeds the project's own writers make. This test
// keeps the committed seeds equal to what the writers produce; run it with
// KESTROM_WRITE_SEEDS=1 to write them anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "data/folder_provider.h"
#include "data/zip_reader.h"
#include "zip_fixtures.h"

using namespace kst;
using namespace kst::datatest;

namespace {

// One corpus file: its name inside the harness's corpus folder and the bytes the project's writers
// produce for it.
struct Seed {
    std::string file;
    std::vector<uint8_t> bytes;
};

// The zip seeds are a plain archive, that archive behind 64 bytes of noise, an archive holding it
// stored inside, and an empty archive. The plain archive mixes deflated, stored and directory
// entries.
std::vector<Seed> zipSeeds() {
    auto plain = zipOf({{"FIGHTR0.AF", textBytes(std::string(200, 'f'))},
                        {"kst/MAIN.BK", textBytes("main")},
                        {"kst/", {}},
                        {"SOUNDS.DAT", noise(80), ZipWriter::Method::STORE},
                        {"ENGLISH.DAT", textBytes("strings strings strings"), ZipWriter::Method::DEFLATE}});
    // Noise in front means the archive no longer starts at byte 0, as in an installer.
    auto prefixed = noise(64, 5);
    prefixed.insert(prefixed.end(), plain.begin(), plain.end());
    auto nested =
        zipOf({{"inner.zip", plain, ZipWriter::Method::STORE}, {"README.TXT", textBytes("read me")}});
    return {
        {"plain.zip", plain}, {"prefixed.exe", prefixed}, {"nested.zip", nested}, {"empty.zip", zipOf({})}};
}

// The manifest seeds are a valid list, a list naming a file the data lacks, entries with a path
// escape, no name or a bare number, and a files member that is an object rather than an array.
std::vector<Seed> manifestSeeds() {
    return {{"valid.json",
             textBytes(R"({"files":[{"name":"MAIN.BK","size":3},{"name":"fightr0.af","size":1}]})")},
            {"missing_file.json", textBytes(R"({"files":[{"name":"SOUNDS.DAT","size":9}]})")},
            {"bad_entries.json", textBytes(R"({"files":[{"name":"../MAIN.BK"},{"size":-1},7]})")},
            {"not_array.json", textBytes(R"({"files":{"name":"MAIN.BK"}})")}};
}

// What an archive holds, by name: compared instead of the bytes, which another
// zlib may deflate differently.
std::vector<std::pair<std::string, std::vector<uint8_t>>> contentsOf(std::span<const uint8_t> zip) {
    // Pairs follow the reader's entry order, so the order of the entries counts in the comparison
    // as well as their names and bytes.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> contents;
    ZipReader reader(zip);
    for (const auto& entry : reader.entries()) contents.emplace_back(entry.name, reader.extract(entry));
    return contents;
}

using Compare = std::function<void(const std::vector<uint8_t>& committed, const Seed& seed)>;

// When KESTROM_WRITE_SEEDS is exactly "1", each seed is first written to fuzz/corpus/<folder>
// under the source tree. With any other value it is only checked. In both modes the committed file
// must exist, and its bytes go to compare.
void checkSeeds(const std::string& folder, const std::vector<Seed>& seeds, const Compare& compare) {
    auto dir = std::filesystem::path(KESTROM_SOURCE_DIR) / "fuzz" / "corpus" / folder;
    const char* write = std::getenv("KESTROM_WRITE_SEEDS");
    for (const auto& seed : seeds) {
        auto file = dir / seed.file;
        // Only the string "1" writes; "0", "true" or an empty value just checks.
        if (write && std::string(write) == "1") {
            std::filesystem::create_directories(dir);
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(seed.bytes.data()), seed.bytes.size());
        }
        // ASSERT_TRUE returns from checkSeeds on the first missing seed, so the later seeds of
        // that folder go unchecked in that run.
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        compare(readWholeFile(file, seed.file), seed);
    }
}

}  // namespace

// Archives are compared through contentsOf, by entry name and extracted bytes, so a committed seed
// deflated by another zlib still matches.
TEST(DataFuzzSeeds, ZipSeedsAreCurrent) {
    checkSeeds("zip_reader", zipSeeds(), [](const std::vector<uint8_t>& committed, const Seed& seed) {
        EXPECT_EQ(contentsOf(committed), contentsOf(seed.bytes)) << seed.file;
    });
}

// Manifest seeds are plain text and must match byte for byte.
TEST(DataFuzzSeeds, ManifestSeedsAreCurrent) {
    checkSeeds("manifest", manifestSeeds(), [](const std::vector<uint8_t>& committed, const Seed& seed) {
        EXPECT_EQ(committed, seed.bytes) << seed.file;
    });
}
