#include "content/kit.h"

#include <array>
#include <nlohmann/json.hpp>

#include "content/altpals_kit.h"
#include "content/arenas.h"
#include "formats/altpals.h"
#include "formats/bk.h"

namespace kst {

namespace {

std::vector<uint8_t> arena0() {
    return buildArenaFile(0);
}
std::vector<uint8_t> arena1() {
    return buildArenaFile(1);
}
std::vector<uint8_t> arena2() {
    return buildArenaFile(2);
}
std::vector<uint8_t> arena3() {
    return buildArenaFile(3);
}
std::vector<uint8_t> arena4() {
    return buildArenaFile(4);
}

constexpr std::array<KitFile, 7> kKitFiles{{
    {"ALTPALS.DAT", buildAltPalsFile},
    {"ARENA0.BK", arena0},
    {"ARENA1.BK", arena1},
    {"ARENA2.BK", arena2},
    {"ARENA3.BK", arena3},
    {"ARENA4.BK", arena4},
    {"MAIN.BK", buildMainMenuFile},
}};

}  // namespace

std::span<const KitFile> kitFiles() {
    return kKitFiles;
}

std::vector<uint8_t> buildArenaFile(int arena) {
    using Design = kit::SceneDesign (*)();
    constexpr std::array<Design, 5> kArenas{kit::foundryArena, kit::rooftopArena, kit::stadiumArena,
                                            kit::powerPlantArena, kit::desertArena};
    return writeBk(kit::buildScene(kArenas.at(static_cast<size_t>(arena))()));
}

std::vector<uint8_t> buildMainMenuFile() {
    return writeBk(kit::buildScene(kit::mainMenuScene()));
}

std::vector<uint8_t> buildAltPalsFile() {
    return writeAltPals(kit::robotColorPalettes());
}

FileMap buildKit() {
    FileMap files;
    for (const KitFile& f : kitFiles()) files[std::string(f.name)] = f.build();
    files[std::string(kKitManifestName)] = kitManifest(files);
    return files;
}

std::vector<uint8_t> kitManifest(const FileMap& files) {
    nlohmann::json list = nlohmann::json::array();
    for (const KitFile& f : kitFiles()) {
        auto it = files.find(std::string(f.name));
        list.push_back({{"name", f.name}, {"size", it == files.end() ? 0 : it->second.size()}});
    }
    nlohmann::json doc{{"kit", "Kestrom open content"}, {"version", 1}, {"files", list}};
    std::string text = doc.dump(2) + "\n";
    return {text.begin(), text.end()};
}

}  // namespace kst
