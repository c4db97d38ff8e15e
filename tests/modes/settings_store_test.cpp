/*
 * Tests of the settings store over a key-value database file. Saved settings come back after the
 * store is opened again, and damaged stored text is copied to the damaged key before any save can
 * replace it. A file that cannot be opened, or a record that was never read, is left as it was.
 * Two connections to one file pass changes to each other through poll. Each test uses its own
 * temporary directory, so nothing is shared between tests. Two helpers read the file's raw bytes
 * and run SQL on it through a separate sqlite connection.
 */
#include "modes/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "core/log.h"
#include "data/kv_keys.h"
#include "tests/data/temp_dir.h"

using namespace kst;
using kst::datatest::TempDir;

namespace {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Binary mode keeps the bytes exactly as stored, which the unopenable-store test compares
    // against.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs fixed SQL on the store's file from outside, as another program would.
void outside(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // An ASSERT in a void helper only returns from the helper, so a failed open ends this helper
    // but the test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

TEST(SettingsStore, ChangesSurviveARestart) {
    TempDir dir;
    const auto file = dir.path() / "kestromr.db";
    {
        // The block closes both objects before the file is opened again, as a restart would.
        KvStore kv(file);
        SettingsStore settings(kv);
        // A new file has no record, so loading gives the defaults and stored() reports nothing
        // present.
        EXPECT_EQ(settings.loadSettings(), Settings());
        EXPECT_FALSE(settings.stored().present);
        settings.settings().setNumber("sound.soundVol", 2);
        settings.settings().setText("video.graphics", "classic");
        EXPECT_EQ(settings.saveSettings(), SettingsSave::SAVED);
    }
    KvStore kv(file);
    SettingsStore settings(kv);
    const Settings& loaded = settings.loadSettings();
    EXPECT_EQ(loaded.number("sound.soundVol"), 2);
    EXPECT_EQ(loaded.text("video.graphics"), "classic");
    EXPECT_TRUE(settings.stored().present);
    // The saved text carries kSettingsRevision, and a clean load leaves no damaged copy behind.
    EXPECT_EQ(settings.stored().revision, kSettingsRevision);
    EXPECT_EQ(kv.read(kv::kSettingsDamaged), std::nullopt);
}

TEST(SettingsStore, DamagedTextIsKeptAsideBeforeAnySave) {
    // One text that does not parse and one that parses but holds a value the loader mends; both
    // must be copied aside.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"sound\": {\"soundVol\": 3", "the stored settings did not parse"},
        {R"({"revision":6,"sound":{"soundVol":99}})", "the stored settings needed mending (sound.soundVol)"},
    };
    for (auto [text, logged] : cases) {
        SCOPED_TRACE(text);
        TempDir dir;
        KvStore kv(dir.path() / "kestromr.db");
        ASSERT_TRUE(kv.write(kv::kSettings, text));
        LogCapture log;
        SettingsStore settings(kv);
        settings.loadSettings();
        EXPECT_TRUE(log.contains(std::string("[settings] ") + logged +
                                 "; the text is kept in kestromr.settings.damaged"))
            << log.text();
        // The save replaces kSettings with the mended record, so by now the damaged key must
        // already hold the original text.
        EXPECT_EQ(settings.saveSettings(), SettingsSave::SAVED);
        EXPECT_EQ(kv.read(kv::kSettingsDamaged), text);
        EXPECT_EQ(kv.read(kv::kSettings), settings.settings().toText());
    }
}

TEST(SettingsStore, UnopenableStoreGivesDefaultsAndSavesNothing) {
    TempDir dir;
    const std::string junk = "not a database, and it stays so";
    // The file holds plain text, so the key-value store cannot use it as a database.
    const auto file = dir.write("kestromr.db", std::vector<uint8_t>(junk.begin(), junk.end()));
    KvStore kv(file);
    SettingsStore settings(kv);
    EXPECT_EQ(settings.loadSettings(), Settings());
    settings.settings().setNumber("sound.soundVol", 1);
    EXPECT_EQ(settings.saveSettings(), SettingsSave::NOT_SAVED);
    // The refused save leaves the junk file byte for byte as it was.
    EXPECT_EQ(fileText(file), junk);
}

TEST(SettingsStore, ARecordNeverReadIsNeverOverwritten) {
    TempDir dir;
    const auto file = dir.path() / "kestromr.db";
    KvStore kv(file);
    const std::string stored = R"({"revision":6,"sound":{"soundVol":1}})";
    ASSERT_TRUE(kv.write(kv::kSettings, stored));
    // The store is away while the settings are read, and back afterwards.
    outside(file, "ALTER TABLE kv RENAME TO kv_away");
    SettingsStore settings(kv);
    // With the table renamed the read fails, so the store falls back to defaults.
    EXPECT_EQ(settings.loadSettings(), Settings());
    outside(file, "ALTER TABLE kv_away RENAME TO kv");
    settings.settings().setNumber("sound.musicVol", 1);
    // The table is back, but the save is still refused: the stored record was never read, and
    // writing now would replace soundVol 1 with what was never loaded.
    EXPECT_EQ(settings.saveSettings(), SettingsSave::NOT_SAVED);
    EXPECT_EQ(kv.read(kv::kSettings), stored);
}

// The game and the studio, each with its own connection.
TEST(SettingsStore, AnotherWindowsChangeReachesTheLiveRecord) {
    TempDir dir;
    const auto file = dir.path() / "kestromr.db";
    KvStore gameKv(file);
    KvStore studioKv(file);
    SettingsStore game(gameKv);
    SettingsStore studio(studioKv);
    game.loadSettings();
    studio.loadSettings();
    int merges = 0;
    game.onMerged = [&] { ++merges; };

    studio.settings().setNumber("sound.soundVol", 2);
    ASSERT_EQ(studio.saveSettings(), SettingsSave::SAVED);
    // A change from the other connection reaches the game only when the game's KvStore is polled.
    gameKv.poll();
    EXPECT_EQ(game.settings().number("sound.soundVol"), 2);
    EXPECT_EQ(merges, 1);

    // The game's own save is not merged back into it.
    game.settings().setFlag("setupDone", true);
    ASSERT_EQ(game.saveSettings(), SettingsSave::SAVED);
    gameKv.poll();
    EXPECT_EQ(merges, 1);
    studioKv.poll();
    EXPECT_TRUE(studio.settings().flag("setupDone"));

    // A text that does not parse changes nothing and is kept aside.
    LogCapture log;
    // The raw text goes straight to the key through studioKv, without the studio's SettingsStore.
    ASSERT_TRUE(studioKv.write(kv::kSettings, "{broken"));
    gameKv.poll();
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(game.settings().number("sound.soundVol"), 2);
    // The game's store copies the unparseable text to the damaged key through its own connection.
    EXPECT_EQ(gameKv.read(kv::kSettingsDamaged), "{broken");

    // While saving is suspended (a mod test), nothing is saved or merged.
    game.suspendSaving(true);
    studio.settings().setNumber("sound.soundVol", 9);
    ASSERT_EQ(studio.saveSettings(), SettingsSave::SAVED);
    gameKv.poll();
    EXPECT_EQ(game.settings().number("sound.soundVol"), 2);
    game.settings().setNumber("sound.musicVol", 0);
    EXPECT_EQ(game.saveSettings(), SettingsSave::SUSPENDED);
    // The stored musicVol is still 6, not the 0 set during suspension, so the suspended save wrote
    // nothing.
    EXPECT_EQ(readSettingsText(gameKv.read(kv::kSettings)).settings.number("sound.musicVol"), 6);
    game.suspendSaving(false);
    // Once suspension is off, the held change can be saved.
    EXPECT_EQ(game.saveSettings(), SettingsSave::SAVED);
}
