#pragma once
// The open content kit: every file Kestrom ships so that it plays with no
// classic files, made by the project's own writers. The same bytes come out
// on every build.
//
// Adding a kit file: write a function that returns its bytes (one per file
// kind, below) and add a line to kKitFiles in kit.cpp. The manifest and the
// embedded table follow the list. Plain names are game files served from
// "gamedata/"; names with a folder ("mods/...", "audio/...") are served at that path.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/fighters_kit.h"
#include "data/game_files.h"

namespace kst {

// What several kit files share while one kit is built (the generated robots,
// the extras package).
struct KitBuild {
    kit::RobotBuilds robots;
    std::vector<uint8_t> extrasPackage;  // empty until first asked for
};

struct KitFile {
    std::string_view name;  // the classic file name it is served as, or a path with a folder
    std::vector<uint8_t> (*build)(KitBuild&);
};

// Every file of the kit, in manifest order.
std::span<const KitFile> kitFiles();

// The kit's files under their names, plus "manifest.json".
FileMap buildKit();

// "manifest.json": {"kit": ..., "version": 1, "files": [{"name", "size"}, ...]}
// for every game file (not itself, not the files with a folder), in kit order.
std::vector<uint8_t> kitManifest(const FileMap& files);

// Folder the kit's files are served from.
inline constexpr std::string_view kKitFolder = "gamedata/";
inline constexpr std::string_view kKitManifestName = "manifest.json";

// The provider path a kit file is served at.
std::string kitPath(std::string_view name);

// One function per kind of kit file.
std::vector<uint8_t> buildArenaFile(int arena);  // ARENA{n}.BK, n = 0..4
std::vector<uint8_t> buildMainMenuFile();        // MAIN.BK
std::vector<uint8_t> buildAltPalsFile();         // ALTPALS.DAT
std::vector<uint8_t> buildSoundsFile();          // SOUNDS.DAT
std::vector<uint8_t> buildStringsFile();         // ENGLISH.DAT

}  // namespace kst
