// The REC harness starts from recordings the project's own writer makes. With
// KESTROM_WRITE_SEEDS=1 this test writes them afresh into fuzz/corpus/rec/; it
// always checks that the committed seeds are what the writer makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "data/binary_writer.h"
#include "replay/rec_file.h"
#include "tests/replay/rec_fixtures.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::vector<uint8_t>> recSeeds() {
    std::map<std::string, std::vector<uint8_t>> out;
    out["bare"] = writeRec(RecFile{});
    out["fight"] = writeRec(fixtures::recording(300));
    out["photos"] = writeRec(fixtures::recording(40, true));
    // Kinds this game reads past, and a tick past the seek bound.
    auto foreign = writeRec(fixtures::recording(20));
    BinaryWriter w;
    for (uint8_t kind : {6, 14, 20, 96}) {
        w.u32(12);
        w.u8(kind);
        w.u8(kind % 2);
        w.fill(kind, recExtraSize(kind));
    }
    w.u32(kRecTickLimit + 1);
    w.u8(kRecInput);
    w.u8(0);
    w.u8(0x30);
    foreign.insert(foreign.end(), w.view().begin(), w.view().end());
    out["foreign"] = foreign;
    return out;
}

TEST(RecFuzzSeeds, CommittedSeedsAreTheWritersOwn) {
    const bool write = std::getenv("KESTROM_WRITE_SEEDS") != nullptr;
    const fs::path dir = fs::path(KESTROM_SOURCE_DIR) / "fuzz" / "corpus" / "rec";
    for (const auto& [name, bytes] : recSeeds()) {
        fs::path p = dir / name;
        if (write) {
            fs::create_directories(dir);
            std::ofstream(p, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        std::ifstream f(p, std::ios::binary);
        std::vector<uint8_t> stored{std::istreambuf_iterator<char>(f), {}};
        EXPECT_EQ(stored, bytes) << p;
        EXPECT_NO_THROW(readRec(stored)) << p;
    }
}

}  // namespace
}  // namespace kst
