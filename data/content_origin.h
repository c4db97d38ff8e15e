#pragma once
// Where the game files of a run came from (the player's import, a data folder,
// a bundled package or the built-in kit) and a short fingerprint of the files a
// fight used: an import changes the fights, so a result names its content.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace kst {

class GameFiles;

struct ContentOrigin {
    std::set<std::string> imported;               // names restored from the player's import
    std::optional<std::filesystem::path> folder;  // the data folder in front of the kit
};

// "package", "imported", "folder {DIR}" or "kit": where the bytes of this game
// file come from, in the order the store looks them up.
std::string contentSource(const GameFiles& files, const ContentOrigin& origin, std::string_view name);

// FNV-1a over "R" + id and the fighter file of each robot, then "A" + arena and
// its scene file (a package's copy where one is laid over the game's).
uint32_t fightContentFingerprint(const GameFiles& files, std::span<const int> robots, int arena);

// "content: {sources joined by " + "}; fingerprint {8 hex digits}".
std::string fightContentLine(const GameFiles& files, const ContentOrigin& origin, std::span<const int> robots,
                             int arena);

}  // namespace kst
