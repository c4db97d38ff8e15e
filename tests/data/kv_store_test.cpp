/*
 * Exercises KvStore against real SQLite files in a fresh TempDir: values surviving a reopen, key
 * listing by literal byte prefix, change delivery between two handles on one file, and how a store
 * behaves when it cannot open, is locked by another connection or loses its table. Ear collects
 * what a listener is called with, so whole sequences of calls can be compared. OutsideLock and the
 * small sqlite3 blocks act on the file from a separate connection, the way another process would.
 * Changes made by one handle reach the other's listeners only when that handle calls poll, and
 * never reach the handle that made them.
 */
#include "data/kv_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "core/log.h"
#include "data/kv_keys.h"
#include "temp_dir.h"

using namespace kst;
using kst::datatest::TempDir;

namespace {

// One listener call. An empty text marks a removed key, as the OLD.CHR removal later shows. The
// defaulted == lets whole vectors of calls be compared with EXPECT_EQ.
struct Heard {
    std::string key;
    std::optional<std::string> text;
    bool operator==(const Heard&) const = default;
};

// Collects what a listener hears.
struct Ear {
    std::vector<Heard> heard;
    // The lambda captures this, so the Ear must outlive every subscription holding it. The tests
    // declare each Ear before its subscription, so the Ear is destroyed after it.
    KvListener listener() {
        return [this](const std::string& key, const std::optional<std::string>& text) {
            heard.push_back({key, text});
        };
    }
    // Hands back the calls so far and empties the list, so each check sees only what arrived since
    // the previous take.
    std::vector<Heard> take() { return std::exchange(heard, {}); }
};

// Reads the whole file as raw bytes. Binary mode keeps newlines untranslated, so a before/after
// comparison detects any change.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A connection of another program that holds the file locked while it lives.
class OutsideLock {
  public:
    // EXCLUSIVE locking mode plus BEGIN EXCLUSIVE keeps the lock on this connection from
    // construction until the destructor commits.
    explicit OutsideLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    }
    // Committing and closing lets go of the lock, so stores opened after this object is gone can
    // reach the file again.
    ~OutsideLock() {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace

TEST(KvStore, ValuesSurviveCloseAndReopen) {
    TempDir dir;
    const auto file = dir.path() / "data" / "kestromr.db";
    // The explicit length keeps the bytes after the embedded nul, which a plain C-string
    // constructor would drop.
    const std::string odd("line\nwith \0 nul, 'quotes'; and ünïcode", 39);
    {
        // The inner scope destroys this handle before the reopen below, so the later reads must
        // come from the file, not from this object.
        KvStore store(file);
        ASSERT_TRUE(store.isOpen());
        EXPECT_TRUE(store.write(kv::kSettings, "{\"a\":1}"));
        EXPECT_TRUE(store.write(kv::kSettings, "{\"a\":2}"));
        // A key full of quotes and SQL punctuation must be stored and found again exactly as
        // written.
        EXPECT_TRUE(store.write("k'); DROP TABLE kv;--", odd));
        // Writes an empty value for kScores; the lookup below tells it apart from a missing key.
        EXPECT_TRUE(store.write(kv::kScores, std::string_view()));
    }
    KvStore store(file);
    EXPECT_EQ(store.read(kv::kSettings), "{\"a\":2}");
    EXPECT_EQ(store.read("k'); DROP TABLE kv;--"), odd);
    // An empty text is a value, not an absent key.
    EXPECT_EQ(store.lookup(kv::kScores).status, KvLookup::Status::FOUND);
    // kRecords was never written, so lookup says ABSENT and read gives nullopt rather than an
    // empty string.
    EXPECT_EQ(store.lookup(kv::kRecords).status, KvLookup::Status::ABSENT);
    EXPECT_EQ(store.read(kv::kRecords), std::nullopt);

    EXPECT_TRUE(store.remove(kv::kSettings));
    // Removing a key that is already gone still reports success.
    EXPECT_TRUE(store.remove(kv::kSettings));  // already gone
    EXPECT_EQ(store.read(kv::kSettings), std::nullopt);
    // A fresh handle confirms the removal reached the file.
    EXPECT_EQ(KvStore(file).read(kv::kSettings), std::nullopt);
}

TEST(KvStore, KeysAreListedByPrefixAsBytes) {
    TempDir dir;
    KvStore store(dir.path() / "kestromr.db");
    // The keys mix exact matches with near misses: a different first word, no dot after "save",
    // SQL wildcard characters and case.
    for (const char* key :
         {"kestrom.save.index", "kestromr.settings", "kestrom.save.B.CHR", "kestrom.save.A.CHR",
          "kestrom.saveA", "kestromr.save.C.CHR", "a%b", "a_c", "abc"}) {
        ASSERT_TRUE(store.write(key, "x"));
    }
    // The near misses "kestrom.saveA" and "kestromr.save.C.CHR" are left out. The rest come back
    // in byte order: "A" and "B" (uppercase) sort before "i" (lowercase).
    EXPECT_EQ(store.keys(kv::kSavePrefix),
              (std::vector<std::string>{"kestrom.save.A.CHR", "kestrom.save.B.CHR", "kestrom.save.index"}));
    EXPECT_EQ(kv::saveKey("A.CHR"), "kestrom.save.A.CHR");
    // Prefixes hold no wildcards.
    EXPECT_EQ(store.keys("a%"), std::vector<std::string>{"a%b"});
    EXPECT_EQ(store.keys("a_"), std::vector<std::string>{"a_c"});
    // Matching is case-sensitive, so the uppercase prefix finds nothing.
    EXPECT_EQ(store.keys("KESTROM"), std::vector<std::string>{});
    // Without a prefix every key written above is listed.
    EXPECT_EQ(store.keys().size(), 9u);
}

// Two handles, each with its own connection as two processes have.
TEST(KvStore, OtherHandlesHearChangesAndTheWriterDoesNot) {
    TempDir dir;
    const auto file = dir.path() / "kestromr.db";
    KvStore game(file);
    KvStore studio(file);
    ASSERT_TRUE(game.write(kv::saveKey("OLD.CHR"), "old"));

    Ear gameSettings, gameSaves, studioSettings;
    // Each subscription lasts as long as the handle kept in a, b or c. Reassigning one ends it.
    auto a = game.listenKey(kv::kSettings, gameSettings.listener());
    auto b = game.listenPrefix(kv::kSavePrefix, gameSaves.listener());
    auto c = studio.listenKey(kv::kSettings, studioSettings.listener());

    ASSERT_TRUE(studio.write(kv::kSettings, "one"));
    ASSERT_TRUE(studio.write(kv::kSettingsDamaged, "aside"));  // not the key listened to
    ASSERT_TRUE(studio.write(kv::saveKey("NEW.CHR"), "new"));
    ASSERT_TRUE(studio.remove(kv::saveKey("OLD.CHR")));
    // kRecords has no listener yet, so this write must not show up in any Ear.
    ASSERT_TRUE(studio.write(kv::kRecords, "{}"));
    studio.poll();
    // studio made every change itself, so its own settings listener stays silent.
    EXPECT_TRUE(studioSettings.take().empty());
    game.poll();
    // Only the listened key reaches gameSettings; the kSettingsDamaged write does not.
    EXPECT_EQ(gameSettings.take(), (std::vector<Heard>{{"kestromr.settings", "one"}}));
    // The prefix listener gets the new save with its text and the removed one with an empty text.
    EXPECT_EQ(gameSaves.take(),
              (std::vector<Heard>{{"kestrom.save.NEW.CHR", "new"}, {"kestrom.save.OLD.CHR", {}}}));
    game.poll();
    // Nothing changed since the last poll, so a second poll calls no listener again.
    EXPECT_TRUE(gameSettings.take().empty());

    // Both write before either polls: each hears only the other's change.
    ASSERT_TRUE(game.write(kv::kSettings, "game's"));
    ASSERT_TRUE(studio.write(kv::saveKey("NEW.CHR"), "newer"));
    game.poll();
    // game's own write of kSettings is not reported back to game, even though studio changed a
    // save in between.
    EXPECT_TRUE(gameSettings.take().empty());
    EXPECT_EQ(gameSaves.take(), (std::vector<Heard>{{"kestrom.save.NEW.CHR", "newer"}}));
    studio.poll();
    EXPECT_EQ(studioSettings.take(), (std::vector<Heard>{{"kestromr.settings", "game's"}}));

    // The writer's own change, undone by the other, is heard as the other's.
    ASSERT_TRUE(game.write(kv::kSettings, "two"));
    // studio restores a value game once wrote, yet the change is credited to studio and reaches
    // game.
    ASSERT_TRUE(studio.write(kv::kSettings, "game's"));
    game.poll();
    EXPECT_EQ(gameSettings.take(), (std::vector<Heard>{{"kestromr.settings", "game's"}}));

    // A dropped subscription hears nothing more, even one dropped by its own listener.
    KvSubscription once;
    int calls = 0;
    // The listener clears its own subscription while it is being called, so the second kRecords
    // change below must not reach it.
    once = game.listenKey(kv::kRecords, [&](const std::string&, const std::optional<std::string>&) {
        ++calls;
        once = KvSubscription();
    });
    // Dropping a before studio writes "three" means gameSettings must hear nothing from here on.
    a = KvSubscription();
    ASSERT_TRUE(studio.write(kv::kSettings, "three"));
    ASSERT_TRUE(studio.write(kv::kRecords, "{\"a\":1}"));
    game.poll();
    ASSERT_TRUE(studio.write(kv::kRecords, "{\"a\":2}"));
    game.poll();
    EXPECT_TRUE(gameSettings.take().empty());
    // Two kRecords changes were polled, but the subscription cancelled itself after the first.
    EXPECT_EQ(calls, 1);
}

TEST(KvStore, UnopenableStoreReadsNothingSavesNothingAndLeavesTheFile) {
    // Each case builds in the given folder a path that the store must fail to open, and returns
    // that path.
    struct Case {
        const char* name;
        std::function<std::filesystem::path(const TempDir&)> make;
    };
    const std::vector<Case> cases{
        {"no folder", [](const TempDir&) { return std::filesystem::path(); }},
        {"folder is a file",
         [](const TempDir& dir) {
             // The would-be parent folder "taken" is a regular file, so no folder can be created
             // for the database.
             dir.write("taken", std::vector<uint8_t>{'x'});
             return dir.path() / "taken" / "kestromr.db";
         }},
        {"not a database",
         [](const TempDir& dir) {
             const std::string text = "These are not the bytes of an SQLite file, and must stay as they are.";
             return dir.write("kestromr.db", std::vector<uint8_t>(text.begin(), text.end()));
         }},
        {"newer layout",
         [](const TempDir& dir) {
             auto file = dir.path() / "kestromr.db";
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             // Gives the file a user_version of 99, which the test expects the store to refuse.
             sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return file;
         }},
        {"read-only",
         [](const TempDir& dir) {
             auto file = dir.path() / "kestromr.db";
             KvStore(file).write(kv::kSettings, "kept");
             // Leaves only owner read permission on a valid store, so opening it for writing
             // fails.
             std::filesystem::permissions(file, std::filesystem::perms::owner_read);
             return file;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The super-user writes read-only files all the same.
        if (std::string_view(c.name) == "read-only" && geteuid() == 0) continue;
        TempDir dir;
        auto file = c.make(dir);
        // Records the bytes beforehand so the end of the loop can prove the failed open left the
        // file as it was. The empty path has no file to read.
        const std::string before = file.empty() ? "" : fileText(file);
        // Captures log output for the duration of the case, so the open failure message can be
        // checked.
        LogCapture log;
        KvStore store(file);
        EXPECT_FALSE(store.isOpen());
        EXPECT_TRUE(log.contains("[storage] opening the key-value store failed"));
        EXPECT_FALSE(store.lastError().empty());
        // An unopened store reports FAILED, not ABSENT, so callers can tell "no value" from "could
        // not look".
        EXPECT_EQ(store.lookup(kv::kSettings).status, KvLookup::Status::FAILED);
        EXPECT_EQ(store.read(kv::kSettings), std::nullopt);
        EXPECT_FALSE(store.write(kv::kSettings, "{}"));
        EXPECT_FALSE(store.remove(kv::kSettings));
        EXPECT_TRUE(store.keys().empty());
        Ear ear;
        // An empty prefix would match every key, yet polling a closed store must call nothing.
        auto sub = store.listenPrefix("", ear.listener());
        store.poll();
        EXPECT_TRUE(ear.heard.empty());
        if (!file.empty()) EXPECT_TRUE(fileText(file) == before) << "the file was changed";
    }
}

TEST(KvStore, LockedStoreStaysClosed) {
    TempDir dir;
    const auto file = dir.path() / "kestromr.db";
    ASSERT_TRUE(KvStore(file).write(kv::kSettings, "kept"));
    {
        // The lock lives only inside this block, so the final read shows that "lost" never
        // replaced "kept".
        OutsideLock lock(file);
        LogCapture log;
        KvStore store(file);
        EXPECT_FALSE(store.isOpen());
        // lastError carries the locking reason; streaming it makes a failure show the actual text.
        EXPECT_NE(store.lastError().find("locked"), std::string::npos) << store.lastError();
        EXPECT_FALSE(store.write(kv::kSettings, "lost"));
    }
    EXPECT_EQ(KvStore(file).read(kv::kSettings), "kept");
}

TEST(KvStore, ReadsAndWritesFailWhileTheTableIsAway) {
    TempDir dir;
    const auto file = dir.path() / "kestromr.db";
    KvStore store(file);
    ASSERT_TRUE(store.write(kv::kSettings, "kept"));
    Ear ear;
    auto sub = store.listenPrefix("", ear.listener());
    auto outside = [&](const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    // The store stays open while its table vanishes under it from another connection.
    outside("ALTER TABLE kv RENAME TO kv_away");
    LogCapture log;
    // A missing table is FAILED, not ABSENT.
    EXPECT_EQ(store.lookup(kv::kSettings).status, KvLookup::Status::FAILED);
    EXPECT_FALSE(store.write(kv::kSettings, "lost"));
    EXPECT_NE(store.lastError().find("no such table"), std::string::npos) << store.lastError();
    // The failure log names the key whose write failed.
    EXPECT_TRUE(log.contains("[storage] saving kestromr.settings failed"));
    // A watch that cannot be read is told once, and read again once it can.
    store.poll();
    store.poll();
    // find and rfind agree only when "watching" appears at most once, so two polls produce at most
    // one log line.
    EXPECT_EQ(std::string(log.text()).find("watching"), std::string(log.text()).rfind("watching"));
    EXPECT_TRUE(ear.heard.empty());
    // Once the table is back, the next poll delivers only the row inserted meanwhile. The
    // unchanged "kept" setting is not reported.
    outside("ALTER TABLE kv_away RENAME TO kv; INSERT INTO kv VALUES ('kestromr.records', 'r')");
    store.poll();
    EXPECT_EQ(ear.take(), (std::vector<Heard>{{"kestromr.records", "r"}}));
    EXPECT_EQ(store.read(kv::kSettings), "kept");
}
