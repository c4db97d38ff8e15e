#pragma once
// The persistent object store "kestromr": imported game files, the player's
// songs, stored replays, installed mods and studio documents, one table each in
// one SQLite file in the user's data folder (the key-value table of the
// settings lives in the same file). Each call opens the file, runs one
// transaction and closes it again. Every call can fail: a failed read answers
// none, a failed write answers false; both are logged and the game goes on.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_files.h"
#include "data/store_file.h"

namespace kst {

class SqliteDb;

struct MusicRecord {
    int64_t id = 0;  // assigned by the store
    std::string name;
    int64_t size = 0;
    std::string type;
    std::vector<uint8_t> data;  // left empty by listMusic
};

struct ReplayRecord {
    int64_t id = 0;             // assigned by the store
    std::string meta;           // JSON text
    std::vector<uint8_t> data;  // the REC bytes; left empty by listReplays
};

struct ModRecord {
    std::string id;
    std::string name;
    std::string version;
    std::string author;
    std::string description;
    bool enabled = true;
    std::vector<uint8_t> bytes;  // the package
    int64_t installed = 0;       // ms since the epoch
};

struct StudioRecord {
    std::string key;
    std::string name;
    int64_t updated = 0;         // ms since the epoch
    std::vector<uint8_t> bytes;  // the package; left empty by listStudio
};

class ObjectStore {
  public:
    static constexpr int kSchemaVersion = kStoreLayout;

    explicit ObjectStore(std::filesystem::path file) : file_(std::move(file)) {}

    // $XDG_DATA_HOME/kestrom/kestromr.db, else ~/.local/share/kestrom/kestromr.db;
    // empty when neither variable is set.
    static std::filesystem::path defaultPath();

    const std::filesystem::path& path() const { return file_; }
    // The message of the last failed call (for "Not saved: {error}").
    const std::string& lastError() const { return lastError_; }

    // Imported game files.
    std::optional<FileMap> readGameData();
    // Their names, without reading the files.
    std::optional<std::vector<std::string>> listGameData();
    // One of them; none when it cannot be read or is not there (see lastError).
    std::optional<std::vector<uint8_t>> readGameFile(std::string_view name);
    // Replaces the whole store in one transaction: all of it is saved or none.
    bool saveImport(const FileMap& files);
    // The same, with the files handed to the writer one at a time by `fill`, so
    // that an import never holds them all. When fill throws, the store stays as
    // it was and the exception passes on; a failed write answers false.
    using GameDataWriter = std::function<void(const std::string& name, std::span<const uint8_t> bytes)>;
    bool saveImport(const std::function<void(const GameDataWriter&)>& fill);

    std::optional<int64_t> addMusic(const MusicRecord& song);
    std::optional<std::vector<MusicRecord>> listMusic();  // by id
    std::optional<MusicRecord> getMusic(int64_t id);
    bool deleteMusic(int64_t id);

    std::optional<int64_t> addReplay(std::string_view meta, std::span<const uint8_t> data);
    std::optional<std::vector<ReplayRecord>> listReplays();  // by id
    std::optional<ReplayRecord> getReplay(int64_t id);
    bool setReplayMeta(int64_t id, std::string_view meta);
    bool deleteReplay(int64_t id);

    bool putMod(const ModRecord& mod);                 // adds or replaces by id
    std::optional<std::vector<ModRecord>> listMods();  // by id
    std::optional<ModRecord> getMod(std::string_view id);
    bool deleteMod(std::string_view id);

    bool putStudio(const StudioRecord& project);            // adds or replaces by key
    std::optional<std::vector<StudioRecord>> listStudio();  // newest first
    std::optional<StudioRecord> getStudio(std::string_view key);
    bool deleteStudio(std::string_view key);

  private:
    template <class Run>
    auto read(const char* what, Run&& run) -> std::optional<decltype(run(std::declval<SqliteDb&>()))>;
    template <class Run>
    bool write(const char* what, Run&& run);
    void failed(const char* what, const std::exception& e);

    std::filesystem::path file_;
    std::string lastError_;
};

}  // namespace kst
