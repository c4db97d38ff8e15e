#pragma once
// The game file store: classic file name to bytes, looked up without regard to
// case, filled from the data folder at boot or from an import; the mod file
// overlay laid over it; and the parse caches of the formats that read it.
// Files known at boot (the manifest's, a stored import's) are read when first
// asked for, so that a run reads only what it uses.
// One object per run (tests build their own); nothing here is global.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "data/file_provider.h"
#include "data/parse_cache.h"

namespace kst {

using FileMap = std::map<std::string, std::vector<uint8_t>>;

class GameFiles {
  public:
    // Providers are asked in the order they were added: the data folder first,
    // the built-in content behind it.
    void addProvider(std::unique_ptr<FileProvider> provider);
    // The first provider that has the path (relative, '/' separators), or none.
    std::optional<std::vector<uint8_t>> readData(std::string_view path) const;

    void put(std::string_view name, std::vector<uint8_t> bytes);
    void putAll(FileMap files);
    // A file that is there but read only when first asked for. The reader
    // throws kst::Error with the cause when it cannot read the file.
    using FileReader = std::function<std::vector<uint8_t>()>;
    void putLater(std::string_view name, FileReader reader);
    // Stored or known to be there (read or not).
    bool has(std::string_view name) const;
    // Stored names ending in the upper-cased suffix (all when empty), sorted.
    std::vector<std::string> list(std::string_view suffix = {}) const;
    // Like list, plus the plain names the providers serve from "gamedata/" that
    // are not loaded yet (files a data folder holds beyond the manifest).
    std::vector<std::string> available(std::string_view suffix) const;
    // Throws "Game file not loaded: {name}". A file not read yet is read now;
    // when that fails it throws "Could not load {NAME} ({cause})". The
    // reference stays valid until the name is put again.
    const std::vector<uint8_t>& get(std::string_view name) const;

    // The stored bytes, else "gamedata/" + the upper-cased name from the
    // providers, stored and returned. Throws when no provider has it, when it
    // cannot be read, or when the name is not a plain file name.
    const std::vector<uint8_t>& load(std::string_view name);

    // (bytes loaded so far, total bytes the manifest lists)
    using LoadProgress = std::function<void(uint64_t, uint64_t)>;
    // False when "gamedata/manifest.json" is missing, is not JSON or has no
    // `files` array; otherwise makes every listed file known, to be read from
    // the providers on first use, and returns true. A listed name that is not
    // a plain file name, or that no provider has, throws as load does.
    bool loadAll(const LoadProgress& progress);

    // Files enabled mods provide ("FIGHTR{n}.AF", "ARENA{n}.BK", "ARENA{n}.WID").
    // Every change drops the parse-cache entries of that name and tells the
    // listeners (caches kept elsewhere) the upper-cased name.
    void setModFile(std::string_view name, std::vector<uint8_t> bytes);
    // A mod's file read when first asked for (a bundled package's robot).
    void setModFileLater(std::string_view name, FileReader reader);
    // None when no mod sets the name. A file set for later is read now; when
    // that fails it throws "Could not load {NAME} ({cause})".
    const std::vector<uint8_t>* modFile(std::string_view name) const;
    using ModFileListener = std::function<void(const std::string&)>;
    void onModFileChange(ModFileListener listener);
    bool hasModFile(std::string_view name) const;
    void dropModFile(std::string_view name);

    // The bytes a fighter or scene file is parsed from: a mod's file of that
    // name wins over the game's. Throws "Game file not loaded: {name}".
    const std::vector<uint8_t>& classicFile(std::string_view name) const;

    // Fighter n exists when it was parsed already, a mod provides it, or the
    // game has "FIGHTR{n}.AF".
    bool hasFighter(int n) const;

    // The cache of parsed files of one type, made on first use.
    template <class T>
    ParseCache<T>& parseCache() {
        auto& slot = caches_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<ParseCache<T>>();
        return static_cast<ParseCache<T>&>(*slot);
    }

  private:
    // Known files not read yet; an empty reader means "gamedata/" + the name
    // from the providers.
    using Unread = std::map<std::string, FileReader>;

    void dropParsed(std::string_view name);
    const std::vector<uint8_t>& readNow(FileMap& into, Unread& from, Unread::iterator it) const;
    std::vector<uint8_t> fromProviders(const std::string& upper) const;

    std::vector<std::unique_ptr<FileProvider>> providers_;
    // Filled on first read: what the store holds does not change by reading it.
    mutable FileMap files_;
    mutable Unread unread_;
    mutable FileMap modFiles_;
    mutable Unread unreadMods_;
    std::map<std::type_index, std::unique_ptr<ParseCacheBase>> caches_;
    std::vector<ModFileListener> listeners_;
};

}  // namespace kst
