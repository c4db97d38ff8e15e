#pragma once
// The one Settings record: every choice of the player, kept as the JSON object
// that is stored under "kestromr.settings" and always held to the schema table
// (modes/settings_schema.h). Fields are read and changed by their group.key
// names; a changed value is held to its range or value set as a stored one is.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "fight/key_bindings.h"
#include "modes/settings_schema.h"

namespace kst {

class Settings {
  public:
    // The defaults.
    Settings();

    bool flag(FlagSetting setting) const;
    int number(NumberSetting setting) const;
    const std::string& text(TextSetting setting) const;
    void setFlag(FlagSetting setting, bool value);
    // Clamped to the range (percentages to their steps).
    void setNumber(NumberSetting setting, int value);
    // A value outside the value set takes the default.
    void setText(TextSetting setting, std::string value);

    // keys.p1 (player 0) and keys.p2 (player 1).
    KeyBindings bindings(int player) const;
    void setBindings(int player, const KeyBindings& bindings);

    // training.trialsDone and training.tape, in their stored form.
    const nlohmann::json& trialsDone() const;
    const nlohmann::json& tape() const;
    void setTrialsDone(const nlohmann::json& trials);
    void setTape(const nlohmann::json& tape);

    // Merges a stored record onto this one, field by field: a group only when
    // it is an object, every known key that is present, each held to its
    // setting; unknown keys are dropped. The paths of values that had to be
    // mended are added to `mended`.
    void merge(const nlohmann::json& stored, std::vector<std::string>& mended);

    // The whole record, and its stored JSON text.
    const nlohmann::json& record() const { return record_; }
    std::string toText() const;

    bool operator==(const Settings&) const = default;

  private:
    nlohmann::json& slot(const SettingDef& def);
    const nlohmann::json& slot(const SettingDef& def) const;
    void set(const SettingDef& def, const nlohmann::json& value);

    nlohmann::json record_;
};

// The schema's default of one setting, in its stored form.
nlohmann::json settingDefault(const SettingDef& def);

// A stored value held to its setting: the value itself when it fits, else the
// nearest one that does (a clamped number, a list without its foreign items),
// else the default. `mended` is set when anything had to change.
nlohmann::json settingValue(const SettingDef& def, const nlohmann::json& stored, bool& mended);

// "group.key", or the key alone at the top level.
std::string settingPath(const SettingDef& def);

}  // namespace kst
