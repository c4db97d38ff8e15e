/*
 * Holds every setting in one JSON record shaped by kSettingsSchema and keeps each value to its
 * definition. settingValue and its helpers keep what fits, repair what is close, and otherwise
 * fall back to the schema default, raising mended whenever they change something. Stored records,
 * setter arguments and merged records all pass through these rules, except setBindings and merge's
 * per-action key lists. Settings reaches fields through slot, which finds a field under its group
 * or at the top level. merge walks the schema and reports the paths it had to repair.
 */
#include "modes/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "text/lang_info.h"

namespace kst {

using nlohmann::json;

namespace {

// Writes every action's key list under its action name, so the object always has one member per
// action.
json bindingsJson(const KeyBindings& bindings) {
    json object = json::object();
    for (int a = 0; a < kKeyActionCount; ++a) object[std::string(kKeyActionNames[a])] = bindings.keys[a];
    return object;
}

// The key codes of a stored list; a stored value that is no list takes the fallback.
json codeList(const json& stored, const json& fallback, bool& mended) {
    if (!stored.is_array()) {
        mended = true;
        return fallback;
    }
    json list = json::array();
    // Non-string items are dropped one by one rather than rejecting the list: ["KeyA", 5] keeps
    // only "KeyA" and marks the value mended.
    for (const json& code : stored) {
        if (code.is_string()) {
            list.push_back(code);
        } else {
            mended = true;
        }
    }
    return list;
}

json bindingsValue(const SettingDef& def, const json& stored, bool& mended) {
    // Starting from the default means an action missing from the stored object keeps its default
    // keys. Actions present are replaced by their cleaned lists, and unknown action names are
    // ignored.
    json value = settingDefault(def);
    if (!stored.is_object()) {
        mended = true;
        return value;
    }
    for (auto name : kKeyActionNames) {
        auto found = stored.find(name);
        if (found != stored.end())
            value[std::string(name)] = codeList(*found, value[std::string(name)], mended);
    }
    return value;
}

int64_t numberValue(const SettingDef& def, const json& stored, bool& mended) {
    int64_t value = def.number;
    // Unsigned values above INT64_MAX are capped first; the clamp below then brings them into
    // range.
    if (stored.is_number_unsigned()) {
        value = static_cast<int64_t>(std::min<uint64_t>(stored.get<uint64_t>(), INT64_MAX));
    } else if (stored.is_number_integer()) {
        value = stored.get<int64_t>();
    } else if (stored.is_number_float()) {
        // Held to the range before it becomes an integer, rounded half up.
        double d = std::clamp(stored.get<double>(), double(def.min), double(def.max));
        // Worked example: with range 0..100, 42.5 becomes 43 and 150.0 clamps to 100. Both differ
        // from the stored double, so mended is set.
        value = static_cast<int64_t>(std::floor(d + 0.5));
        if (double(value) != stored.get<double>()) mended = true;
    } else {
        mended = true;
        return def.number;
    }
    int64_t held = std::clamp<int64_t>(value, def.min, def.max);
    if (def.type == SettingType::PERCENT) {
        // Percentages snap to the nearest step counted from min, halves up. With min 0 and step 5,
        // 12 gives (12+2)/5*5 = 10 and 13 gives 15. A result above max drops one step.
        held = def.min + (held - def.min + def.step / 2) / def.step * def.step;
        if (held > def.max) held -= def.step;
    }
    if (held != value) mended = true;
    return held;
}

bool inChoices(const SettingDef& def, const json& stored) {
    if (!stored.is_string()) return false;
    const auto& text = stored.get_ref<const std::string&>();
    return std::find(def.choices.begin(), def.choices.end(), text) != def.choices.end();
}

bool isLanguage(const json& stored) {
    if (!stored.is_string()) return false;
    const auto& code = stored.get_ref<const std::string&>();
    // "auto" is accepted besides any code findLanguage knows.
    return code == "auto" || findLanguage(code) != nullptr;
}

json trialsValue(const json& stored, bool& mended) {
    json list = json::array();
    if (!stored.is_array()) {
        mended = true;
        return list;
    }
    for (const json& key : stored) {
        if (key.is_string()) {
            list.push_back(key);
        } else {
            mended = true;
        }
    }
    return list;
}

// A recording the training lab can play, or none: ticks of ActionBits values,
// at most the longest recording, and the facing it was recorded with.
json tapeValue(const json& stored, bool& mended) {
    if (stored.is_null()) return nullptr;
    auto none = [&] {
        mended = true;
        return json(nullptr);
    };
    if (!stored.is_object()) return none();
    auto frames = stored.find("frames");
    auto facing = stored.find("facing");
    if (frames == stored.end() || !frames->is_array() || facing == stored.end() ||
        !facing->is_number_integer()) {
        return none();
    }
    json ticks = json::array();
    for (const json& tick : *frames) {
        // Ticks beyond kTapeTicks are cut off with mended set. A single malformed tick, or a bits
        // value outside 0..255, discards the whole tape.
        if (ticks.size() == static_cast<size_t>(kTapeTicks)) {
            mended = true;
            break;
        }
        if (!tick.is_array()) return none();
        for (const json& bits : tick) {
            if (!bits.is_number_integer() || bits.get<int64_t>() < 0 || bits.get<int64_t>() > 255)
                return none();
        }
        ticks.push_back(tick);
    }
    // Members other than frames and facing are dropped, which counts as a repair.
    if (stored.size() != 2) mended = true;
    return {{"frames", std::move(ticks)}, {"facing", *facing}};
}

}  // namespace

std::string settingPath(const SettingDef& def) {
    if (def.group.empty()) return std::string(def.key);
    return std::string(def.group) + "." + std::string(def.key);
}

json settingDefault(const SettingDef& def) {
    switch (def.type) {
        case SettingType::FLAG:
            return def.number != 0;
        case SettingType::NUMBER:
        case SettingType::PERCENT:
            return def.number;
        case SettingType::CHOICE:
        case SettingType::TEXT:
        case SettingType::LANGUAGE:
            return std::string(def.text);
        case SettingType::BINDINGS:
            // Bindings default to the classic layout, with def.number passed as the player
            // argument.
            return bindingsJson(defaultKeyBindings(KeyLayout::classic, def.number));
        case SettingType::TRIALS:
            return json::array();
        case SettingType::TAPE:
            return nullptr;
    }
    // Reached only for a type value outside the enum's listed members.
    return nullptr;
}

json settingValue(const SettingDef& def, const json& stored, bool& mended) {
    auto fallback = [&] {
        mended = true;
        return settingDefault(def);
    };
    switch (def.type) {
        case SettingType::FLAG:
            // A non-boolean flag is not coerced: 1 or "true" falls back to the default.
            return stored.is_boolean() ? stored : fallback();
        case SettingType::NUMBER:
        case SettingType::PERCENT:
            return numberValue(def, stored, mended);
        case SettingType::CHOICE:
            return inChoices(def, stored) ? stored : fallback();
        case SettingType::TEXT:
            return stored.is_string() ? stored : fallback();
        case SettingType::LANGUAGE:
            return isLanguage(stored) ? stored : fallback();
        case SettingType::BINDINGS:
            return bindingsValue(def, stored, mended);
        case SettingType::TRIALS:
            return trialsValue(stored, mended);
        case SettingType::TAPE:
            return tapeValue(stored, mended);
    }
    return fallback();
}

Settings::Settings() : record_(json::object()) {
    // Every schema field gets its default here, so the const slot, which uses at(), finds each
    // one.
    for (const SettingDef& def : kSettingsSchema) slot(def) = settingDefault(def);
}

json& Settings::slot(const SettingDef& def) {
    // This non-const slot creates missing groups and keys through operator[]; the const form
    // throws instead.
    if (def.group.empty()) return record_[std::string(def.key)];
    return record_[std::string(def.group)][std::string(def.key)];
}

const json& Settings::slot(const SettingDef& def) const {
    if (def.group.empty()) return record_.at(std::string(def.key));
    return record_.at(std::string(def.group)).at(std::string(def.key));
}

void Settings::set(const SettingDef& def, const json& value) {
    bool mended = false;
    // Setters reuse the stored-value rules but discard the mended flag, so a bad argument is
    // clamped or replaced by the default without notice.
    slot(def) = settingValue(def, value, mended);
}

bool Settings::flag(FlagSetting setting) const {
    return slot(setting.def()).get<bool>();
}

int Settings::number(NumberSetting setting) const {
    return slot(setting.def()).get<int>();
}

const std::string& Settings::text(TextSetting setting) const {
    return slot(setting.def()).get_ref<const std::string&>();
}

void Settings::setFlag(FlagSetting setting, bool value) {
    set(setting.def(), value);
}

void Settings::setNumber(NumberSetting setting, int value) {
    set(setting.def(), value);
}

void Settings::setText(TextSetting setting, std::string value) {
    set(setting.def(), std::move(value));
}

namespace {
const SettingDef& bindingsDef(int player) {
    // Player 0 maps to keys.p1, and any other player number maps to keys.p2.
    return kSettingsSchema[static_cast<size_t>(settingIndex(player == 0 ? "keys.p1" : "keys.p2"))];
}
const SettingDef& trialsDef() {
    return kSettingsSchema[static_cast<size_t>(settingIndex("training.trialsDone"))];
}
const SettingDef& tapeDef() {
    return kSettingsSchema[static_cast<size_t>(settingIndex("training.tape"))];
}
}  // namespace

KeyBindings Settings::bindings(int player) const {
    const json& stored = slot(bindingsDef(player));
    KeyBindings bindings;
    for (int a = 0; a < kKeyActionCount; ++a)
        bindings.keys[a] = stored.at(std::string(kKeyActionNames[a])).get<std::vector<std::string>>();
    return bindings;
}

void Settings::setBindings(int player, const KeyBindings& bindings) {
    // Written directly, without settingValue, so the lists are stored exactly as given.
    slot(bindingsDef(player)) = bindingsJson(bindings);
}

const json& Settings::trialsDone() const {
    return slot(trialsDef());
}

const json& Settings::tape() const {
    return slot(tapeDef());
}

void Settings::setTrialsDone(const json& trials) {
    set(trialsDef(), trials);
}

void Settings::setTape(const json& tape) {
    set(tapeDef(), tape);
}

void Settings::merge(const json& stored, std::vector<std::string>& mended) {
    if (!stored.is_object()) {
        mended.emplace_back("the record");
        return;
    }
    // A group that is present but not an object is reported once, however many settings live in
    // it.
    std::set<std::string_view> badGroups;
    for (const SettingDef& def : kSettingsSchema) {
        const json* group = &stored;
        if (!def.group.empty()) {
            auto found = stored.find(def.group);
            // A missing group or key is not a repair: the current value simply stays.
            if (found == stored.end()) continue;
            if (!found->is_object()) {
                if (badGroups.insert(def.group).second) mended.emplace_back(def.group);
                continue;
            }
            group = &*found;
        }
        auto value = group->find(def.key);
        if (value == group->end()) continue;
        bool bad = false;
        // settingValue rebuilds bindings from the defaults, but merging starts from the current
        // lists. Actions absent from the stored object therefore keep their present keys rather
        // than reverting.
        if (def.type == SettingType::BINDINGS && value->is_object()) {
            // Key lists merge action by action, as a group does.
            json& bindings = slot(def);
            const json defaults = settingDefault(def);
            for (auto name : kKeyActionNames) {
                auto list = value->find(name);
                std::string action(name);
                if (list != value->end()) bindings[action] = codeList(*list, defaults[action], bad);
            }
        } else {
            slot(def) = settingValue(def, *value, bad);
        }
        // bad starts false for each setting, so each mended path is added at most once per merge.
        if (bad) mended.push_back(settingPath(def));
    }
}

// An indent of -1 puts the whole record on one line.
std::string Settings::toText() const {
    // Texts typed by the player may hold broken UTF-8; saving must not fail on them.
    return record_.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace kst
