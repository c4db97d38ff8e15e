/*
 * Builds every file of the open content kit from one constant table that pairs each served name
 * with a function making its bytes. Each table row adapts a kind-specific builder to a single
 * signature taking the shared KitBuild, so buildKit can call every row in table order with one
 * KitBuild per kit. The extras package is built at most once per KitBuild and reused by the mod
 * index. The manifest is made from the finished files' sizes, so it is written last.
 */
#include "content/kit.h"

#include <array>
#include <nlohmann/json.hpp>

#include "audio/sounds_dat.h"
#include "content/altpals_kit.h"
#include "content/arenas.h"
#include "content/credits_song.h"
#include "content/cutscenes.h"
#include "content/extras_package.h"
#include "content/fonts_kit.h"
#include "content/music_kit.h"
#include "content/sounds_kit.h"
#include "content/strings_kit.h"
#include "formats/altpals.h"
#include "formats/bk.h"
#include "text/string_table.h"

namespace kst {

namespace {

// The template argument picks the arena, module, fighter or ending, so each table row gets its own
// plain function pointer that fits KitFile::build.
template <int N>
std::vector<uint8_t> arena(KitBuild&) {
    return buildArenaFile(N);
}
template <int N>
std::vector<uint8_t> music(KitBuild&) {
    return kit::kitModuleFile(N);
}
template <int N>
std::vector<uint8_t> fighter(KitBuild& b) {
    return kit::kitFighterFile(b.robots, N);
}
// Wraps a builder that needs no shared state; the builder itself is the template argument.
template <std::vector<uint8_t> (*F)()>
std::vector<uint8_t> plain(KitBuild&) {
    return F();
}
template <int N>
std::vector<uint8_t> ending(KitBuild&) {
    return kit::buildEndingFile(N);
}
std::vector<uint8_t> smallFont(KitBuild&) {
    return kit::kitSmallFont().write();
}
std::vector<uint8_t> bigFont(KitBuild&) {
    return kit::kitBigFont().write();
}
// Builds the package from the generated robots on first request and caches it in the KitBuild, so
// extrasPackage and modIndex share one build; an empty result would be rebuilt on every call.
const std::vector<uint8_t>& extras(KitBuild& b) {
    if (b.extrasPackage.empty()) b.extrasPackage = kit::buildExtrasPackage(b.robots);
    return b.extrasPackage;
}
std::vector<uint8_t> extrasPackage(KitBuild& b) {
    return extras(b);
}
// The index is derived from the cached package bytes, so it always describes the package served
// next to it.
std::vector<uint8_t> modIndex(KitBuild& b) {
    return kit::buildModIndex(extras(b));
}

// Row order is the manifest order, and the array size must equal the row count. MENU.PSM is module
// 0 and ARENAn.PSM is module n+1.
constexpr std::array<KitFile, 37> kKitFiles{{
    {"ALTPALS.DAT", plain<buildAltPalsFile>},
    {"ARENA0.BK", arena<0>},
    {"ARENA1.BK", arena<1>},
    {"ARENA2.BK", arena<2>},
    {"ARENA3.BK", arena<3>},
    {"ARENA4.BK", arena<4>},
    {"MAIN.BK", plain<buildMainMenuFile>},
    {"INTRO.BK", plain<kit::buildIntroFile>},
    {"CREDITS.BK", plain<kit::buildCreditsFile>},
    {"END.BK", ending<0>},
    {"END1.BK", ending<1>},
    {"END2.BK", ending<2>},
    {"SOUNDS.DAT", plain<buildSoundsFile>},
    {"MENU.PSM", music<0>},
    {"ARENA0.PSM", music<1>},
    {"ARENA1.PSM", music<2>},
    {"ARENA2.PSM", music<3>},
    {"ARENA3.PSM", music<4>},
    {"ARENA4.PSM", music<5>},
    {"END.PSM", music<6>},
    {"CHARSMAL.DAT", smallFont},
    {"GRAPHCHR.DAT", bigFont},
    {"ENGLISH.DAT", plain<buildStringsFile>},
    {"FIGHTR0.AF", fighter<0>},
    {"FIGHTR1.AF", fighter<1>},
    {"FIGHTR2.AF", fighter<2>},
    {"FIGHTR3.AF", fighter<3>},
    {"FIGHTR4.AF", fighter<4>},
    {"FIGHTR5.AF", fighter<5>},
    {"FIGHTR6.AF", fighter<6>},
    {"FIGHTR7.AF", fighter<7>},
    {"FIGHTR8.AF", fighter<8>},
    {"FIGHTR9.AF", fighter<9>},
    {"FIGHTR10.AF", fighter<10>},
    {"mods/kestromr.extras.kstmod", extrasPackage},
    {"mods/index.json", modIndex},
    {"audio/credits.ogg", plain<kit::buildCreditsSong>},
}};

}  // namespace

std::span<const KitFile> kitFiles() {
    return kKitFiles;
}

// The designs are listed in ARENAn order; at() throws std::out_of_range for any arena outside
// 0..4, and a negative value wraps to a huge size_t, so it throws too.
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

std::vector<uint8_t> buildSoundsFile() {
    return writeSoundsDat(kit::kitSoundBank());
}

std::vector<uint8_t> buildStringsFile() {
    return writeStringTable(kit::kitStringTable());
}

// A name containing a slash is already a path and comes back unchanged; a plain name gets the
// folder prefix, so "MAIN.BK" becomes "gamedata/MAIN.BK".
std::string kitPath(std::string_view name) {
    if (name.find('/') != std::string_view::npos) return std::string(name);
    return std::string(kKitFolder) + std::string(name);
}

FileMap buildKit() {
    FileMap files;
    KitBuild build;
    // One KitBuild lives across the whole loop so the fighter files and the extras package use the
    // same robots and the same cached package; a repeated name would overwrite the earlier file.
    for (const KitFile& f : kitFiles()) files[std::string(f.name)] = f.build(build);
    // Runs after the loop because the manifest reads the sizes of the files just built.
    files[std::string(kKitManifestName)] = kitManifest(files);
    return files;
}

std::vector<uint8_t> kitManifest(const FileMap& files) {
    nlohmann::json list = nlohmann::json::array();
    for (const KitFile& f : kitFiles()) {
        // Names with a folder are left out; a game file missing from the map is listed with size
        // 0.
        if (f.name.find('/') != std::string_view::npos) continue;
        auto it = files.find(std::string(f.name));
        list.push_back({{"name", f.name}, {"size", it == files.end() ? 0 : it->second.size()}});
    }
    nlohmann::json doc{{"kit", "Kestrom open content"}, {"version", 1}, {"files", list}};
    // Two-space indentation plus a trailing newline, returned as the text's bytes.
    std::string text = doc.dump(2) + "\n";
    return {text.begin(), text.end()};
}

}  // namespace kst
