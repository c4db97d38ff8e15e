#pragma once
// The rules record's defaults, peer record and menu positions, and the
// game-speed arithmetic. The record itself is the game state's.
#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "core/match_settings.h"

namespace kst {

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
