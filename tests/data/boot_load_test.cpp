/*
 * Checks the order in which loadGameFiles looks for game files in one ObjectStore. Files shipped
 * in a folder with a manifest give LOADED. An empty set with nothing stored gives NEEDS_IMPORT.
 * Once an import holding the required files is saved, an empty set gives RESTORED and is filled
 * from it.
 */
#include "data/boot_load.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "data/memory_provider.h"
#include "data/object_store.h"
#include "temp_dir.h"

using namespace kst;
using kst::datatest::TempDir;

TEST(BootLoad, DataFolderThenStoredImportThenImportScreen) {
    TempDir dir;
    ObjectStore store(dir.path() / "kestromr.db");

    auto folder = std::make_unique<MemoryProvider>();
    const std::string manifest = R"({"files":[{"name":"A.BK","size":1}]})";
    folder->add("gamedata/manifest.json", {manifest.begin(), manifest.end()});
    folder->add("gamedata/A.BK", {1});
    GameFiles shipped;
    shipped.addProvider(std::move(folder));
    std::vector<double> progress;
    EXPECT_EQ(loadGameFiles(shipped, store, [&](double p) { progress.push_back(p); }), BootFiles::LOADED);
    // The shipped load makes exactly one progress report, 0.8.
    EXPECT_EQ(progress, std::vector<double>{0.8});

    LogCapture quiet;
    GameFiles empty;
    // LogCapture keeps the lines this failing lookup logs out of the test output.
    EXPECT_EQ(loadGameFiles(empty, store, nullptr), BootFiles::NEEDS_IMPORT);
    ASSERT_TRUE(
        store.saveImport({{"FIGHTR0.AF", {1}}, {"MAIN.BK", {2}}, {"SOUNDS.DAT", {3}}, {"ENGLISH.DAT", {4}}}));
    GameFiles restored;
    EXPECT_EQ(loadGameFiles(restored, store, nullptr), BootFiles::RESTORED);
    EXPECT_TRUE(restored.has("main.bk"));
}
