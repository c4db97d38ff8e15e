#pragma once
// The power plant's hidden stages: break through its floor after a
// destruction and the fight goes on below, first in fire, then in ice,
// against a stronger copy of the opponent.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/controller.h"
#include "core/match_setup.h"
#include "core/palette.h"
#include "fight/ai/ai_personality.h"
#include "fight/fight_photo.h"
#include "fight/fight_result.h"

namespace kst {

class BkScene;
struct PilotRecord;

enum class FireIceStage : int { NONE = 0, FIRE = 1, ICE = 2 };

// The arena index whose scene file may hold the stages.
inline constexpr int kFireIceArena = 3;

struct StageFlags {
    bool wayDown = false;     // player 0 may break through the floor
    bool solidFloor = false;  // the floor is whole and stays so
    bool noGlobes = false;    // the arena's globe hazard (animation 0) stays away
    // As a recording stores them: bit 0 wayDown, bit 1 solidFloor, bit 2 noGlobes.
    int bits() const { return (wayDown ? 1 : 0) | (solidFloor ? 2 : 0) | (noGlobes ? 4 : 0); }
    bool operator==(const StageFlags&) const = default;
};

// The difficulty settings the stages ask for.
inline constexpr int kDifficultyChampion = 4;
inline constexpr int kDifficultyDeadly = 5;
inline constexpr int kDifficultyUltimate = 6;

// The flags of a story fight at `stage` against a computer of `difficulty`
// (its setting 0..6).
StageFlags stageFlags(FireIceStage stage, int difficulty, bool fireBeaten);

// Whether an arena's scene file carries what the stages draw: three palettes
// and remap sets, animation 5 with three sprites, and the floor break (12).
bool fireIceAvailable(const BkScene& scene);

// What sets a stage's opponent apart, and how player 0 is lit there.
struct StageDesign {
    int robot;
    int power, agility, endurance;
    int offenseDefense;
    std::array<int, 3> tint;  // 6-bit channels
    int tintLevel;
    int careerFlags;
    int scoreMultiplier;  // player 0's score multiplier during the stage
    // apThrow, apSpecial, apJump, apHigh, apLow, apMiddle, prefJump, prefFwd, prefBack
    std::array<int, 9> personality;
};

inline constexpr std::array<StageDesign, 2> kStageDesigns{{
    {5, 24, 26, 30, 130, {63, 35, 0}, 16, 0, 5, {50, 20, 10, -5, 10, 10, -20, 100, 10}},
    {1, 30, 30, 33, 170, {0, 20, 63}, 19, 1024, 50, {50, 50, 20, 2, 20, 20, 0, 10, 100}},
}};

// The design of FIRE or ICE; none for NONE.
const StageDesign* stageDesign(FireIceStage stage);

// One palette colour tinted toward a stage's tint, in 6-bit steps, widened back to 8 bits.
Rgb stageTint(Rgb c, const std::array<int, 3>& tint, int level);

// The stage's opponent: a copy of `opponent` with the stage's robot and
// statistics, enhancement level 3 and the colours of entries 48..95 of the
// stage palette.
PilotRecord stagePilot(const PilotRecord& opponent, FireIceStage stage, const Palette& stagePalette);

// The opponent's personality with the fields the stage names.
AiPersonality stagePersonality(const AiPersonality& opponent, FireIceStage stage);

// What a won story fight leaves waiting while the stages are fought: the
// opponent, player 0's beaten pilots, the arena, the statistics and the photos.
struct PutAsideFight {
    std::shared_ptr<PilotRecord> opponent;
    std::unique_ptr<Controller> opponentController;
    MatchSetup setup;
    int spWins = 0;
    int arena = 0;
    std::shared_ptr<FightStats> stats;
    std::array<std::array<std::optional<FightPhoto>, 2>, 2> photos;
};

// The game state's record of the stages across the fights that make them.
struct FireIceState {
    FireIceStage stage = FireIceStage::NONE;
    bool fireBeaten = false;
    std::unique_ptr<PutAsideFight> aside;
};

}  // namespace kst
