// The fuzz harnesses start from seed files made by the project's own writers.
// With KESTROM_WRITE_SEEDS=1 this test writes them afresh into fuzz/corpus/;
// it always checks that the committed seeds read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/binary_reader.h"
#include "data/binary_writer.h"
#include "formats/altpals.h"
#include "formats/describe_file.h"
#include "tests/formats/fixtures.h"

namespace kst {
namespace {

namespace fs = std::filesystem;

// Builds the path of one seed file as KESTROM_SOURCE_DIR/fuzz/corpus/<kind>/<name>; the test
// passes the kind here and appends the file name itself.
fs::path corpus(const std::string& name) {
    return fs::path(KESTROM_SOURCE_DIR) / "fuzz" / "corpus" / name;
}

// Reads the whole file as raw bytes. A file that is missing or cannot be opened yields an empty
// vector, which the test then reports as a failure for that path.
std::vector<uint8_t> readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Builds every seed of one kind, keyed by file name, from fixtures passed through the project's
// own writers. An unknown kind returns an empty map.
std::map<std::string, std::vector<uint8_t>> seeds(const std::string& kind) {
    std::map<std::string, std::vector<uint8_t>> out;
    if (kind == "sprite") {
        // The shared sprite carries index 3 and its own data. The borrower is a copy marked
        // missing, so it is written as a header that names index 3 and stores no pixel data.
        Sprite shared = fixtures::ellipseSprite(12, 9, -6, -9);
        shared.index = 3;
        Sprite borrower = shared;
        borrower.missing = 1;
        Sprite empty;
        empty.width = 4;
        empty.height = 4;
        // Seeds are numbered in list order: seed0 is the larger ellipse, seed1 the owner of index
        // 3, seed2 its borrower and seed3 the empty 4 x 4 sprite with no data.
        int n = 0;
        for (const Sprite& s : {fixtures::ellipseSprite(20, 14, -10, -14), shared, borrower, empty}) {
            BinaryWriter w;
            writeSprite(w, s);
            out["seed" + std::to_string(n++)] = w.take();
        }
    } else if (kind == "bk") {
        out["random1"] = writeBk(fixtures::RandomModels(1).bk());
        out["random2"] = writeBk(fixtures::RandomModels(2).bk());
        BkFile small = fixtures::smallBk();
        small.width = 16;
        small.height = 8;
        // The background is resized so its length matches the new 16 x 8 size, which is 128
        // entries.
        small.background.resize(16 * 8);
        out["small"] = writeBk(small);
    } else if (kind == "af") {
        out["small"] = writeAf(fixtures::smallAf());
        out["random1"] = writeAf(fixtures::RandomModels(1).af());
    } else if (kind == "describe_json") {
        // The first byte picks the reader: even a fighter, odd a scene.
        auto tagged = [](uint8_t kind, std::vector<uint8_t> file) {
            file.insert(file.begin(), kind);
            return file;
        };
        out["af_small"] = tagged(0, writeAf(fixtures::smallAf()));
        out["af_shared_giant"] = tagged(0, writeAf(fixtures::sharedGiantAf()));
        BkFile small = fixtures::smallBk();
        small.width = 16;
        small.height = 8;
        small.background.resize(16 * 8);
        // The literal is split after \x82 because a hex escape keeps consuming hex digits, so a
        // following B5 would otherwise be read as part of the escape.
        small.anims[3]->body.animString =
            "A5-bs100\x82"
            "B5-C5";
        out["bk_small"] = tagged(1, writeBk(small));
    } else if (kind == "altpals") {
        AltPals pals;
        for (int p = 0; p < kAltPalCount; ++p) pals[p] = fixtures::rampPalette();
        out["ramps"] = writeAltPals(pals);
    }
    return out;
}

TEST(FormatsFuzzSeeds, CommittedSeedsReadBack) {
    // Only the presence of the variable is checked, so any value, even 0 or an empty one, turns
    // writing on.
    const bool write = std::getenv("KESTROM_WRITE_SEEDS") != nullptr;
    for (const char* kind : {"sprite", "bk", "af", "altpals", "describe_json"}) {
        // Seeds are rebuilt on every run, but unless writing is on only their names are used; the
        // bytes checked below always come from disk.
        for (const auto& [name, bytes] : seeds(kind)) {
            fs::path p = corpus(kind) / name;
            if (write) {
                fs::create_directories(p.parent_path());
                std::ofstream(p, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            }
            auto stored = readAll(p);
            ASSERT_FALSE(stored.empty()) << p;
            std::string k = kind;
            if (k == "sprite") {
                BinaryReader r(stored);
                EXPECT_NO_THROW(readSprite(r)) << p;
            } else if (k == "bk") {
                EXPECT_NO_THROW(parseBk(stored)) << p;
            } else if (k == "af") {
                EXPECT_NO_THROW(parseAf(stored)) << p;
            } else if (k == "describe_json") {
                std::ostringstream json;
                // Skips the tag byte and passes true for an even tag, matching the tagging in
                // seeds.
                EXPECT_NO_THROW(describeFileJson(std::span(stored).subspan(1), stored[0] % 2 == 0, json))
                    << p;
            } else {
                EXPECT_NO_THROW(parseAltPals(stored)) << p;
            }
        }
    }
}

}  // namespace
}  // namespace kst
