/*
 * Implements the game file store on two pairs of maps keyed by upper-cased name: files_ holds
 * bytes already read and unread_ holds names known to exist, each with a reader. The first get or
 * classicFile moves a name from unread_ into files_ through readNow. Mod files use the same
 * pattern in modFiles_ and unreadMods_, and classicFile asks them before the game's files. put,
 * putLater and the mod setters keep a name in only one map of each pair. Every mod change goes
 * through dropParsed, so parse caches and listeners forget the old parse.
 */
#include "data/game_files.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/error.h"
#include "data/file_name.h"
#include "data/manifest.h"

namespace kst {

namespace {

// Prefix that turns a plain name into a provider path; available strips it again, comparing
// without regard to case.
constexpr std::string_view kDataFolder = "gamedata/";

[[noreturn]] void notLoaded(std::string_view name) {
    throw Error("Game file not loaded: " + std::string(name));
}

// Saturates instead of wrapping: with a = max - 1 and b = 5 it returns max, so manifest sizes that
// add up past 64 bits cannot make progress run backwards.
uint64_t addCapped(uint64_t a, uint64_t b) {
    return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max() : a + b;
}

// Names come from the manifest and callers; only a plain file name may become a path.
std::string plainName(std::string_view name) {
    // Upper-casing comes first, so the comparison below only fails when cleanFileName had to
    // change the name, which means it was not a plain file name and must not become a path.
    std::string upper = upperName(name);
    auto clean = cleanFileName(upper);
    if (!clean || *clean != upper) throw Error("Bad game file name: " + std::string(name));
    return upper;
}

// Same message form as get documents, so deferred reads and provider reads fail alike.
[[noreturn]] void couldNotLoad(const std::string& upper, std::string_view cause) {
    throw Error("Could not load " + upper + " (" + std::string(cause) + ")");
}

}  // namespace

void GameFiles::addProvider(std::unique_ptr<FileProvider> provider) {
    providers_.push_back(std::move(provider));
}

// The first provider to return bytes wins; an Error a provider throws is not caught here but left
// to fromProviders and loadAll.
std::optional<std::vector<uint8_t>> GameFiles::readData(std::string_view path) const {
    for (const auto& provider : providers_) {
        if (auto bytes = provider->read(path)) return bytes;
    }
    return std::nullopt;
}

// Erasing from the other map keeps each name in one place; otherwise get, which looks in files_
// first, could return bytes that a later putLater meant to replace.
void GameFiles::put(std::string_view name, std::vector<uint8_t> bytes) {
    std::string upper = upperName(name);
    unread_.erase(upper);
    files_[upper] = std::move(bytes);
}

void GameFiles::putLater(std::string_view name, FileReader reader) {
    std::string upper = upperName(name);
    files_.erase(upper);
    unread_[upper] = std::move(reader);
}

// Wraps a provider's Error in the "Could not load" message, and turns a path no provider has into
// the cause "not found".
std::vector<uint8_t> GameFiles::fromProviders(const std::string& upper) const {
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = readData(std::string(kDataFolder) + upper);
    } catch (const Error& e) {
        couldNotLoad(upper, e.what());
    }
    if (!bytes) couldNotLoad(upper, "not found");
    return std::move(*bytes);
}

// If the reader throws, couldNotLoad leaves before the erase, so the name stays unread and a later
// get tries again.
const std::vector<uint8_t>& GameFiles::readNow(FileMap& into, Unread& from, Unread::iterator it) const {
    std::vector<uint8_t> bytes;
    if (it->second) {
        try {
            bytes = it->second();
        } catch (const Error& e) {
            couldNotLoad(it->first, e.what());
        }
    } else {
        bytes = fromProviders(it->first);
    }
    // The reference points into a std::map node, which stays put until that name is assigned or
    // erased again.
    std::vector<uint8_t>& stored = into[it->first] = std::move(bytes);
    from.erase(it);
    return stored;
}

void GameFiles::putAll(FileMap files) {
    for (auto& [name, bytes] : files) put(name, std::move(bytes));
}

bool GameFiles::has(std::string_view name) const {
    std::string upper = upperName(name);
    return files_.contains(upper) || unread_.contains(upper);
}

// No name is listed twice, because put, putLater and loadAll never leave a name in both maps; an
// empty suffix matches every name.
std::vector<std::string> GameFiles::list(std::string_view suffix) const {
    std::string upper = upperName(suffix);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) {
        if (name.ends_with(upper)) names.push_back(name);
    }
    for (const auto& [name, reader] : unread_) {
        if (name.ends_with(upper)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The set merges provider names with stored ones and removes duplicates, which also sorts the
// result.
std::vector<std::string> GameFiles::available(std::string_view suffix) const {
    std::string upper = upperName(suffix);
    std::set<std::string> names;
    for (const std::string& name : list(suffix)) names.insert(name);
    for (const auto& provider : providers_) {
        for (const std::string& path : provider->list()) {
            // A path no longer than the prefix cannot carry a name after it.
            if (path.size() <= kDataFolder.size()) continue;
            if (upperName(path.substr(0, kDataFolder.size())) != upperName(kDataFolder)) continue;
            std::string name = upperName(path.substr(kDataFolder.size()));
            // Only plain names load; sub-folders and odd names are not game files.
            auto clean = cleanFileName(name);
            if (clean && *clean == name && name.ends_with(upper)) names.insert(name);
        }
    }
    return {names.begin(), names.end()};
}

// Although it is const, this can fill files_ through the mutable maps when the name was only
// known.
const std::vector<uint8_t>& GameFiles::get(std::string_view name) const {
    std::string upper = upperName(name);
    auto it = files_.find(upper);
    if (it != files_.end()) return it->second;
    auto later = unread_.find(upper);
    if (later == unread_.end()) notLoaded(name);
    return readNow(files_, unread_, later);
}

const std::vector<uint8_t>& GameFiles::load(std::string_view name) {
    std::string upper = upperName(name);
    // A known name, read or not, goes through get, so a deferred reader is used rather than the
    // providers.
    if (has(upper)) return get(upper);
    upper = plainName(name);
    return files_[upper] = fromProviders(upper);
}

// A provider error while reading the manifest counts as a missing manifest and gives false rather
// than throwing.
bool GameFiles::loadAll(const LoadProgress& progress) {
    std::optional<std::vector<uint8_t>> text;
    try {
        text = readData(std::string(kDataFolder) + "manifest.json");
    } catch (const Error&) {
        return false;
    }
    if (!text) return false;
    auto entries = parseManifest(*text);
    if (!entries) return false;
    uint64_t total = 0;
    // Total is summed before the loop so progress sees a fixed denominator: sizes 100 and 200
    // report (100, 300) and then (300, 300).
    for (const auto& entry : *entries) total = addCapped(total, entry.size);
    uint64_t loaded = 0;
    for (const auto& entry : *entries) {
        // A name already known, for example from put, is skipped but still counted toward
        // progress.
        if (!has(entry.name)) {
            std::string upper = plainName(entry.name);
            const std::string path = std::string(kDataFolder) + upper;
            if (std::none_of(providers_.begin(), providers_.end(),
                             [&](const auto& provider) { return provider->has(path); }))
                couldNotLoad(upper, "not found");
            // The empty reader marks a read from the providers on first use; this only checks that
            // a provider has the path.
            unread_.emplace(upper, FileReader{});
        }
        loaded = addCapped(loaded, entry.size);
        if (progress) progress(loaded, total);
    }
    return true;
}

void GameFiles::setModFile(std::string_view name, std::vector<uint8_t> bytes) {
    std::string upper = upperName(name);
    unreadMods_.erase(upper);
    modFiles_[upper] = std::move(bytes);
    // Runs after the store has the new bytes, so a listener that reads the name again gets the new
    // file.
    dropParsed(name);
}

void GameFiles::setModFileLater(std::string_view name, FileReader reader) {
    std::string upper = upperName(name);
    modFiles_.erase(upper);
    unreadMods_[upper] = std::move(reader);
    dropParsed(name);
}

// The pointer stays valid until the name is set or dropped again.
const std::vector<uint8_t>* GameFiles::modFile(std::string_view name) const {
    std::string upper = upperName(name);
    if (auto it = modFiles_.find(upper); it != modFiles_.end()) return &it->second;
    auto later = unreadMods_.find(upper);
    if (later == unreadMods_.end()) return nullptr;
    return &readNow(modFiles_, unreadMods_, later);
}

bool GameFiles::hasModFile(std::string_view name) const {
    std::string upper = upperName(name);
    return modFiles_.contains(upper) || unreadMods_.contains(upper);
}

void GameFiles::dropModFile(std::string_view name) {
    std::string upper = upperName(name);
    modFiles_.erase(upper);
    unreadMods_.erase(upper);
    dropParsed(name);
}

const std::vector<uint8_t>& GameFiles::classicFile(std::string_view name) const {
    // A deferred mod file that fails to read throws here and never falls back to the game's file.
    if (const auto* bytes = modFile(name)) return *bytes;
    return get(name);
}

// For n = 3 this looks for "FIGHTR3.AF". The parse caches are checked first, so an already parsed
// fighter counts even without its bytes.
bool GameFiles::hasFighter(int n) const {
    std::string name = "FIGHTR" + std::to_string(n) + ".AF";
    for (const auto& [type, cache] : caches_) {
        if (cache->contains(name)) return true;
    }
    return hasModFile(name) || has(name);
}

void GameFiles::onModFileChange(ModFileListener listener) {
    listeners_.push_back(std::move(listener));
}

void GameFiles::dropParsed(std::string_view name) {
    for (auto& [type, cache] : caches_) cache->drop(name);
    const std::string upper = upperName(name);
    // Listeners get the upper-cased name, whatever case the caller used.
    for (const auto& listener : listeners_) listener(upper);
}

}  // namespace kst
