#pragma once
// The open content kit: every file Kestrom ships so that it plays with no
// classic files, made by the project's own writers. The same bytes come out
// on every build.
//
// Adding a kit file: write a function that returns its bytes (one per file
// kind, below) and add a line to kKitFiles in kit.cpp. The manifest and the
// embedded table follow the list.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_files.h"

namespace kst {

struct KitFile {
    std::string_view name;  // the classic file name it is served as
    std::vector<uint8_t> (*build)();
};

// Every file of the kit, in manifest order.
std::span<const KitFile> kitFiles();

// The kit's files under their names, plus "manifest.json".
FileMap buildKit();

// "manifest.json": {"kit": ..., "version": 1, "files": [{"name", "size"}, ...]}
// for every file except itself, in kit order.
std::vector<uint8_t> kitManifest(const FileMap& files);

// Folder the kit's files are served from.
inline constexpr std::string_view kKitFolder = "gamedata/";
inline constexpr std::string_view kKitManifestName = "manifest.json";

// One function per kind of kit file.
std::vector<uint8_t> buildArenaFile(int arena);  // ARENA{n}.BK, n = 0..4
std::vector<uint8_t> buildMainMenuFile();        // MAIN.BK
std::vector<uint8_t> buildAltPalsFile();         // ALTPALS.DAT

}  // namespace kst
