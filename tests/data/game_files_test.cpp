/*
 * Tests GameFiles, a case-insensitive map from game file names to bytes. Bytes arrive by direct
 * puts, deferred producers, or a manifest read through providers. Listed files are read only when
 * first asked for, and the first provider added wins. A mod overlay evicts entries from the typed
 * parse caches. CountingProvider counts reads and throws for chosen paths, so the tests can see
 * when and how often bytes are fetched.
 */
#include "data/game_files.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/error.h"
#include "data/folder_provider.h"
#include "data/memory_provider.h"
#include "temp_dir.h"

using namespace kst;
using kst::datatest::TempDir;

namespace {

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Records the byte count it was parsed from, so a test can tell which version of a file a parse
// saw.
struct FakeFighter {
    int parsedFrom;
};

// Files in memory that counts how often each is read, and fails to read some.
class CountingProvider : public FileProvider {
  public:
    std::map<std::string, std::vector<uint8_t>> files;
    std::set<std::string> broken;
    // Mutable because read is const. It counts before the broken check, so failed reads are
    // counted too.
    mutable std::map<std::string, int> reads;

    std::optional<std::vector<uint8_t>> read(std::string_view path) const override {
        ++reads[std::string(path)];
        // Throwing is how a read failure differs from nullopt, which means not found; GameFiles
        // wraps the message in its own error.
        if (broken.contains(std::string(path))) throw Error(std::string(path) + ": Input/output error");
        auto it = files.find(std::string(path));
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    // has answers from files alone, so a broken path still reports present. list is empty, so
    // names can only come from the manifest.
    bool has(std::string_view path) const override { return files.contains(std::string(path)); }
    std::vector<std::string> list() const override { return {}; }
};

}  // namespace

TEST(GameFiles, NamesAreCaseInsensitiveAndListedSorted) {
    GameFiles files;
    files.put("MAIN.BK", bytesOf("main"));
    files.put("fightr1.af", bytesOf("f1"));
    files.put("FIGHTR0.AF", bytesOf("f0"));
    EXPECT_EQ(files.get("main.bk"), bytesOf("main"));
    EXPECT_TRUE(files.has("Fightr1.Af"));
    // Names come back upper-cased and sorted whatever case they were put with; with an argument
    // only the names ending in .af are listed here.
    EXPECT_EQ(files.list(), (std::vector<std::string>{"FIGHTR0.AF", "FIGHTR1.AF", "MAIN.BK"}));
    EXPECT_EQ(files.list(".af"), (std::vector<std::string>{"FIGHTR0.AF", "FIGHTR1.AF"}));
    try {
        files.get("sounds.dat");
        FAIL();
    } catch (const Error& e) {
        // A name never put or loaded throws, with the name given as the caller spelled it.
        EXPECT_STREQ(e.what(), "Game file not loaded: sounds.dat");
    }
}

TEST(GameFiles, LoadAllFindsFilesWhateverTheirCaseOnDisk) {
    TempDir dir;
    dir.write("GameData/manifest.json",
              bytesOf(R"({"files":[{"name":"MAIN.BK","size":4},{"name":"FIGHTR0.AF","size":6}]})"));
    dir.write("GameData/main.bk", bytesOf("main"));
    dir.write("GameData/Fightr0.af", bytesOf("robot0"));
    GameFiles files;
    files.addProvider(std::make_unique<FolderProvider>(dir.path()));
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    // The folder and file names on disk are in mixed case, yet the lower-case gamedata paths find
    // them.
    ASSERT_TRUE(files.loadAll([&](uint64_t done, uint64_t total) { progress.emplace_back(done, total); }));
    // Progress goes in bytes after each file, in manifest order: MAIN.BK gives 4 of 10, then
    // FIGHTR0.AF gives 10 of 10, with 10 being 4 + 6.
    EXPECT_EQ(progress, (std::vector<std::pair<uint64_t, uint64_t>>{{4, 10}, {10, 10}}));
    EXPECT_EQ(files.get("FIGHTR0.AF"), bytesOf("robot0"));
    EXPECT_EQ(files.load("Main.bk"), bytesOf("main"));
}

TEST(GameFiles, LoadAllFailures) {
    struct Case {
        const char* manifest;  // nullptr: no manifest at all
        bool loads;
        const char* error;  // nullptr: loadAll answers without throwing
    };
    // With no manifest, text that is not JSON, or a files member that is not an array, loadAll
    // returns false. A listed file that is absent, a name with a path part, or an entry that is
    // not an object throws instead.
    const Case cases[] = {
        {nullptr, false, nullptr},
        {"not json", false, nullptr},
        {R"({"files":{"name":"MAIN.BK"}})", false, nullptr},
        {R"({"files":[{"name":"SOUNDS.DAT","size":1}]})", false, "Could not load SOUNDS.DAT (not found)"},
        // Names from the manifest never walk out of the data folder.
        {R"({"files":[{"name":"../secret.bk"}]})", false, "Bad game file name: ../secret.bk"},
        {R"({"files":[{"name":"sub/MAIN.BK"}]})", false, "Bad game file name: sub/MAIN.BK"},
        {R"({"files":[7]})", false, "Bad entry 0 in gamedata/manifest.json"},
    };
    for (const auto& c : cases) {
        auto provider = std::make_unique<MemoryProvider>();
        if (c.manifest) provider->add("gamedata/manifest.json", bytesOf(c.manifest));
        // These files exist so a path-escaping name would find bytes if it were followed; the
        // errors show such names are refused before any read.
        provider->add("secret.bk", bytesOf("x"));
        provider->add("gamedata/sub/MAIN.BK", bytesOf("x"));
        GameFiles files;
        files.addProvider(std::move(provider));
        if (c.error) {
            try {
                files.loadAll(nullptr);
                ADD_FAILURE() << c.manifest;
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
        } else {
            EXPECT_EQ(files.loadAll(nullptr), c.loads) << (c.manifest ? c.manifest : "none");
        }
        // Whether loadAll returns false or throws, nothing stays listed from the partial manifest.
        EXPECT_TRUE(files.list().empty());
    }
}

TEST(GameFiles, ListedFilesAreReadWhenFirstAskedFor) {
    auto owned = std::make_unique<CountingProvider>();
    CountingProvider& provider = *owned;
    provider.files["gamedata/manifest.json"] = bytesOf(
        R"({"files":[{"name":"MAIN.BK","size":4},{"name":"SOUNDS.DAT","size":5},{"name":"BAD.BK","size":1}]})");
    provider.files["gamedata/MAIN.BK"] = bytesOf("main");
    provider.files["gamedata/SOUNDS.DAT"] = bytesOf("sound");
    provider.files["gamedata/BAD.BK"] = bytesOf("x");
    provider.broken.insert("gamedata/BAD.BK");
    GameFiles files;
    files.addProvider(std::move(owned));
    // An imported copy stays in front of the data folder.
    int importReads = 0;
    // putLater stores a producer that runs only when the bytes are first needed, and it outranks
    // the provider's copy of the same name.
    files.putLater("sounds.dat", [&] {
        ++importReads;
        return bytesOf("imported");
    });
    ASSERT_TRUE(files.loadAll(nullptr));
    // After loadAll only the manifest has been read; the listed files are fetched later, on
    // demand.
    EXPECT_EQ(provider.reads, (std::map<std::string, int>{{"gamedata/manifest.json", 1}}));
    EXPECT_EQ(importReads, 0);
    EXPECT_TRUE(files.has("main.bk"));
    // BAD.BK is listed although reading it throws, because listing never reads.
    EXPECT_EQ(files.list(), (std::vector<std::string>{"BAD.BK", "MAIN.BK", "SOUNDS.DAT"}));

    EXPECT_EQ(files.get("Main.bk"), bytesOf("main"));
    EXPECT_EQ(files.load("MAIN.BK"), bytesOf("main"));
    // One read after both get and load: the bytes fetched first are kept and reused.
    EXPECT_EQ(provider.reads["gamedata/MAIN.BK"], 1);
    EXPECT_EQ(files.get("SOUNDS.DAT"), bytesOf("imported"));
    EXPECT_EQ(files.get("SOUNDS.DAT"), bytesOf("imported"));
    // The producer ran once, and the provider's SOUNDS.DAT was never read.
    EXPECT_EQ(importReads, 1);
    EXPECT_EQ(provider.reads["gamedata/SOUNDS.DAT"], 0);

    // A file that cannot be read fails each time it is asked for, and stays listed.
    for (int i = 0; i < 2; ++i) {
        // A failed read is not remembered: each get tries again and throws "Could not load NAME
        // (provider message)".
        try {
            files.get("bad.bk");
            ADD_FAILURE();
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Could not load BAD.BK (gamedata/BAD.BK: Input/output error)");
        }
    }
    EXPECT_TRUE(files.has("BAD.BK"));
    // A new producer replaces MAIN.BK even though it was already loaded; its exception is wrapped
    // the same way.
    files.putLater("MAIN.BK", []() -> std::vector<uint8_t> { throw Error("no longer in the store"); });
    try {
        files.get("MAIN.BK");
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Could not load MAIN.BK (no longer in the store)");
    }
    // Plain bytes from put replace the failing producer, whatever case the name is given in.
    files.put("main.bk", bytesOf("put"));
    EXPECT_EQ(files.get("MAIN.BK"), bytesOf("put"));
}

TEST(GameFiles, FirstProviderWins) {
    auto folder = std::make_unique<MemoryProvider>();
    folder->add("gamedata/MAIN.BK", bytesOf("classic"));
    auto kit = std::make_unique<MemoryProvider>();
    kit->add("gamedata/MAIN.BK", bytesOf("kit"));
    kit->add("gamedata/FIGHTR0.AF", bytesOf("kit robot"));
    GameFiles files;
    files.addProvider(std::move(folder));
    files.addProvider(std::move(kit));
    // MAIN.BK is in both providers and the one added first answers. FIGHTR0.AF exists only in the
    // second, so the lookup falls through to it.
    EXPECT_EQ(files.load("MAIN.BK"), bytesOf("classic"));
    EXPECT_EQ(files.load("FIGHTR0.AF"), bytesOf("kit robot"));
}

TEST(GameFiles, ModOverlayWinsAndDropsParsedEntries) {
    GameFiles files;
    files.put("FIGHTR3.AF", bytesOf("classic"));
    // parseCache<T> hands back one cache per type by reference, so later calls share it.
    auto& cache = files.parseCache<FakeFighter>();
    int parses = 0;
    auto parse = [&] {
        ++parses;
        // classicFile gives the mod bytes while a mod is set. "classic" is 7 bytes and "modded
        // robot" is 12, so parsedFrom shows which bytes were parsed.
        return FakeFighter{static_cast<int>(files.classicFile("fightr3.af").size())};
    };
    EXPECT_EQ(cache.getOrParse("fightr3.af", parse)->parsedFrom, 7);
    // Keys ignore case, so this lookup hits the entry parsed under "fightr3.af" and parses
    // nothing.
    EXPECT_EQ(cache.getOrParse("FIGHTR3.AF", parse)->parsedFrom, 7);
    EXPECT_EQ(parses, 1);

    // Setting a mod file evicts the cached parse for that name whatever its case.
    files.setModFile("Fightr3.af", bytesOf("modded robot"));
    EXPECT_FALSE(cache.contains("FIGHTR3.AF"));
    EXPECT_EQ(cache.getOrParse("FIGHTR3.AF", parse)->parsedFrom, 12);
    EXPECT_TRUE(files.hasModFile("fightr3.af"));
    ASSERT_NE(files.modFile("FIGHTR3.AF"), nullptr);

    // Dropping the mod also evicts, and classicFile returns the original bytes again.
    files.dropModFile("FIGHTR3.AF");
    EXPECT_FALSE(cache.contains("FIGHTR3.AF"));
    EXPECT_EQ(files.modFile("FIGHTR3.AF"), nullptr);
    EXPECT_EQ(files.classicFile("FIGHTR3.AF"), bytesOf("classic"));
    // Two parses in all: one before the mod and one after it. Nothing was parsed after the drop.
    EXPECT_EQ(parses, 2);
}

TEST(GameFiles, ParseThatThrowsLeavesNothingCached) {
    GameFiles files;
    auto& cache = files.parseCache<FakeFighter>();
    // classicFile throws for a file never loaded, and the cache stores no entry for a failed
    // parse.
    EXPECT_THROW(
        cache.getOrParse("FIGHTR0.AF", [&] { return FakeFighter{files.classicFile("FIGHTR0.AF").at(0)}; }),
        Error);
    EXPECT_EQ(cache.size(), 0u);
}

TEST(GameFiles, FighterExistsByCacheOverlayOrGameFile) {
    GameFiles files;
    files.put("FIGHTR0.AF", bytesOf("a"));
    files.setModFile("FIGHTR24.AF", bytesOf("b"));
    // FIGHTR15.AF exists only as a parsed entry in the cache.
    files.parseCache<FakeFighter>().getOrParse("FIGHTR15.AF", [] { return FakeFighter{1}; });
    // hasFighter(n) is true when FIGHTR<n>.AF is a game file, a mod file or a parsed entry;
    // fighter 1 is none of these.
    EXPECT_TRUE(files.hasFighter(0));
    EXPECT_TRUE(files.hasFighter(24));
    EXPECT_TRUE(files.hasFighter(15));
    EXPECT_FALSE(files.hasFighter(1));
}

TEST(GameFiles, FolderProviderStaysInsideItsFolder) {
    TempDir dir;
    dir.write("outside.txt", bytesOf("no"));
    dir.write("data/gamedata/MAIN.BK", bytesOf("yes"));
    FolderProvider provider(dir.path() / "data");
    // Any letter case is found. Parent steps, absolute paths and empty components such as a double
    // slash read nothing.
    EXPECT_TRUE(provider.read("GAMEDATA/main.bk"));
    for (const char* path :
         {"../outside.txt", "gamedata/../../outside.txt", "/etc/passwd", "gamedata//MAIN.BK"}) {
        EXPECT_FALSE(provider.read(path)) << path;
    }
    // list gives paths relative to the folder, so outside.txt above it never appears.
    EXPECT_EQ(provider.list(), std::vector<std::string>{"gamedata/MAIN.BK"});
}
