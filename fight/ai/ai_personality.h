#pragma once
// A computer pilot's personality: sixteen numbers that bend its choices, the
// built-in table by pilot id, a mod pilot's `ai` object, and where a pilot's
// personality comes from when its controller is created.
#include <array>
#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace kst {

struct AiPersonality {
    // Tendencies (0..127 in the pilot format).
    int attNormal = 0, attHyper = 0, attJump = 0, attDef = 0, attSniper = 0;
    // Preferences for kinds of attack (signed).
    int apThrow = 0, apSpecial = 0, apJump = 0, apHigh = 0, apLow = 0, apMiddle = 0;
    // Movement preferences (signed).
    int prefJump = 0, prefFwd = 0, prefBack = 0;
    // Single precision, as the pilot record stores them.
    float learning = 0, forget = 0;

    bool operator==(const AiPersonality&) const = default;
};

// The whole-number fields in table order.
inline constexpr std::array<int AiPersonality::*, 14> kAiPersonalityFields = {
    &AiPersonality::attNormal, &AiPersonality::attHyper, &AiPersonality::attJump,   &AiPersonality::attDef,
    &AiPersonality::attSniper, &AiPersonality::apThrow,  &AiPersonality::apSpecial, &AiPersonality::apJump,
    &AiPersonality::apHigh,    &AiPersonality::apLow,    &AiPersonality::apMiddle,  &AiPersonality::prefJump,
    &AiPersonality::prefFwd,   &AiPersonality::prefBack};

// A row of the built-in table; kAiKeep marks a field the row leaves alone.
inline constexpr int kAiKeep = INT32_MIN;
struct AiPersonalityRow {
    std::array<int, 14> values;
    float learning, forget;
};

inline constexpr int kAiPersonalityRows = 11;
inline constexpr std::array<AiPersonalityRow, kAiPersonalityRows> kAiPersonalities = {{
    {{30, 10, 10, kAiKeep, 20, 100, 75, -30, -50, -50, -50, -10, 30, 10}, 1.5f, 0.25f},
    {{40, 60, 30, kAiKeep, kAiKeep, 25, 20, kAiKeep, -75, 75, 50, 6, 20, -9}, 1.0f, 0.4f},
    {{20, 30, 40, kAiKeep, 20, -50, -50, -50, 50, 50, 50, 8, 30, -3}, 0.9f, 0.1f},
    {{20, 15, kAiKeep, 30, 10, 30, 25, 30, kAiKeep, -25, 20, 2, 10, -10}, 2.5f, 0.35f},
    {{15, 5, 5, 20, 4, 75, 50, -50, -50, -50, -50, -20, 10, 10}, 2.0f, 0.2f},
    {{20, 10, 20, 30, 45, -50, 75, 100, -50, 100, -50, kAiKeep, 20, kAiKeep}, 1.2f, 0.07f},
    {{40, 5, 5, 50, 7, kAiKeep, 50, -50, 50, 50, 50, 2, 10, -10}, 2.5f, 0.05f},
    {{40, 60, 30, kAiKeep, kAiKeep, 25, 20, 100, -75, 75, 50, 40, 40, -9}, 3.0f, 0.15f},
    {{50, 5, 5, 5, 5, 25, -50, -50, -25, 10, -50, -10, kAiKeep, 10}, 0.7f, 0.2f},
    {{30, 40, kAiKeep, kAiKeep, kAiKeep, 100, 100, 100, 100, 100, 100, 12, 30, -7}, 3.0f, 0.5f},
    {{30, 75, kAiKeep, kAiKeep, 25, 100, 100, kAiKeep, kAiKeep, kAiKeep, kAiKeep, kAiKeep, kAiKeep, kAiKeep},
     3.0f,
     0.25f},
}};

// Applies built-in row `index` over `p`; fields the row does not list keep
// their value. An index with no row changes nothing and returns false.
bool applyBuiltInPersonality(AiPersonality& p, int index);

// A mod pilot's `ai` object: `normal`, `hyper`, `jump`, `defensive`, `sniper`
// (0..100), `throws`, `specials`, `jumpAttacks`, `high`, `low`, `middle`,
// `moveJump`, `moveForward`, `moveBack` (-100..100), `learning` (0..15) and
// `forget` (0..3). Missing or non-numeric keys give 0; values are clamped.
AiPersonality personalityFromModAi(const nlohmann::json& ai);

// What the fight setup knows of the pilot a computer controller plays.
struct AiPilot {
    // The pilot's own values: a tournament pilot's personality, otherwise the
    // values the built-in row is applied over (0 for a new pilot).
    AiPersonality values;
    bool tournament = false;
    std::optional<AiPersonality> modAi;  // a mod pilot's `ai` object
    std::optional<int> modPersonality;   // a mod pilot's `personality` row
};

// The personality a controller starts with: the tournament pilot's own values,
// else the mod's `ai` object, else the built-in row of the mod's `personality`
// or of the pilot id.
AiPersonality resolvePersonality(const AiPilot& pilot, int pilotId);

// What forgetting returns to: the base copy for tournament pilots, the mod's
// `ai` object, or the built-in row applied again over the learned values.
AiPersonality forgottenPersonality(const AiPilot& pilot, int pilotId, const AiPersonality& base,
                                   const AiPersonality& learned);

}  // namespace kst
