#pragma once
// The classic string table as the game uses it: English texts, overridden per
// index by the current language's translations, with the extra and mod robot names.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kst {

// Index bases of the texts other parts of the game look up by number.
inline constexpr int kPilotNameBase = 20;
inline constexpr int kRobotNameBase = 31;
inline constexpr int kArenaNameBase = 56;
inline constexpr int kArenaDescriptionBase = 66;
inline constexpr int kPilotBiographyBase = 135;
inline constexpr int kFirstExtraRobot = 11;
inline constexpr int kLastNamedModRobot = 24;

struct ClassicStringSources {
    std::vector<std::string> english;                // ENGLISH.DAT texts
    std::optional<std::vector<std::string>> german;  // GERMAN.DAT texts, aligned, when present
    std::array<std::string, 4> extraRobotNames;      // robots 11-14
    std::map<int, std::string> modRobotNames;        // robot id to registered name
};

// The table for a language code and its pack's `original` texts.
std::vector<std::string> buildClassicStrings(const ClassicStringSources& sources, std::string_view code,
                                             const std::vector<std::string>& original);

// A mod robot's name as the string table shows it: first letter kept, the rest lower case.
std::string modRobotDisplayName(std::string_view name);

}  // namespace kst
