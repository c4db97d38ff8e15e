// Where a run's game files came from and the fingerprint of a fight's files.
#include "data/content_origin.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/folder_provider.h"
#include "data/game_files.h"
#include "data/memory_provider.h"
#include "tests/data/temp_dir.h"

namespace kst {
namespace {

std::vector<uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// A data folder with FIGHTR0.AF in front of a kit with FIGHTR1.AF and ARENA0.BK;
// FIGHTR2.AF imported, FIGHTR3.AF from a package.
struct Store {
    datatest::TempDir dir;
    GameFiles files;
    ContentOrigin origin;
    Store() {
        dir.write("gamedata/fightr0.af", bytes("folder robot"));
        files.addProvider(std::make_unique<FolderProvider>(dir.path()));
        auto kit = std::make_unique<MemoryProvider>();
        kit->add("gamedata/FIGHTR1.AF", bytes("kit robot"));
        kit->add("gamedata/ARENA0.BK", bytes("kit arena"));
        files.addProvider(std::move(kit));
        files.put("FIGHTR2.AF", bytes("imported robot"));
        files.setModFile("FIGHTR3.AF", bytes("package robot"));
        for (const char* name : {"FIGHTR0.AF", "FIGHTR1.AF", "ARENA0.BK"}) files.load(name);
        origin.imported = {"FIGHTR2.AF"};
        origin.folder = dir.path();
    }
};

TEST(ContentOrigin, EachFileNamesItsSource) {
    Store s;
    const std::string folder = "folder " + s.dir.path().string();
    const struct {
        const char* name;
        std::string source;
    } cases[] = {
        {"FIGHTR0.AF", folder},     {"fightr0.af", folder},    {"FIGHTR1.AF", "kit"},
        {"FIGHTR2.AF", "imported"}, {"FIGHTR3.AF", "package"}, {"ARENA0.BK", "kit"},
    };
    for (const auto& c : cases) EXPECT_EQ(contentSource(s.files, s.origin, c.name), c.source) << c.name;
    // Without a folder nothing is said to come from one.
    EXPECT_EQ(contentSource(s.files, ContentOrigin{}, "FIGHTR0.AF"), "kit");
}

TEST(ContentOrigin, TheLineListsSourcesOnceAndTheFingerprintFollowsTheBytes) {
    Store s;
    const std::array<int, 2> kitAndFolder{1, 0};
    const std::string line = fightContentLine(s.files, s.origin, kitAndFolder, 0);
    EXPECT_EQ(line.substr(0, line.size() - 8),
              "content: kit + folder " + s.dir.path().string() + "; fingerprint ");
    const std::array<int, 2> sameTwice{2, 2};
    EXPECT_EQ(fightContentLine(s.files, s.origin, sameTwice, 0).substr(0, 33),
              "content: imported + kit; fingerpr");

    const uint32_t before = fightContentFingerprint(s.files, kitAndFolder, 0);
    EXPECT_EQ(fightContentFingerprint(s.files, kitAndFolder, 0), before);
    const std::array<int, 2> swapped{0, 1};
    EXPECT_NE(fightContentFingerprint(s.files, swapped, 0), before);
    // One byte of one fighter file is another fight.
    s.files.setModFile("FIGHTR1.AF", bytes("kit robol"));
    EXPECT_NE(fightContentFingerprint(s.files, kitAndFolder, 0), before);
}

}  // namespace
}  // namespace kst
