/*
 * Gives every ObjectStore call a connection of its own. read and write open the file with
 * openStoreFile, run a lambda on it, and turn any exception into none or false, which is logged
 * and kept in lastError_. Single-row changes go through change, which wraps one statement in its
 * own transaction. saveImport instead holds one transaction across clearing gamedata and all of
 * its inserts. The row helpers read columns by position, so each SELECT must list its columns in
 * the order the helper expects.
 */
#include "data/object_store.h"

#include <cstdlib>
#include <exception>

#include "core/error.h"
#include "core/log.h"
#include "data/sqlite.h"
#include "data/store_file.h"

namespace kst {

namespace fs = std::filesystem;

namespace {

// Columns 0 to 3 are id, name, size and type. Column 4 is read only when the SELECT includes data.
MusicRecord musicRow(const SqliteStatement& row, bool withData) {
    MusicRecord song{row.columnInt(0), row.columnText(1), row.columnInt(2), row.columnText(3), {}};
    if (withData) song.data = row.columnBlob(4);
    return song;
}

// The column order must match the SELECT in listMods and getMod. enabled is stored as an integer,
// and any nonzero value means true.
ModRecord modRow(const SqliteStatement& row) {
    return {row.columnText(0), row.columnText(1),     row.columnText(2), row.columnText(3),
            row.columnText(4), row.columnInt(5) != 0, row.columnBlob(6), row.columnInt(7)};
}

// Column 3 holds the bytes, so it is read only when the SELECT includes it.
StudioRecord studioRow(const SqliteStatement& row, bool withBytes) {
    StudioRecord project{row.columnText(0), row.columnText(1), row.columnInt(2), {}};
    if (withBytes) project.bytes = row.columnBlob(3);
    return project;
}

// Runs one statement that changes rows, in its own transaction.
template <class Bind>
void change(SqliteDb& db, const char* sql, Bind&& bind) {
    // If bind or run throws, the commit below is skipped.
    SqliteTransaction transaction(db);
    SqliteStatement statement(db, sql);
    bind(statement);
    statement.run();
    transaction.commit();
}

}  // namespace

// XDG_DATA_HOME is used only when it is set, non-empty and absolute. For example, /d gives
// /d/kestrom/kestromr.db. A relative value falls through to HOME.
fs::path ObjectStore::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "kestrom" / "kestromr.db";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "kestrom" / "kestromr.db";
    return {};
}

void ObjectStore::failed(const char* what, const std::exception& e) {
    lastError_ = e.what();
    logLine("storage", std::string(what) + " failed: " + lastError_);
}

// The result is an optional of whatever the lambda returns. Lambdas that themselves return an
// optional therefore produce a nested optional, which the get methods flatten.
template <class Run>
auto ObjectStore::read(const char* what, Run&& run)
    -> std::optional<decltype(run(std::declval<SqliteDb&>()))> {
    try {
        // The connection lives only for this call.
        auto db = openStoreFile(file_);
        return run(*db);
    } catch (const std::exception& e) {
        failed(what, e);
        return std::nullopt;
    }
}

template <class Run>
bool ObjectStore::write(const char* what, Run&& run) {
    try {
        auto db = openStoreFile(file_);
        run(*db);
        return true;
    } catch (const std::exception& e) {
        failed(what, e);
        return false;
    }
}

// Every stored blob is loaded into memory at once. Use listGameData when only the names are
// needed.
std::optional<FileMap> ObjectStore::readGameData() {
    return read("reading the imported game files", [](SqliteDb& db) {
        FileMap files;
        SqliteStatement rows(db, "SELECT name, data FROM gamedata");
        while (rows.step()) files[rows.columnText(0)] = rows.columnBlob(1);
        return files;
    });
}

std::optional<std::vector<std::string>> ObjectStore::listGameData() {
    return read("listing the imported game files", [](SqliteDb& db) {
        std::vector<std::string> names;
        SqliteStatement rows(db, "SELECT name FROM gamedata ORDER BY name");
        while (rows.step()) names.push_back(rows.columnText(0));
        return names;
    });
}

std::optional<std::vector<uint8_t>> ObjectStore::readGameFile(std::string_view name) {
    return read("reading an imported game file", [&](SqliteDb& db) {
        SqliteStatement row(db, "SELECT data FROM gamedata WHERE name = ?1");
        row.bind(1, name);
        // A missing name is thrown as an error, so it is logged and sets lastError. The get
        // methods below answer a missing row with a plain none instead.
        if (!row.step()) throw Error(std::string(name) + " is no longer in the store");
        return row.columnBlob(0);
    });
}

bool ObjectStore::saveImport(const FileMap& files) {
    return saveImport([&](const GameDataWriter& writer) {
        for (const auto& [name, bytes] : files) writer(name, bytes);
    });
}

bool ObjectStore::saveImport(const std::function<void(const GameDataWriter&)>& fill) {
    // Two exception pointers separate the store's own failures, which are logged and answered
    // false, from exceptions thrown by fill, which pass on to the caller.
    std::exception_ptr fillFailed;
    bool saved = write("saving the imported game files", [&](SqliteDb& db) {
        SqliteTransaction transaction(db);
        // The old files are deleted inside the same transaction, so they survive unless the commit
        // happens.
        db.exec("DELETE FROM gamedata");
        // INSERT OR REPLACE means that if fill hands the same name twice, the later bytes win.
        SqliteStatement insert(db, "INSERT OR REPLACE INTO gamedata (name, data) VALUES (?1, ?2)");
        std::exception_ptr writeFailed;
        GameDataWriter writer = [&](const std::string& name, std::span<const uint8_t> bytes) {
            try {
                insert.bind(1, name).bindBlob(2, bytes).run();
                // The statement is reset so it can be bound again for the next file.
                insert.reset();
            } catch (...) {
                writeFailed = std::current_exception();
                throw;
            }
        };
        try {
            fill(writer);
        } catch (...) {
            if (writeFailed) throw;  // the store's own failure: not saved
            fillFailed = std::current_exception();
            return;  // the transaction rolls back
        }
        // A failed write stays a failure even when the filling went on past it.
        if (writeFailed) std::rethrow_exception(writeFailed);
        transaction.commit();
    });
    // The exception is rethrown outside write, so it is neither logged as a store failure nor
    // turned into false.
    if (fillFailed) std::rethrow_exception(fillFailed);
    return saved;
}

// Goes through read because it returns a value. song.id is ignored, and the last insert rowid on
// this same connection, read right after the insert, is the new id.
std::optional<int64_t> ObjectStore::addMusic(const MusicRecord& song) {
    return read("saving a song", [&](SqliteDb& db) {
        change(db, "INSERT INTO music (name, size, type, data) VALUES (?1, ?2, ?3, ?4)",
               [&](SqliteStatement& s) {
                   s.bind(1, song.name).bind(2, song.size).bind(3, song.type).bindBlob(4, song.data);
               });
        return static_cast<int64_t>(sqlite3_last_insert_rowid(db.handle()));
    });
}

std::optional<std::vector<MusicRecord>> ObjectStore::listMusic() {
    return read("listing the songs", [](SqliteDb& db) {
        std::vector<MusicRecord> songs;
        SqliteStatement rows(db, "SELECT id, name, size, type FROM music ORDER BY id");
        while (rows.step()) songs.push_back(musicRow(rows, false));
        return songs;
    });
}

std::optional<MusicRecord> ObjectStore::getMusic(int64_t id) {
    auto found = read("reading a song", [&](SqliteDb& db) -> std::optional<MusicRecord> {
        SqliteStatement row(db, "SELECT id, name, size, type, data FROM music WHERE id = ?1");
        row.bind(1, id);
        if (!row.step()) return std::nullopt;
        return musicRow(row, true);
    });
    // Both a failed read and a missing row become none, but only the failure sets lastError.
    return found ? *found : std::nullopt;
}

bool ObjectStore::deleteMusic(int64_t id) {
    return write("removing a song", [&](SqliteDb& db) {
        change(db, "DELETE FROM music WHERE id = ?1", [&](SqliteStatement& s) { s.bind(1, id); });
    });
}

std::optional<int64_t> ObjectStore::addReplay(std::string_view meta, std::span<const uint8_t> data) {
    return read("saving a replay", [&](SqliteDb& db) {
        change(db, "INSERT INTO replays (meta, data) VALUES (?1, ?2)",
               [&](SqliteStatement& s) { s.bind(1, meta).bindBlob(2, data); });
        return static_cast<int64_t>(sqlite3_last_insert_rowid(db.handle()));
    });
}

std::optional<std::vector<ReplayRecord>> ObjectStore::listReplays() {
    return read("listing the replays", [](SqliteDb& db) {
        std::vector<ReplayRecord> replays;
        SqliteStatement rows(db, "SELECT id, meta FROM replays ORDER BY id");
        while (rows.step()) replays.push_back({rows.columnInt(0), rows.columnText(1), {}});
        return replays;
    });
}

std::optional<ReplayRecord> ObjectStore::getReplay(int64_t id) {
    auto found = read("reading a replay", [&](SqliteDb& db) -> std::optional<ReplayRecord> {
        SqliteStatement row(db, "SELECT id, meta, data FROM replays WHERE id = ?1");
        row.bind(1, id);
        if (!row.step()) return std::nullopt;
        return ReplayRecord{row.columnInt(0), row.columnText(1), row.columnBlob(2)};
    });
    return found ? *found : std::nullopt;
}

bool ObjectStore::setReplayMeta(int64_t id, std::string_view meta) {
    return write("changing a replay", [&](SqliteDb& db) {
        // An id that matches no row changes nothing and still answers true. The same holds for the
        // delete methods.
        change(db, "UPDATE replays SET meta = ?2 WHERE id = ?1",
               [&](SqliteStatement& s) { s.bind(1, id).bind(2, meta); });
    });
}

bool ObjectStore::deleteReplay(int64_t id) {
    return write("removing a replay", [&](SqliteDb& db) {
        change(db, "DELETE FROM replays WHERE id = ?1", [&](SqliteStatement& s) { s.bind(1, id); });
    });
}

bool ObjectStore::putMod(const ModRecord& mod) {
    return write("saving a mod", [&](SqliteDb& db) {
        change(
            db,
            "INSERT OR REPLACE INTO mods (id, name, version, author, description, enabled, bytes, installed) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
            [&](SqliteStatement& s) {
                s.bind(1, mod.id).bind(2, mod.name).bind(3, mod.version).bind(4, mod.author);
                // The bool is bound as the integer 0 or 1, which modRow reads back as nonzero.
                s.bind(5, mod.description).bind(6, int64_t{mod.enabled}).bindBlob(7, mod.bytes);
                s.bind(8, mod.installed);
            });
    });
}

std::optional<std::vector<ModRecord>> ObjectStore::listMods() {
    return read("listing the mods", [](SqliteDb& db) {
        std::vector<ModRecord> mods;
        SqliteStatement rows(db,
                             "SELECT id, name, version, author, description, enabled, bytes, installed "
                             "FROM mods ORDER BY id");
        while (rows.step()) mods.push_back(modRow(rows));
        return mods;
    });
}

std::optional<ModRecord> ObjectStore::getMod(std::string_view id) {
    auto found = read("reading a mod", [&](SqliteDb& db) -> std::optional<ModRecord> {
        SqliteStatement row(db,
                            "SELECT id, name, version, author, description, enabled, bytes, installed "
                            "FROM mods WHERE id = ?1");
        row.bind(1, id);
        if (!row.step()) return std::nullopt;
        return modRow(row);
    });
    return found ? *found : std::nullopt;
}

bool ObjectStore::deleteMod(std::string_view id) {
    return write("removing a mod", [&](SqliteDb& db) {
        change(db, "DELETE FROM mods WHERE id = ?1", [&](SqliteStatement& s) { s.bind(1, id); });
    });
}

bool ObjectStore::putStudio(const StudioRecord& project) {
    return write("saving a studio project", [&](SqliteDb& db) {
        change(db, "INSERT OR REPLACE INTO studio (key, name, updated, bytes) VALUES (?1, ?2, ?3, ?4)",
               [&](SqliteStatement& s) {
                   s.bind(1, project.key)
                       .bind(2, project.name)
                       .bind(3, project.updated)
                       .bindBlob(4, project.bytes);
               });
    });
}

std::optional<std::vector<StudioRecord>> ObjectStore::listStudio() {
    return read("listing the studio projects", [](SqliteDb& db) {
        std::vector<StudioRecord> projects;
        // Sorted by updated descending, so the newest come first. key breaks ties, which keeps the
        // order fixed when two projects share the same time.
        SqliteStatement rows(db, "SELECT key, name, updated FROM studio ORDER BY updated DESC, key");
        while (rows.step()) projects.push_back(studioRow(rows, false));
        return projects;
    });
}

std::optional<StudioRecord> ObjectStore::getStudio(std::string_view key) {
    auto found = read("reading a studio project", [&](SqliteDb& db) -> std::optional<StudioRecord> {
        SqliteStatement row(db, "SELECT key, name, updated, bytes FROM studio WHERE key = ?1");
        row.bind(1, key);
        if (!row.step()) return std::nullopt;
        return studioRow(row, true);
    });
    return found ? *found : std::nullopt;
}

bool ObjectStore::deleteStudio(std::string_view key) {
    return write("removing a studio project", [&](SqliteDb& db) {
        change(db, "DELETE FROM studio WHERE key = ?1", [&](SqliteStatement& s) { s.bind(1, key); });
    });
}

}  // namespace kst
