#pragma once
// The settings record's one table: every group and key with its JSON type,
// default and the range or value set that stored values are held to. The
// defaults, the loading and merging of stored texts, the mending of bad values
// and the typed group.key access all read it.
#include <array>
#include <climits>
#include <span>
#include <string_view>

namespace kst {

enum class SettingType {
    FLAG,      // JSON boolean
    NUMBER,    // JSON integer in [min, max]
    PERCENT,   // JSON integer in [min, max], in steps from min
    CHOICE,    // JSON text out of a value set
    TEXT,      // JSON text
    LANGUAGE,  // "auto" or a code of the interface languages
    BINDINGS,  // KeyBindings of one player: action name to a list of key codes
    TRIALS,    // list of texts
    TAPE,      // null, or {frames: per-tick lists of ActionBits values, facing: integer}
};

struct SettingDef {
    std::string_view group;  // empty at the top level
    std::string_view key;
    SettingType type = SettingType::FLAG;
    int number = 0;         // default of FLAG (0 or 1), NUMBER and PERCENT; the player of BINDINGS
    std::string_view text;  // default of CHOICE, TEXT and LANGUAGE
    int min = 0;
    int max = 0;
    int step = 1;
    std::span<const std::string_view> choices;
};

inline constexpr int kSettingsRevision = 6;
// The longest tape the training lab records, in ticks.
inline constexpr int kTapeTicks = 900;

namespace settings_values {
inline constexpr std::array<std::string_view, 2> kGraphics{"classic", "remastered"};
inline constexpr std::array<std::string_view, 3> kClassicFilter{"sharp", "smooth", "crt"};
inline constexpr std::array<std::string_view, 3> kHdFont{"type", "smooth", "pixel"};
inline constexpr std::array<std::string_view, 3> kMyMusic{"off", "fights", "always"};
inline constexpr std::array<std::string_view, 3> kAnnouncer{"off", "male", "female"};
inline constexpr std::array<std::string_view, 2> kLayout{"classic", "modern"};
inline constexpr std::array<std::string_view, 3> kTouch{"auto", "on", "off"};
}  // namespace settings_values

namespace settings_schema {

constexpr SettingDef flag(std::string_view group, std::string_view key, bool value) {
    return {group, key, SettingType::FLAG, value ? 1 : 0, {}, 0, 1, 1, {}};
}
constexpr SettingDef number(std::string_view group, std::string_view key, int value, int min, int max) {
    return {group, key, SettingType::NUMBER, value, {}, min, max, 1, {}};
}
constexpr SettingDef percent(std::string_view group, std::string_view key, int value, int min, int max,
                             int step) {
    return {group, key, SettingType::PERCENT, value, {}, min, max, step, {}};
}
constexpr SettingDef choice(std::string_view group, std::string_view key, std::string_view value,
                            std::span<const std::string_view> choices) {
    return {group, key, SettingType::CHOICE, 0, value, 0, 0, 1, choices};
}
constexpr SettingDef text(std::string_view group, std::string_view key, std::string_view value) {
    return {group, key, SettingType::TEXT, 0, value, 0, 0, 1, {}};
}
constexpr SettingDef of(std::string_view group, std::string_view key, SettingType type, int number = 0,
                        std::string_view value = {}) {
    return {group, key, type, number, value, 0, 0, 1, {}};
}

namespace v = settings_values;

// Pad slots, robot, pilot and arena ids are held to the ranges the game uses.
inline constexpr auto kTable = std::to_array<SettingDef>({
    choice("video", "graphics", "remastered", v::kGraphics),
    choice("video", "classicFilter", "sharp", v::kClassicFilter),
    flag("video", "classicWidescreen", false),
    flag("video", "crossfade", true),
    flag("video", "screenShake", true),
    flag("video", "fullscreen", false),
    flag("video", "bloom", true),
    flag("video", "motionSmoothing", true),
    text("video", "hdResolution", "auto"),
    flag("video", "hdArtwork", true),
    choice("video", "hdFont", "type", v::kHdFont),
    flag("video", "hdHud", true),
    flag("video", "fxParticles", true),
    flag("video", "fxLighting", true),
    flag("video", "fxImpact", true),
    flag("video", "fxAtmosphere", true),

    number("sound", "soundVol", 7, 0, 10),
    number("sound", "musicVol", 6, 0, 10),
    flag("sound", "enhancedMusic", true),
    flag("sound", "acoustics", true),
    flag("sound", "impactBass", true),
    choice("sound", "myMusic", "fights", v::kMyMusic),
    choice("sound", "announcer", "male", v::kAnnouncer),

    number("gameplay", "speed", 5, 0, 10),
    number("gameplay", "fightMode", 0, 0, 1),
    number("gameplay", "power1", 5, 0, 7),
    number("gameplay", "power2", 5, 0, 7),
    flag("gameplay", "hazards", true),
    number("gameplay", "difficulty", 1, 0, 6),
    number("gameplay", "rounds", 1, 0, 3),
    flag("gameplay", "saveReplays", true),
    flag("gameplay", "victoryScreens", true),
    flag("gameplay", "fightCamera", false),

    flag("advanced", "rehitMode", false),
    flag("advanced", "defensiveThrows", false),
    percent("advanced", "throwRange", 100, 0, 300, 20),
    percent("advanced", "jumpHeight", 100, 80, 130, 5),
    number("advanced", "hitPause", 4, 0, 10),
    percent("advanced", "vitality", 100, 80, 400, 20),
    number("advanced", "knockDown", 0, 0, 3),
    percent("advanced", "blockDamage", 0, 0, 35, 5),

    number("keys", "ctrlType1", 0, 0, 1),
    number("keys", "ctrlType2", 0, 0, 1),
    number("keys", "gamepad1", -1, -1, 63),
    number("keys", "gamepad2", -1, -1, 63),
    text("keys", "gamepad1Id", ""),
    text("keys", "gamepad2Id", ""),
    flag("keys", "rumble", true),
    flag("keys", "autoPads", true),
    choice("keys", "layout", "classic", v::kLayout),
    choice("keys", "padLayout", "modern", v::kLayout),
    flag("keys", "specialButton", true),
    flag("keys", "finisherKeys", false),
    choice("keys", "touch", "auto", v::kTouch),
    of("keys", "p1", SettingType::BINDINGS, 0),
    of("keys", "p2", SettingType::BINDINGS, 1),

    text("tournament", "lastName", ""),

    text("lan", "name", ""),
    text("lan", "address", ""),

    number("training", "har", 0, 0, 63),
    number("training", "pilot", 0, 0, 63),
    number("training", "opponent", 5, 0, 63),
    number("training", "arena", 0, 0, 31),
    number("training", "dummy", 0, 0, 6),
    flag("training", "inputDisplay", true),
    flag("training", "frameData", true),
    flag("training", "hitboxes", false),
    text("training", "reversal", "off"),
    of("training", "trialsDone", SettingType::TRIALS),
    of("training", "tape", SettingType::TAPE),

    of("", "language", SettingType::LANGUAGE, 0, "auto"),
    flag("", "setupDone", false),
    number("", "revision", kSettingsRevision, 0, INT_MAX),
});

}  // namespace settings_schema

inline constexpr std::span<const SettingDef> kSettingsSchema = settings_schema::kTable;

// The place of "group.key" (or a top-level "key") in the table, -1 when unknown.
constexpr int settingIndex(std::string_view path) {
    for (size_t i = 0; i < kSettingsSchema.size(); ++i) {
        const SettingDef& def = kSettingsSchema[i];
        if (def.group.empty()
                ? path == def.key
                : path.size() == def.group.size() + 1 + def.key.size() && path.starts_with(def.group) &&
                      path[def.group.size()] == '.' && path.ends_with(def.key)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A group.key named in code, checked against the table when it compiles: an
// unknown key or one of another type does not compile.
template <SettingType... Types>
class SettingRef {
  public:
    consteval SettingRef(const char* path) : index_(settingIndex(path)) {
        if (index_ < 0) throw "no such setting";
        if (!((kSettingsSchema[static_cast<size_t>(index_)].type == Types) || ...))
            throw "the setting is of another type";
    }
    const SettingDef& def() const { return kSettingsSchema[static_cast<size_t>(index_)]; }

  private:
    int index_;
};

using FlagSetting = SettingRef<SettingType::FLAG>;
using NumberSetting = SettingRef<SettingType::NUMBER, SettingType::PERCENT>;
using TextSetting = SettingRef<SettingType::CHOICE, SettingType::TEXT, SettingType::LANGUAGE>;

}  // namespace kst
