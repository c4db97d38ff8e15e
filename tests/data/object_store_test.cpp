/*
 * Exercises ObjectStore, the SQLite-backed store for imported game files, music, replays, mods and
 * studio projects. Game data is written as a whole import: each save replaces every earlier file,
 * and a failure or thrown error keeps the previous import intact. Records of the other kinds are
 * added with store-assigned ids or put by key, and listings omit the bytes that the get calls
 * return. The later tests check the refusal of unreachable or newer-version files, the file layout
 * seen from a separate sqlite3 connection, and how the default path follows XDG_DATA_HOME and
 * HOME.
 */
#include "data/object_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/error.h"
#include "core/log.h"
#include "temp_dir.h"

using namespace kst;
using kst::datatest::TempDir;

namespace {

// Copies the characters of the text byte for byte into a vector.
std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Runs fixed SQL on the store's file from outside, as another program would.
void execOn(const std::filesystem::path& file, const char* sql) {
    // ASSERT_EQ returns from this helper only, so a failed open skips the exec and the close, but
    // the calling test keeps running.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Streaming sqlite3_errmsg puts SQLite's own reason into the failure message.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

TEST(ObjectStore, GameDataIsReplacedAsAWhole) {
    TempDir dir;
    // The "sub" folder does not exist yet, so the passing save below shows the store creates it.
    ObjectStore store(dir.path() / "sub" / "kestromr.db");
    // An empty store reads as an empty map, not as a failure.
    EXPECT_EQ(store.readGameData(), FileMap{});
    const FileMap first{
        {"MAIN.BK", bytesOf("m")}, {"A'); DROP TABLE gamedata;--", bytesOf("q")}, {"E.BK", {}}};
    ASSERT_TRUE(store.saveImport(first));
    EXPECT_EQ(store.readGameData(), first);
    const FileMap second{{"FIGHTR0.AF", bytesOf("f")}};
    ASSERT_TRUE(store.saveImport(second));
    // Reading back only the second map shows the first import's files are gone, not merged.
    EXPECT_EQ(store.readGameData(), second);

    // A write that fails half-way leaves the earlier import whole.
    execOn(store.path(),
           "CREATE TRIGGER refuse BEFORE INSERT ON gamedata WHEN NEW.name = 'Z.BK' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    LogCapture log;
    // The trigger refuses only Z.BK, so the save fails part-way through. Reading back the second
    // import shows nothing from this attempt was kept.
    EXPECT_FALSE(store.saveImport({{"A.BK", bytesOf("a")}, {"Z.BK", bytesOf("z")}}));
    EXPECT_EQ(store.readGameData(), second);
    EXPECT_TRUE(log.contains("[storage] saving the imported game files failed"));
    // lastError carries the message raised by the trigger.
    EXPECT_NE(store.lastError().find("refused"), std::string::npos);
}

TEST(ObjectStore, GameFilesAreListedAndReadOneByOne) {
    TempDir dir;
    ObjectStore store(dir.path() / "kestromr.db");
    EXPECT_EQ(store.listGameData(), std::vector<std::string>{});
    ASSERT_TRUE(store.saveImport({{"MAIN.BK", bytesOf("m")}, {"A'); DROP TABLE gamedata;--", bytesOf("q")}}));
    // Listing gives names only, in ascending byte order: "A" sorts before "M".
    EXPECT_EQ(store.listGameData(), (std::vector<std::string>{"A'); DROP TABLE gamedata;--", "MAIN.BK"}));
    EXPECT_EQ(store.readGameFile("MAIN.BK"), bytesOf("m"));
    EXPECT_EQ(store.readGameFile("A'); DROP TABLE gamedata;--"), bytesOf("q"));
    LogCapture log;
    // Names match case-sensitively, so the lowercase name is missing and the read comes back
    // empty.
    EXPECT_FALSE(store.readGameFile("main.bk"));
    EXPECT_EQ(store.lastError(), "main.bk is no longer in the store");
    EXPECT_TRUE(log.contains("[storage] reading an imported game file failed"));
}

TEST(ObjectStore, GameDataFilledOneFileAtATime) {
    TempDir dir;
    ObjectStore store(dir.path() / "kestromr.db");
    const FileMap first{{"MAIN.BK", bytesOf("m")}};
    ASSERT_TRUE(store.saveImport(first));
    // A later write of a name replaces the earlier one.
    ASSERT_TRUE(store.saveImport([](const ObjectStore::GameDataWriter& write) {
        write("FIGHTR0.AF", bytesOf("one"));
        write("FIGHTR0.AF", bytesOf("two"));
    }));
    // MAIN.BK from the earlier import is gone too, so a callback save also replaces the whole
    // import.
    EXPECT_EQ(store.readGameData(), (FileMap{{"FIGHTR0.AF", bytesOf("two")}}));

    // When the filling gives up, its error passes on and the stored import stays.
    ASSERT_TRUE(store.saveImport(first));
    // The callback's exception propagates out of saveImport, and the A.BK written before it is
    // discarded.
    EXPECT_THROW(store.saveImport([](const ObjectStore::GameDataWriter& write) {
        write("A.BK", bytesOf("a"));
        throw Error("gave up");
    }),
                 Error);
    EXPECT_EQ(store.readGameData(), first);

    // A failed write is "not saved", even when the filling catches it.
    execOn(store.path(),
           "CREATE TRIGGER refuse BEFORE INSERT ON gamedata WHEN NEW.name = 'Z.BK' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    LogCapture log;
    // The writer throws when the trigger refuses Z.BK. The callback swallows that and writes A.BK,
    // yet the save still reports failure and keeps the first import.
    EXPECT_FALSE(store.saveImport([](const ObjectStore::GameDataWriter& write) {
        try {
            write("Z.BK", bytesOf("z"));
        } catch (const std::exception&) {
        }
        write("A.BK", bytesOf("a"));
    }));
    EXPECT_EQ(store.readGameData(), first);
}

TEST(ObjectStore, MusicIdsAscendAndAreNotReused) {
    TempDir dir;
    ObjectStore store(dir.path() / "kestromr.db");
    // Id 0 is passed in; the returned value is the id the store assigned. The size 3 matches the
    // three data bytes.
    auto a = store.addMusic({0, "Song A", 3, "audio/mpeg", bytesOf("abc")});
    auto b = store.addMusic({0, "Song B", 2, "audio/ogg", bytesOf("de")});
    ASSERT_TRUE(a && b);
    EXPECT_LT(*a, *b);
    auto list = store.listMusic();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].name, "Song B");
    EXPECT_EQ((*list)[1].type, "audio/ogg");
    // Listing leaves the bytes out; getMusic below is the call that loads them.
    EXPECT_TRUE((*list)[1].data.empty());
    auto song = store.getMusic(*a);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->data, bytesOf("abc"));
    EXPECT_EQ(song->size, 3);
    ASSERT_TRUE(store.deleteMusic(*b));
    EXPECT_FALSE(store.getMusic(*b));
    auto c = store.addMusic({0, "Song C", 0, "audio/wav", {}});
    ASSERT_TRUE(c);
    // c is added after b was deleted, yet gets a larger id, so b's id is not handed out again.
    EXPECT_GT(*c, *b);
}

TEST(ObjectStore, Replays) {
    TempDir dir;
    ObjectStore store(dir.path() / "kestromr.db");
    // Each replay is a meta text plus raw bytes; addReplay returns its id.
    auto first = store.addReplay(R"({"kept":false})", bytesOf("REC1"));
    auto second = store.addReplay(R"({"kept":false})", bytesOf("REC2"));
    ASSERT_TRUE(first && second);
    // Only the meta text of the first replay is replaced; the list below shows the change.
    ASSERT_TRUE(store.setReplayMeta(*first, R"({"kept":true})"));
    auto list = store.listReplays();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].meta, R"({"kept":true})");
    // As with music, listing omits the replay bytes.
    EXPECT_TRUE((*list)[0].data.empty());
    EXPECT_EQ(store.getReplay(*second)->data, bytesOf("REC2"));
    ASSERT_TRUE(store.deleteReplay(*first));
    EXPECT_EQ(store.listReplays()->size(), 1u);
}

TEST(ObjectStore, ModsAndStudioProjectsReplaceByKey) {
    TempDir dir;
    ObjectStore store(dir.path() / "kestromr.db");
    ModRecord mod{"me.robots", "Robots", "1.0", "Me", "Two robots", true, bytesOf("PK"), 1000};
    ASSERT_TRUE(store.putMod(mod));
    mod.enabled = false;
    mod.version = "1.1";
    // Putting the same id "me.robots" again overwrites the earlier record rather than adding a
    // second one.
    ASSERT_TRUE(store.putMod(mod));
    ASSERT_TRUE(store.putMod({"a.first", "First", "1.0", "", "", true, {}, 5}));
    auto mods = store.listMods();
    ASSERT_TRUE(mods);
    // Two mods remain: the second put replaced the first rather than adding to it.
    ASSERT_EQ(mods->size(), 2u);
    auto stored = store.getMod("me.robots");
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->enabled);
    EXPECT_EQ(stored->version, "1.1");
    EXPECT_EQ(stored->bytes, bytesOf("PK"));
    ASSERT_TRUE(store.deleteMod("me.robots"));
    EXPECT_FALSE(store.getMod("me.robots"));

    ASSERT_TRUE(store.putStudio({"old", "Old mod", 100, bytesOf("o")}));
    ASSERT_TRUE(store.putStudio({"new", "New mod", 300, bytesOf("n")}));
    ASSERT_TRUE(store.putStudio({"mid", "Mid mod", 200, bytesOf("m")}));
    // Re-putting "old" with 400 replaces its bytes and moves it ahead of "new" (300) and "mid"
    // (200).
    ASSERT_TRUE(store.putStudio({"old", "Old mod", 400, bytesOf("o2")}));
    auto projects = store.listStudio();
    ASSERT_TRUE(projects);
    std::vector<std::string> keys;
    for (const auto& p : *projects) keys.push_back(p.key);
    // The list follows the third field in descending order: 400, 300, 200.
    EXPECT_EQ(keys, (std::vector<std::string>{"old", "new", "mid"}));
    EXPECT_EQ(store.getStudio("old")->bytes, bytesOf("o2"));
    ASSERT_TRUE(store.deleteStudio("mid"));
    EXPECT_FALSE(store.getStudio("mid"));
}

TEST(ObjectStore, UnavailableStoreReadsAbsentAndSavesNothing) {
    TempDir dir;
    // A regular file named "file" stands where the store's folder should be, so nothing under it
    // can be opened.
    dir.write("file", bytesOf("not a folder"));
    LogCapture log;
    ObjectStore store(dir.path() / "file" / "kestromr.db");
    EXPECT_FALSE(store.readGameData());
    EXPECT_FALSE(store.saveImport({{"MAIN.BK", bytesOf("m")}}));
    EXPECT_FALSE(store.addMusic({}));
    EXPECT_FALSE(store.listReplays());
    EXPECT_FALSE(store.putMod({}));
    EXPECT_FALSE(store.listStudio());
    // Each failed call above is logged with the [storage] tag.
    EXPECT_TRUE(log.contains("[storage]"));

    // A file written by a newer game is left alone.
    ObjectStore newer(dir.path() / "newer.db");
    ASSERT_TRUE(newer.saveImport({{"MAIN.BK", bytesOf("m")}}));
    // Sets user_version to 6, one above the 5 the layout test finds, after the store already wrote
    // the file. Every later access has to refuse it.
    execOn(newer.path(), "PRAGMA user_version = 6");
    EXPECT_FALSE(newer.readGameData());
    EXPECT_NE(newer.lastError().find("newer version"), std::string::npos);
}

TEST(ObjectStore, LayoutVersionWalAndKeyValueTable) {
    TempDir dir;
    ObjectStore store(dir.path() / "kestromr.db");
    ASSERT_TRUE(store.listMods());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.path().c_str(), &db), SQLITE_OK);
    // Returns the first column of the first row as text, or an empty string when preparing fails
    // or no row comes back.
    auto single = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // sqlite3_column_text returns unsigned char pointers, hence the cast before building a
            // std::string.
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return value;
    };
    EXPECT_EQ(single("PRAGMA user_version"), "5");
    // WAL mode is recorded in the file, so this separate connection reports it too.
    EXPECT_EQ(single("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(
        single("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
               "AND name NOT LIKE 'sqlite_%' ORDER BY name)"),
        "gamedata,kv,mods,music,replays,studio");
    sqlite3_close(db);
}

TEST(ObjectStore, DefaultPathFollowsXdg) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copies the value because the pointer from getenv may be invalidated by the setenv that
    // follows.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(ObjectStore::defaultPath(), std::filesystem::path("/xdg/data/kestrom/kestromr.db"));
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The fallback to HOME's .local/share is checked only when HOME is set and non-empty.
    if (home && *home) {
        EXPECT_EQ(ObjectStore::defaultPath(),
                  std::filesystem::path(home) / ".local/share/kestrom/kestromr.db");
    }
    // An originally unset XDG_DATA_HOME stays unset because of the unsetenv above.
    if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}
