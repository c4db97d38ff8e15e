#pragma once
// The fight rules record and the game-speed arithmetic.
#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace kst {

enum class KnockDown : uint8_t { NONE = 0, KICKS = 1, PUNCHES = 2, BOTH = 3 };

struct MatchSettings {
    int throwRange = 100;  // percent of every throw's reach
    int hitPause = 4;      // ticks of hit pause started by a cp frame
    int blockDamage = 0;   // percent of an attack's damage taken through a block
    int vitality = 100;    // percent of fighters' health outside tournaments
    int jumpHeight = 100;  // percent of jump speeds outside tournaments
    KnockDown knockDown = KnockDown::NONE;
    bool rehit = false;
    bool defensiveThrows = false;
    int power1 = 5;  // player 0's hits, as a health factor of player 1's fighter
    int power2 = 5;
    bool hazards = true;
    int rounds = 1;     // index into 1, 3, 5, 7
    int fightMode = 0;  // 1: hyper, moves play their second variant
    bool sim = false;   // a simulated tournament fight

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
