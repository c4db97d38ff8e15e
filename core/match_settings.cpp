/*
 * Builds and checks the fight rules record: its defaults, the round count for a rounds index,
 * reading a peer's JSON record with a type check and a clamp for each field, writing it back, and
 * the tick length for a game speed. Reading and writing use the same fourteen keys, so a record
 * written by one side reads back on the other, except that values are clamped and `sim` is always
 * cleared on read.
 */
#include "core/match_settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/numbers.h"

namespace kst {

MatchSettings matchSettingsDefaults() {
    return MatchSettings{};
}

int roundCount(const MatchSettings& m) {
    // Index 2 gives 5 rounds; a rounds value of 4 or -1 falls back to 1.
    constexpr int kRounds[] = {1, 3, 5, 7};
    return (m.rounds >= 0 && m.rounds <= 3) ? kRounds[m.rounds] : 1;
}

namespace {

// Reads a numeric field, truncates it toward zero and clamps it to lo..hi: 3.9 gives 3, and 1500
// for a 0..1000 field gives 1000. A missing, non-numeric or non-finite value returns false and
// leaves out untouched.
bool number(const nlohmann::json& j, const char* key, int lo, int hi, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    double v = it->get<double>();
    if (!std::isfinite(v)) return false;
    // The clamp happens in double before the cast, so a huge value never reaches the int
    // conversion.
    out = static_cast<int>(num::clamp(std::trunc(v), static_cast<double>(lo), static_cast<double>(hi)));
    return true;
}

// Only a JSON boolean counts; 0 or 1 is rejected.
bool boolean(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

}  // namespace

std::optional<MatchSettings> matchSettingsFromNetwork(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    MatchSettings m;
    int knock = 0;
    // The && chain stops at the first bad field, so one missing or mistyped field rejects the
    // whole record; `sim` is checked for type but never copied.
    bool ok = number(j, "throwRange", 0, 1000, m.throwRange) && number(j, "hitPause", 0, 100, m.hitPause) &&
              number(j, "blockDamage", 0, 100, m.blockDamage) && number(j, "vitality", 1, 1000, m.vitality) &&
              number(j, "jumpHeight", 0, 1000, m.jumpHeight) && number(j, "knockDown", 0, 3, knock) &&
              boolean(j, "rehit", m.rehit) && boolean(j, "defensiveThrows", m.defensiveThrows) &&
              number(j, "power1", 0, 8, m.power1) && number(j, "power2", 0, 8, m.power2) &&
              boolean(j, "hazards", m.hazards) && number(j, "rounds", 0, 3, m.rounds) &&
              number(j, "fightMode", 0, 1, m.fightMode) && j.contains("sim") && j["sim"].is_boolean();
    if (!ok) return std::nullopt;
    // knock was clamped to 0..3, so the cast always lands on one of the four enumerators.
    m.knockDown = static_cast<KnockDown>(knock);
    m.sim = false;  // a peer never runs a simulated tournament fight
    return m;
}

nlohmann::json matchSettingsToJson(const MatchSettings& m) {
    return {{"throwRange", m.throwRange},
            {"hitPause", m.hitPause},
            {"blockDamage", m.blockDamage},
            {"vitality", m.vitality},
            {"jumpHeight", m.jumpHeight},
            {"knockDown", static_cast<int>(m.knockDown)},
            {"rehit", m.rehit},
            {"defensiveThrows", m.defensiveThrows},
            {"power1", m.power1},
            {"power2", m.power2},
            {"hazards", m.hazards},
            {"rounds", m.rounds},
            {"fightMode", m.fightMode},
            {"sim", m.sim}};
}

// Speed 20 is held at 15, giving 68 - 60 = 8 ms; speed 3 gives 68 - 12 = 56 ms; 0 or a negative
// speed gives 68 ms.
int fightMsPerTick(int speed) {
    int s = speed < 0 ? 0 : (speed > 15 ? 15 : speed);
    return static_cast<int>(num::trunc(68.0 - static_cast<double>(s) / 15.0 * 60.0));
}

}  // namespace kst
