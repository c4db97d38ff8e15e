/*
 * Builds a pilot's personality. resolvePersonality takes tournament values first, then a mod's ai
 * object, then the pilot's own values overlaid by a built-in row. forgottenPersonality follows the
 * same order when the controller forgets what it learned. personalityFromModAi turns a mod's ai
 * object into clamped whole-number traits plus fractional learning and forget rates.
 */
#include "fight/ai/ai_personality.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/log.h"

namespace kst {

// Fields whose row value is kAiKeep stay as they were; learning and forget are always overwritten.
bool applyBuiltInPersonality(AiPersonality& p, int index) {
    // Pilot ids beyond the table (mod pilots, stray ids) have no row: the
    // pilot keeps what it has rather than reading past the table.
    if (index < 0 || index >= kAiPersonalityRows) return false;
    const AiPersonalityRow& row = kAiPersonalities[static_cast<size_t>(index)];
    for (size_t i = 0; i < kAiPersonalityFields.size(); ++i) {
        if (row.values[i] != kAiKeep) p.*kAiPersonalityFields[i] = row.values[i];
    }
    p.learning = row.learning;
    p.forget = row.forget;
    return true;
}

namespace {

struct ModAiKey {
    const char* name;
    int AiPersonality::*field;
    int lo, hi;
};

// Attitude keys are clamped to 0..100 and preference keys to -100..100.
constexpr ModAiKey kModAiKeys[] = {
    {"normal", &AiPersonality::attNormal, 0, 100},       {"hyper", &AiPersonality::attHyper, 0, 100},
    {"jump", &AiPersonality::attJump, 0, 100},           {"defensive", &AiPersonality::attDef, 0, 100},
    {"sniper", &AiPersonality::attSniper, 0, 100},       {"throws", &AiPersonality::apThrow, -100, 100},
    {"specials", &AiPersonality::apSpecial, -100, 100},  {"jumpAttacks", &AiPersonality::apJump, -100, 100},
    {"high", &AiPersonality::apHigh, -100, 100},         {"low", &AiPersonality::apLow, -100, 100},
    {"middle", &AiPersonality::apMiddle, -100, 100},     {"moveJump", &AiPersonality::prefJump, -100, 100},
    {"moveForward", &AiPersonality::prefFwd, -100, 100}, {"moveBack", &AiPersonality::prefBack, -100, 100},
};

// A finite number from the object, clamped; anything else is 0.
double number(const nlohmann::json& ai, const char* key, double lo, double hi) {
    auto it = ai.find(key);
    // A missing, non-numeric or non-finite value reads 0, so a key the object lacks sets its field
    // to 0.
    if (it == ai.end() || !it->is_number()) return 0;
    double v = it->get<double>();
    if (!std::isfinite(v)) return 0;
    return std::clamp(v, lo, hi);
}

}  // namespace

AiPersonality personalityFromModAi(const nlohmann::json& ai) {
    AiPersonality p;
    // Anything but an object yields default-constructed values.
    if (!ai.is_object()) return p;
    for (const ModAiKey& k : kModAiKeys) {
        // Whole numbers: a fraction is cut toward zero.
        p.*k.field = static_cast<int>(std::trunc(number(ai, k.name, k.lo, k.hi)));
    }
    // learning is clamped to 0..15 and forget to 0..3, both kept as fractions.
    p.learning = static_cast<float>(number(ai, "learning", 0, 15));
    p.forget = static_cast<float>(number(ai, "forget", 0, 3));
    return p;
}

AiPersonality resolvePersonality(const AiPilot& pilot, int pilotId) {
    if (pilot.tournament) return pilot.values;
    if (pilot.modAi) return *pilot.modAi;
    AiPersonality p = pilot.values;
    // The built-in row comes from modPersonality when set, otherwise from the pilot id.
    const int index = pilot.modPersonality.value_or(pilotId);
    if (!applyBuiltInPersonality(p, index)) {
        logLine("ai",
                "no built-in personality " + std::to_string(index) + "; the pilot keeps its own values");
    }
    return p;
}

AiPersonality forgottenPersonality(const AiPilot& pilot, int pilotId, const AiPersonality& base,
                                   const AiPersonality& learned) {
    // A tournament pilot returns to its starting values and a mod-ai pilot to the mod values. Any
    // other pilot overlays its row on the learned values, so fields the row keeps retain what was
    // learned.
    if (pilot.tournament) return base;
    if (pilot.modAi) return *pilot.modAi;
    AiPersonality p = learned;
    // A pilot without a row goes back to what it started with.
    if (!applyBuiltInPersonality(p, pilot.modPersonality.value_or(pilotId))) return base;
    return p;
}

}  // namespace kst
