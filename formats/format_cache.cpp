/*
 * Loads fighter and scene models by file name through the game file store's parse caches. When a
 * mod provides the file, it is parsed, completed from the game's FIGHTR0.AF or ARENA0.BK, and then
 * built. That base file is itself parsed once through the cache for its raw type. Otherwise the
 * store's bytes are parsed and built directly.
 */
#include "formats/format_cache.h"

#include "data/file_name.h"

namespace kst {

namespace {

constexpr std::string_view kBaseFighter = "FIGHTR0.AF";
constexpr std::string_view kBaseArena = "ARENA0.BK";

// "ARENA5.BK" -> "ARENA5.WID"; empty for names that are no arena file.
std::string wideName(const std::string& name) {
    if (!name.starts_with("ARENA") || !name.ends_with(".BK")) return {};
    return name.substr(0, name.size() - 3) + ".WID";
}

// The stored bytes, else the providers'; a file nobody has throws the store's
// "Game file not loaded" error.
const std::vector<uint8_t>& bytesOf(GameFiles& files, std::string_view name) {
    if (files.has(name)) return files.get(name);
    // When load fails, its exception is dropped and get runs, so the caller sees the store's own
    // error.
    try {
        return files.load(name);
    } catch (const std::exception&) {
        return files.get(name);
    }
}

// The game's own file (never a mod's) that mod files are completed from.
template <class T, class Parse>
std::shared_ptr<const T> gameParse(GameFiles& files, std::string_view name, Parse parse) {
    // The base file is cached as AfFile or BkFile under its own name, apart from the built models.
    return files.parseCache<T>().getOrParse(name, [&] { return parse(bytesOf(files, name)); });
}

}  // namespace

std::string fighterFileName(int robotId) {
    return "FIGHTR" + std::to_string(robotId) + ".AF";
}

std::shared_ptr<const FighterData> loadAf(GameFiles& files, int robotId) {
    const std::string name = fighterFileName(robotId);
    return files.parseCache<FighterData>().getOrParse(name, [&] {
        const auto* mod = files.modFile(name);
        // The built model is moved out of the temporary that buildFighterData returns and handed
        // back by value.
        if (!mod) return std::move(*buildFighterData(parseAf(bytesOf(files, name)), name));
        AfFile af = parseAf(*mod);
        completeModRobot(af,
                         *gameParse<AfFile>(files, kBaseFighter, [](const auto& b) { return parseAf(b); }));
        return std::move(*buildFighterData(af, name));
    });
}

std::shared_ptr<const BkScene> loadBk(GameFiles& files, std::string_view fileName) {
    // The cache key and the mod lookup both use the upperName form of the requested name.
    const std::string name = upperName(fileName);
    return files.parseCache<BkScene>().getOrParse(name, [&] {
        const auto* mod = files.modFile(name);
        if (!mod) return std::move(*buildBkScene(parseBk(bytesOf(files, name)), name));
        BkFile bk = parseBk(*mod);
        completeModArena(bk, *gameParse<BkFile>(files, kBaseArena, [](const auto& b) { return parseBk(b); }));
        // Only the mod branch attaches a WID, and only when the name is an arena file and the mod
        // has one.
        std::optional<std::span<const uint8_t>> wid;
        const std::string widName = wideName(name);
        if (!widName.empty())
            if (const auto* w = files.modFile(widName)) wid = std::span<const uint8_t>(*w);
        return std::move(*buildBkScene(bk, name, wid));
    });
}

}  // namespace kst
