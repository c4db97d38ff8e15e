#pragma once
// The fight rules record, its defaults, peer record and menu positions, and the
// game-speed arithmetic.
#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace kst {

enum class KnockDown : int32_t { NONE = 0, KICKS = 1, PUNCHES = 2, BOTH = 3 };

struct MatchSettings {
    int32_t throwRange = 100;
    int32_t hitPause = 4;
    int32_t blockDamage = 0;
    int32_t vitality = 100;
    int32_t jumpHeight = 100;
    KnockDown knockDown = KnockDown::NONE;
    bool rehit = false;
    bool defensiveThrows = false;
    int32_t power1 = 5;
    int32_t power2 = 5;
    bool hazards = true;
    int32_t rounds = 1;
    int32_t fightMode = 0;  // 0 normal, 1 hyper
    bool sim = false;
    bool operator==(const MatchSettings&) const = default;
};

MatchSettings matchSettingsDefaults();

// Rounds of a fight for the `rounds` index (1, 3, 5, 7); out of range gives 1.
int roundCount(const MatchSettings& m);

// A record from a peer: accepted only with every field present and of the
// right type; numbers are truncated and clamped to what peers may send.
std::optional<MatchSettings> matchSettingsFromNetwork(const nlohmann::json& j);
nlohmann::json matchSettingsToJson(const MatchSettings& m);

// Menu positions of the stepped options.
inline int throwRangeFromPosition(int p) {
    return p * 20;
}
inline int jumpHeightFromPosition(int p) {
    return p * 5 + 80;
}
inline int vitalityFromPosition(int p) {
    return p * 20 + 80;
}
inline int blockDamageFromPosition(int p) {
    return p * 5;
}

// Milliseconds per dynamic tick in a fight for the game's speed (setting + 5);
// speeds outside 0..15 are held at the ends.
int fightMsPerTick(int speed);

}  // namespace kst
