#pragma once
// The on/off switches of the packages that come with the game, kept as one JSON
// object (package id to true or false) in the key-value store.
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace kst {

class KvStore;
struct StoredSettingsInfo;

// The package with the remaster's new robots and arenas.
inline constexpr std::string_view kExtrasModId = "kestromr.extras";

// The switches in a stored text: an object of package ids to true or false; a
// text that is not one (hand edits, older versions) counts as empty, and entries
// that are not true or false are dropped.
nlohmann::json bundledModSwitches(std::string_view text);

// The stored switch of one package; none without a usable entry.
std::optional<bool> bundledModSwitch(KvStore& kv, std::string_view modId);
// The extras package's switch: the stored one, else what the settings of older
// versions said (revision 2 on, with their extra robots or arenas on).
bool extrasModOn(KvStore& kv, const StoredSettingsInfo& stored);
// Sets one package's switch and keeps the others'; false when not saved.
bool setBundledModSwitch(KvStore& kv, std::string_view modId, bool on);

}  // namespace kst
