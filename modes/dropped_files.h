#pragma once
// Files dropped on the window, sorted before any byte is read: mod packages to
// install, songs for the player's music, and the classic game's files,
// installer, zip or folder for the import. Sizes are checked first against the
// limits of whatever would read them, and a dropped folder is only looked into
// within bounds.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace kst {

// Shown for kDropHintMs when a drop holds nothing the game takes; `{MOD_EXTENSION}` is kModExtension.
inline constexpr std::string_view kDropHint =
    "Drop songs to add them to your music, or {MOD_EXTENSION} files to install mods.";
inline constexpr int kDropHintMs = 5000;

enum class DropKind : uint8_t {
    NONE,
    MOD,   // a ".kstmod" package
    SONG,  // what the music store takes
    GAME,  // a classic game file, or an installer or zip that may hold them
};

// What a dropped file is by its name alone (any case).
DropKind dropKindOfName(std::string_view fileName);

struct OversizedDrop {
    std::filesystem::path path;
    DropKind kind = DropKind::NONE;
};

struct DropPlan {
    std::vector<std::filesystem::path> mods;
    std::vector<std::filesystem::path> songs;
    // Files and folders for the import panel.
    std::vector<std::filesystem::path> gameFiles;
    // Bigger than what would read them: refused unread.
    std::vector<OversizedDrop> oversized;
    // Nothing of these was dropped: show kDropHint.
    bool hint = false;
};

// In the order dropped. A folder goes to the import when a bounded walk finds
// a game file, installer or zip in it; anything else that is not a regular
// file (missing, a device) is passed over.
DropPlan planDrop(const std::vector<std::filesystem::path>& paths);

}  // namespace kst
