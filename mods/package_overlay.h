#pragma once
// Mod packages (".kstmod" ZIP archives) read far enough to play their robots:
// the manifest and each robot's definition and fighter file are checked, and
// the fighter files are laid over the game's files (the mod file overlay) as
// "FIGHTR{id}.AF". The packages that come with the game are listed in
// "mods/index.json" and served by the game's file providers.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_files.h"

namespace kst {

inline constexpr std::string_view kModExtension = ".kstmod";
inline constexpr std::string_view kExtrasModId = "kestromr.extras";
inline constexpr std::string_view kModIndexPath = "mods/index.json";
inline constexpr std::string_view kModFolder = "mods/";

// The extras package's robot folders and their fixed robot ids.
struct FixedRobotId {
    std::string_view folder;
    int id;
};
inline constexpr FixedRobotId kExtrasRobotIds[] = {
    {"kestrel", 11}, {"tallow", 12}, {"rivet", 13}, {"cinder", 14}};

// First and last robot id of items of other packages.
inline constexpr int kFirstModRobotId = 24;
inline constexpr int kLastModRobotId = 63;

struct PackageRobot {
    std::string folder;
    std::string name;  // upper case, at most 12 characters
    std::vector<uint8_t> fighter;
};

struct ModPackage {
    std::string id;
    std::string name;
    std::string version;
    std::vector<std::string> arenas, pilots;  // folders; not loaded yet
    std::vector<PackageRobot> robots;
};

// Reads and checks a package. Throws kst::Error with the message for the player
// ("This is not a mod package: ...", "mod.json: ...", "{file} is damaged.", ...).
ModPackage readModPackage(std::span<const uint8_t> bytes);

struct LaidRobot {
    int id;
    std::string name;
};

// Lays the package's robots over the game's files: the extras keep their fixed
// ids, others take the first free ids from 24. Throws "There is no room for
// more mod robots: remove another mod." when the range is full.
std::vector<LaidRobot> layPackageRobots(const ModPackage& package, GameFiles& files);

// Reads "mods/index.json" from the providers and opens every package it lists.
// A package whose manifest or robot definitions fail is skipped with a
// "[mods] {id}: {message}" log line. Its robots' fighter files are read and
// checked when first asked for; a bad one fails there ("Could not load
// FIGHTR{id}.AF ({message})"), as any unreadable game file does.
// Returns the number of robots laid over the game's files; `laid`, when given,
// receives their ids and names (for the robot name tables).
int loadBundledPackages(GameFiles& files, std::vector<LaidRobot>* laid = nullptr);

}  // namespace kst
