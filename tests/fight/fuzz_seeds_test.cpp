// Seeds of the two-fighter fuzz harness, made by the project's own writers. With
// KESTROM_WRITE_SEEDS=1 this test writes them afresh into fuzz/corpus/fighters/;
// it always checks that both fighter files of each committed seed read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "data/binary_writer.h"
#include "formats/af.h"
#include "tests/formats/fixtures.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

fs::path corpusDir() {
    return fs::path(KESTROM_SOURCE_DIR) / "fuzz" / "corpus" / "fighters";
}

// Robot and pilot of both sides, the two files (u16 length each), then input values.
std::vector<uint8_t> seed(std::array<uint8_t, 8> sides, const std::vector<uint8_t>& first,
                          const std::vector<uint8_t>& second, const std::vector<uint8_t>& inputs) {
    BinaryWriter w;
    for (uint8_t b : sides) w.u8(b);
    for (const auto* file : {&first, &second}) {
        EXPECT_LT(file->size(), 65536u);
        w.u16(static_cast<uint16_t>(file->size()));
        w.bytes(*file);
    }
    w.bytes(inputs);
    return w.take();
}

std::map<std::string, std::vector<uint8_t>> seeds() {
    // Walk in, punch, crouch-kick, throw attempts, jumps, then the other way round.
    const std::vector<uint8_t> pattern = {64, 32, 64, 1, 4, 1, 16 | 2, 1, 64 | 4, 1, 8, 32, 8 | 2, 1, 1, 4};
    const auto small0 = writeAf(fixtures::smallAf(0));
    const auto small3 = writeAf(fixtures::smallAf(3));
    std::map<std::string, std::vector<uint8_t>> out;
    out["same_robot"] = seed({0, 10, 10, 10, 5, 10, 10, 10}, small0, {}, pattern);
    out["extra_robot_ids"] = seed({12, 255, 255, 255, 40, 0, 0, 0}, small0, small3, pattern);
    out["random_files"] = seed({3, 20, 5, 7, 9, 1, 25, 3}, writeAf(fixtures::RandomModels(3).af()),
                               writeAf(fixtures::RandomModels(4).af()), {});
    return out;
}

TEST(FightFuzzSeeds, CommittedSeedsHoldTwoReadableFighterFiles) {
    const bool write = std::getenv("KESTROM_WRITE_SEEDS") != nullptr;
    for (const auto& [name, bytes] : seeds()) {
        const fs::path p = corpusDir() / name;
        if (write) {
            fs::create_directories(p.parent_path());
            std::ofstream(p, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        std::ifstream f(p, std::ios::binary);
        std::vector<uint8_t> stored{std::istreambuf_iterator<char>(f), {}};
        ASSERT_GT(stored.size(), 10u) << p;
        size_t at = 8;
        for (int file = 0; file < 2; ++file) {
            ASSERT_LE(at + 2, stored.size()) << p;
            const size_t n = stored[at] | (static_cast<size_t>(stored[at + 1]) << 8);
            at += 2;
            ASSERT_LE(at + n, stored.size()) << p;
            if (n > 0) {
                EXPECT_NO_THROW(parseAf(std::span<const uint8_t>(stored).subspan(at, n)))
                    << p << " file " << file;
            }
            at += n;
        }
    }
}

}  // namespace
}  // namespace kst
