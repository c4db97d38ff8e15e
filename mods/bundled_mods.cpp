/*
 * Reads and writes the bundled packages' on/off switches, kept as one JSON object under a single
 * key. Every read goes through bundledModSwitches, so a missing or malformed stored text acts as
 * no switches.
 */
#include "mods/bundled_mods.h"

#include <nlohmann/json.hpp>

#include "data/kv_keys.h"
#include "data/kv_store.h"
#include "modes/settings_load.h"

namespace kst {

namespace {

nlohmann::json storedSwitches(KvStore& kv) {
    const std::optional<std::string> text = kv.read(kv::kBundledMods);
    return text ? bundledModSwitches(*text) : nlohmann::json::object();
}

}  // namespace

nlohmann::json bundledModSwitches(std::string_view text) {
    // Parsing without exceptions turns bad text into a discarded value, which is not an object, so
    // it yields the empty object.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    nlohmann::json switches = nlohmann::json::object();
    if (!parsed.is_object()) return switches;
    for (const auto& [id, on] : parsed.items())
        if (on.is_boolean()) switches[id] = on;
    return switches;
}

std::optional<bool> bundledModSwitch(KvStore& kv, std::string_view modId) {
    const nlohmann::json switches = storedSwitches(kv);
    auto it = switches.find(std::string(modId));
    if (it == switches.end()) return std::nullopt;
    return it->get<bool>();
}

bool extrasModOn(KvStore& kv, const StoredSettingsInfo& stored) {
    if (auto on = bundledModSwitch(kv, kExtrasModId)) return *on;
    // With no stored switch the old settings decide: revision 3 with extraArenas true gives true,
    // and revision 1 gives false whatever it held.
    return stored.revision >= 2 && (stored.extraRobots || stored.extraArenas);
}

bool setBundledModSwitch(KvStore& kv, std::string_view modId, bool on) {
    // The other packages' switches are kept, but stored entries that were not true or false are
    // dropped in the rewrite.
    nlohmann::json switches = storedSwitches(kv);
    switches[std::string(modId)] = on;
    return kv.write(kv::kBundledMods, switches.dump());
}

}  // namespace kst
