#include "formats/format_cache.h"

#include <cctype>

namespace kst {

namespace {

constexpr const char* kBaseFighter = "FIGHTR0.AF";
constexpr const char* kBaseArena = "ARENA0.BK";

// "ARENA5.BK" -> "ARENA5.WID"; empty for names that are no arena file.
std::string wideName(const std::string& name) {
    if (name.rfind("ARENA", 0) != 0 || name.size() < 4 || name.compare(name.size() - 3, 3, ".BK") != 0)
        return {};
    return name.substr(0, name.size() - 3) + ".WID";
}

}  // namespace

std::string upperName(const std::string& name) {
    std::string s = name;
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

const AfFile& FormatCache::gameAf(const std::string& name) {
    auto& slot = baseAf_[name];
    if (!slot) slot = std::make_unique<AfFile>(parseAf(files_.gameFile(name)));
    return *slot;
}

const BkFile& FormatCache::gameBk(const std::string& name) {
    auto& slot = baseBk_[name];
    if (!slot) slot = std::make_unique<BkFile>(parseBk(files_.gameFile(name)));
    return *slot;
}

std::shared_ptr<const FighterData> FormatCache::loadAf(int robotId) {
    const std::string name = fighterFile(robotId);
    if (auto it = fighters_.find(name); it != fighters_.end()) return it->second;
    std::shared_ptr<const FighterData> built;
    if (const auto* mod = files_.modFile(name)) {
        AfFile af = parseAf(*mod);
        completeModRobot(af, gameAf(kBaseFighter));
        built = buildFighterData(af, name);
    } else {
        built = buildFighterData(gameAf(name), name);
        if (name != kBaseFighter) baseAf_.erase(name);
    }
    fighters_[name] = built;
    return built;
}

std::shared_ptr<const BkScene> FormatCache::loadBk(const std::string& fileName) {
    const std::string name = upperName(fileName);
    if (auto it = scenes_.find(name); it != scenes_.end()) return it->second;
    std::shared_ptr<const BkScene> built;
    if (const auto* mod = files_.modFile(name)) {
        BkFile bk = parseBk(*mod);
        completeModArena(bk, gameBk(kBaseArena));
        std::optional<std::span<const uint8_t>> wid;
        const std::string widName = wideName(name);
        if (!widName.empty())
            if (const auto* w = files_.modFile(widName)) wid = std::span<const uint8_t>(*w);
        built = buildBkScene(bk, name, wid);
    } else {
        built = buildBkScene(gameBk(name), name);
        if (name != kBaseArena) baseBk_.erase(name);
    }
    scenes_[name] = built;
    return built;
}

bool FormatCache::fighterExists(int robotId) const {
    const std::string name = fighterFile(robotId);
    return fighters_.count(name) || files_.modFile(name) || files_.hasGameFile(name);
}

void FormatCache::drop(const std::string& fileName) {
    const std::string name = upperName(fileName);
    fighters_.erase(name);
    scenes_.erase(name);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".WID") == 0)
        scenes_.erase(name.substr(0, name.size() - 4) + ".BK");
}

}  // namespace kst
