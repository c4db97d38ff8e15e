#pragma once
// The fight rules record. The defaults are the game's own (matchSettingsDefaults).
#include <cstdint>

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

}  // namespace kst
