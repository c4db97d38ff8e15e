#include "modes/settings_load.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <set>

namespace kst {

using nlohmann::json;

namespace {

constexpr int kSpecial = static_cast<int>(KeyAction::special);
constexpr int kFirstFinisher = static_cast<int>(KeyAction::scrap);

const json* member(const json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const json* member(const json& object, std::string_view group, std::string_view key) {
    const json* g = member(object, group);
    return g ? member(*g, key) : nullptr;
}

int storedRevision(const json& stored) {
    const json* revision = member(stored, "revision");
    if (!revision || !revision->is_number()) return 0;
    if (revision->is_number_unsigned())
        return static_cast<int>(std::min<uint64_t>(revision->get<uint64_t>(), INT_MAX));
    if (revision->is_number_integer())
        return static_cast<int>(std::clamp<int64_t>(revision->get<int64_t>(), INT_MIN, INT_MAX));
    return static_cast<int>(
        std::clamp(std::floor(revision->get<double>()), double(INT_MIN), double(INT_MAX)));
}

bool isTrue(const json* value) {
    return value && value->is_boolean() && value->get<bool>();
}

// A migration that turns a value of an older record into today's form: the
// value was old, not damaged.
void excuse(std::vector<std::string>& mended, std::string_view path) {
    std::erase(mended, path);
}

// Records from before the special button and the finisher keys: both players
// get the keys of their stored layout, without keys they already use.
void addMissingKeys(Settings& settings, const json& stored) {
    const json* keys = member(stored, "keys");
    if (!keys || !keys->is_object()) return;
    const json* layoutName = member(*keys, "layout");
    KeyLayout layout = layoutName && *layoutName == "modern" ? KeyLayout::modern : KeyLayout::classic;
    auto hasList = [&](std::string_view action) {
        const json* list = member(*keys, "p1", action);
        return list && list->is_array();
    };
    std::array<KeyBindings, 2> bindings{settings.bindings(0), settings.bindings(1)};
    // Gives both players actions [first, last] of the layout, without the keys
    // that either player uses for the actions before `first`.
    auto give = [&](int first, int last) {
        std::set<std::string> used;
        for (const KeyBindings& b : bindings)
            for (int a = 0; a < first; ++a) used.insert(b.keys[a].begin(), b.keys[a].end());
        for (int player = 0; player < 2; ++player) {
            KeyBindings fresh = defaultKeyBindings(layout, player);
            for (int a = first; a <= last; ++a) {
                auto& list = bindings[player].keys[a];
                list.clear();
                for (const std::string& code : fresh.keys[a])
                    if (!used.contains(code)) list.push_back(code);
            }
        }
    };
    if (!hasList("special")) give(kSpecial, kSpecial);
    if (!hasList("scrap")) give(kFirstFinisher, kKeyActionCount - 1);
    settings.setBindings(0, bindings[0]);
    settings.setBindings(1, bindings[1]);
}

void migrate(SettingsReading& out, const json& stored) {
    Settings& settings = out.settings;
    const int revision = out.stored.revision;
    addMissingKeys(settings, stored);
    if (revision < 3 && settings.text("video.hdFont") == "smooth") settings.setText("video.hdFont", "type");
    // The announcer was once a switch.
    if (const json* announcer = member(stored, "sound", "announcer"); announcer && announcer->is_boolean()) {
        settings.setText("sound.announcer", announcer->get<bool>() ? "male" : "off");
        excuse(out.mended, "sound.announcer");
    }
    // The language was once the name of a classic string file.
    if (revision < 6) {
        const json* language = member(stored, "language");
        settings.setText("language", language && *language == "GERMAN.DAT" ? "de" : "auto");
        excuse(out.mended, "language");
    }
    settings.setNumber("revision", kSettingsRevision);
}

}  // namespace

SettingsReading readSettingsText(std::optional<std::string_view> text) {
    SettingsReading out;
    if (!text) return out;
    out.stored.present = true;
    try {
        json stored = json::parse(*text, nullptr, false);
        if (stored.is_discarded()) {
            out.damaged = true;
            out.mended = {"JSON"};
            return out;
        }
        out.stored.revision = storedRevision(stored);
        out.stored.extraRobots = isTrue(member(stored, "gameplay", "extraRobots"));
        out.stored.extraArenas = isTrue(member(stored, "gameplay", "extraArenas"));
        out.settings.merge(stored, out.mended);
        migrate(out, stored);
    } catch (const std::exception&) {
        // Nothing of a record that could not be read is kept.
        StoredSettingsInfo stored = out.stored;
        out = SettingsReading{};
        out.stored = stored;
        out.mended = {"the record"};
    }
    out.damaged = !out.mended.empty();
    return out;
}

SettingsMerge mergeSettingsText(Settings& live, std::string_view text) {
    SettingsMerge out;
    try {
        json stored = json::parse(text, nullptr, false);
        if (stored.is_discarded()) {
            out.mended = {"JSON"};
        } else if (!stored.is_object()) {
            out.mended = {"the record"};
        } else {
            Settings merged = live;
            merged.merge(stored, out.mended);
            // The live record stays in today's form: an older text's revision
            // would have the next start migrate it again.
            merged.setNumber("revision", kSettingsRevision);
            live = std::move(merged);
            out.applied = true;
        }
    } catch (const std::exception&) {
        out.applied = false;
        out.mended = {"the record"};
    }
    out.damaged = !out.mended.empty();
    return out;
}

}  // namespace kst
