#include "data/store_file.h"

#include <string>
#include <system_error>

#include "core/error.h"
#include "data/sqlite.h"

namespace kst {

namespace fs = std::filesystem;

namespace {

// Each table is created only when missing, so the same script upgrades any earlier layout. Its
// final user_version has to match kStoreLayout, or the script runs again on every open.
constexpr const char* kCreateTables = R"sql(
CREATE TABLE IF NOT EXISTS gamedata (name TEXT PRIMARY KEY, data BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS music (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,
    size INTEGER NOT NULL, type TEXT NOT NULL, data BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS replays (id INTEGER PRIMARY KEY AUTOINCREMENT, meta TEXT NOT NULL,
    data BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS mods (id TEXT PRIMARY KEY, name TEXT NOT NULL, version TEXT NOT NULL,
    author TEXT NOT NULL, description TEXT NOT NULL, enabled INTEGER NOT NULL, bytes BLOB NOT NULL,
    installed INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS studio (key TEXT PRIMARY KEY, name TEXT NOT NULL, updated INTEGER NOT NULL,
    bytes BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value TEXT);
PRAGMA user_version = 5;
)sql";

int layoutOf(SqliteDb& db) {
    SqliteStatement version(db, "PRAGMA user_version");
    // A new, empty file reports 0, so it gets the tables.
    return version.step() ? static_cast<int>(version.columnInt(0)) : 0;
}

}  // namespace

std::unique_ptr<SqliteDb> openStoreFile(const fs::path& file) {
    if (file.empty()) throw Error("No folder for the game's data (neither XDG_DATA_HOME nor HOME is set)");
    std::error_code ec;
    // A failure here is not thrown; it is left to the open that follows, which then reports
    // SQLite's message.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    auto db = std::make_unique<SqliteDb>(file);
    // The layout is checked first: a file the game will not use is left as it is.
    int version = layoutOf(*db);
    if (version > kStoreLayout) {
        throw Error("The saved data was written by a newer version of the game (layout " +
                    std::to_string(version) + ")");
    }
    db->exec("PRAGMA journal_mode=WAL");
    if (version == kStoreLayout) return db;
    // The transaction makes the tables and the new version land together or not at all.
    SqliteTransaction transaction(*db);
    db->exec(kCreateTables);
    transaction.commit();
    return db;
}

}  // namespace kst
