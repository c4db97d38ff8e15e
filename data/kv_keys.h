#pragma once
// Every key of the key-value store, in one place. Two prefixes, as the game has
// always written them: "kestromr." for everything but the careers, and
// "kestrom." (no r) for the career files and their index.
#include <string>
#include <string_view>

namespace kst::kv {

inline constexpr std::string_view kPrefix = "kestromr.";

// The settings record as JSON text.
inline constexpr std::string_view kSettings = "kestromr.settings";
// A stored settings text that did not parse or needed mending, kept aside so
// that no save destroys it.
inline constexpr std::string_view kSettingsDamaged = "kestromr.settings.damaged";
// The records and achievements as JSON text.
inline constexpr std::string_view kRecords = "kestromr.records";
// The high-score table: a 1920-byte image in Base64.
inline constexpr std::string_view kScores = "kestromr.scores";
// The on/off state of the packages that come with the game.
inline constexpr std::string_view kBundledMods = "kestromr.bundledMods";
// The ids remembered per mod item.
inline constexpr std::string_view kModIds = "kestromr.modIds";
// Workshop designs and custom tournaments as JSON arrays.
inline constexpr std::string_view kWorkshop = "kestromr.workshop";
inline constexpr std::string_view kTournaments = "kestromr.tournaments";

// Career files in Base64 under the prefix and their file name; the JSON list
// of saved names under the index key (which shares the prefix).
inline constexpr std::string_view kSavePrefix = "kestrom.save.";
inline constexpr std::string_view kSaveIndex = "kestrom.save.index";

inline std::string saveKey(std::string_view fileName) {
    return std::string(kSavePrefix) + std::string(fileName);
}

}  // namespace kst::kv
