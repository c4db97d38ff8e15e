#pragma once
// Stored settings texts into the record. The text is outside input (the
// studio, hand edits, older versions of the game): whatever it holds, these
// give a record that is held to the schema, and they never throw.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/settings.h"

namespace kst {

// What the stored record held that its merge drops, for the mod registry's
// first start.
struct StoredSettingsInfo {
    bool present = false;      // a text was stored, whether it parsed or not
    int revision = 0;          // 0 without one
    bool extraRobots = false;  // the old gameplay.extraRobots, true only when stored as true
    bool extraArenas = false;  // the old gameplay.extraArenas, likewise
};

struct SettingsReading {
    Settings settings;
    StoredSettingsInfo stored;
    // The text did not parse, or needed mending: it is to be kept aside.
    bool damaged = false;
    // What was mended, as setting paths ("sound.soundVol"); "JSON" when the
    // text did not parse.
    std::vector<std::string> mended;
};

// Loading: the stored text (none when absent) merged onto the defaults, bad
// values mended, then the migrations of older records, which read the stored
// JSON and not the merged record. The revision becomes the current one.
SettingsReading readSettingsText(std::optional<std::string_view> text);

struct SettingsMerge {
    bool applied = false;  // the text parsed and was merged
    bool damaged = false;
    std::vector<std::string> mended;
};

// Another window's text merged into the live record field by field, bad values
// mended as in loading; a text that does not parse changes nothing.
SettingsMerge mergeSettingsText(Settings& live, std::string_view text);

}  // namespace kst
