/*
 * Decides how the hidden fire and ice stages play and builds their opponent. stageFlags derives
 * the floor and globe rules from the stage, the difficulty and whether fire was beaten.
 * fireIceAvailable checks that a scene holds the data the stages draw. stagePilot and
 * stagePersonality copy the regular opponent and lay the FIRE or ICE entry of kStageDesigns over
 * it, returning the copy unchanged for NONE.
 */
#include "fight/secret_stage.h"

#include <algorithm>

#include "fight/pilot.h"
#include "formats/bk_scene.h"

namespace kst {

StageFlags stageFlags(FireIceStage stage, int difficulty, bool fireBeaten) {
    StageFlags f;
    // The floor can give way only at Champion or above: above ground only before fire is beaten,
    // from fire only at Ultimate, and from ice never. NONE at 4 without fireBeaten sets wayDown
    // alone, so bits() is 1.
    if (difficulty >= kDifficultyChampion) {
        switch (stage) {
            case FireIceStage::NONE:
                f.wayDown = !fireBeaten;
                break;
            case FireIceStage::FIRE:
                f.wayDown = difficulty >= kDifficultyUltimate;
                break;
            case FireIceStage::ICE:
                f.wayDown = false;
                break;
        }
    }
    if (stage == FireIceStage::NONE) {
        f.solidFloor = fireBeaten;
    } else {
        f.solidFloor = difficulty <= kDifficultyDeadly || stage == FireIceStage::ICE;
    }
    f.noGlobes = !(stage == FireIceStage::NONE && !fireBeaten);
    return f;
}

bool fireIceAvailable(const BkScene& scene) {
    if (scene.palettes.size() < 3 || scene.remaps.size() < 3) return false;
    const BkInfo* floor = bkInfo(scene, 5);
    return floor && floor->ani.spriteCount() >= 3 && bkInfo(scene, 12);
}

const StageDesign* stageDesign(FireIceStage stage) {
    switch (stage) {
        case FireIceStage::FIRE:
            return &kStageDesigns[0];
        case FireIceStage::ICE:
            return &kStageDesigns[1];
        default:
            return nullptr;
    }
}

Rgb stageTint(Rgb c, const std::array<int, 3>& tint, int level) {
    const int ch[3] = {shrink8(c.r), shrink8(c.g), shrink8(c.b)};
    const int m = std::max({ch[0], ch[1], ch[2]});
    uint8_t out[3];
    for (int i = 0; i < 3; ++i) {
        // Shifts of negative steps round down, as the integer rule has it.
        int v = ch[i] + ((((tint[static_cast<size_t>(i)] - ch[i]) * level) >> 6) * m >> 6);
        out[i] = expand6(static_cast<uint8_t>(std::clamp(v, 0, 63)));
    }
    return {out[0], out[1], out[2]};
}

PilotRecord stagePilot(const PilotRecord& opponent, FireIceStage stage, const Palette& stagePalette) {
    PilotRecord p = opponent;
    const StageDesign* d = stageDesign(stage);
    if (!d) return p;
    p.harId = d->robot;
    p.power = d->power;
    p.agility = d->agility;
    p.endurance = d->endurance;
    p.offense = d->offenseDefense;
    p.defense = d->offenseDefense;
    p.careerFlags |= d->careerFlags;
    // The enhancement is set only when the design's robot is a valid index into the array.
    if (d->robot >= 0 && d->robot < static_cast<int>(p.enhancements.size())) {
        p.enhancements[static_cast<size_t>(d->robot)] = 3;
    }
    std::array<Rgb, 48> colors{};
    for (int i = 0; i < 48; ++i) colors[static_cast<size_t>(i)] = stagePalette.get(48 + i);
    p.palette = colors;
    return p;
}

AiPersonality stagePersonality(const AiPersonality& opponent, FireIceStage stage) {
    AiPersonality p = opponent;
    const StageDesign* d = stageDesign(stage);
    if (!d) return p;
    constexpr std::array<int AiPersonality::*, 9> kFields = {
        &AiPersonality::apThrow,  &AiPersonality::apSpecial, &AiPersonality::apJump,
        &AiPersonality::apHigh,   &AiPersonality::apLow,     &AiPersonality::apMiddle,
        &AiPersonality::prefJump, &AiPersonality::prefFwd,   &AiPersonality::prefBack};
    for (size_t i = 0; i < kFields.size(); ++i) p.*kFields[i] = d->personality[i];
    return p;
}

}  // namespace kst
