#include "data/game_files.h"

#include <limits>
#include <set>

#include "core/error.h"
#include "data/file_name.h"
#include "data/manifest.h"

namespace kst {

namespace {

constexpr std::string_view kDataFolder = "gamedata/";

[[noreturn]] void notLoaded(std::string_view name) {
    throw Error("Game file not loaded: " + std::string(name));
}

uint64_t addCapped(uint64_t a, uint64_t b) {
    return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max() : a + b;
}

}  // namespace

void GameFiles::addProvider(std::unique_ptr<FileProvider> provider) {
    providers_.push_back(std::move(provider));
}

std::optional<std::vector<uint8_t>> GameFiles::readData(std::string_view path) const {
    for (const auto& provider : providers_) {
        if (auto bytes = provider->read(path)) return bytes;
    }
    return std::nullopt;
}

void GameFiles::put(std::string_view name, std::vector<uint8_t> bytes) {
    files_[upperName(name)] = std::move(bytes);
}

void GameFiles::putAll(FileMap files) {
    for (auto& [name, bytes] : files) put(name, std::move(bytes));
}

bool GameFiles::has(std::string_view name) const {
    return files_.contains(upperName(name));
}

std::vector<std::string> GameFiles::list(std::string_view suffix) const {
    std::string upper = upperName(suffix);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) {
        if (name.ends_with(upper)) names.push_back(name);
    }
    return names;
}

std::vector<std::string> GameFiles::available(std::string_view suffix) const {
    std::string upper = upperName(suffix);
    std::set<std::string> names;
    for (const auto& [name, bytes] : files_) {
        if (name.ends_with(upper)) names.insert(name);
    }
    for (const auto& provider : providers_) {
        for (const std::string& path : provider->list()) {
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

const std::vector<uint8_t>& GameFiles::get(std::string_view name) const {
    auto it = files_.find(upperName(name));
    if (it == files_.end()) notLoaded(name);
    return it->second;
}

const std::vector<uint8_t>& GameFiles::load(std::string_view name) {
    std::string upper = upperName(name);
    auto it = files_.find(upper);
    if (it != files_.end()) return it->second;
    // Names come from the manifest and callers; only a plain file name may become a path.
    auto clean = cleanFileName(upper);
    if (!clean || *clean != upper) throw Error("Bad game file name: " + std::string(name));
    std::string path = std::string(kDataFolder) + upper;
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = readData(path);
    } catch (const Error& e) {
        throw Error("Could not load " + upper + " (" + e.what() + ")");
    }
    if (!bytes) throw Error("Could not load " + upper + " (not found)");
    return files_[upper] = std::move(*bytes);
}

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
    for (const auto& entry : *entries) total = addCapped(total, entry.size);
    uint64_t loaded = 0;
    for (const auto& entry : *entries) {
        load(entry.name);
        loaded = addCapped(loaded, entry.size);
        if (progress) progress(loaded, total);
    }
    return true;
}

void GameFiles::setModFile(std::string_view name, std::vector<uint8_t> bytes) {
    modFiles_[upperName(name)] = std::move(bytes);
    dropParsed(name);
}

const std::vector<uint8_t>* GameFiles::modFile(std::string_view name) const {
    auto it = modFiles_.find(upperName(name));
    return it == modFiles_.end() ? nullptr : &it->second;
}

bool GameFiles::hasModFile(std::string_view name) const {
    return modFiles_.contains(upperName(name));
}

void GameFiles::dropModFile(std::string_view name) {
    modFiles_.erase(upperName(name));
    dropParsed(name);
}

const std::vector<uint8_t>& GameFiles::classicFile(std::string_view name) const {
    if (const auto* bytes = modFile(name)) return *bytes;
    return get(name);
}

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
    for (const auto& listener : listeners_) listener(upper);
}

}  // namespace kst
