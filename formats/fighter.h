#pragma once
// The fighter model the fight engine reads: built once per robot from its AF
// file and cached by file name.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "formats/af.h"
#include "formats/animation_data.h"

namespace kst {

struct FighterMove {
    int id = 0;
    AnimationData ani;
    int posConstraints = 0;      // low byte of the file's posConstraint
    int posConstraintsFull = 0;  // all 16 bits
    int aiFlags = 0;
    int nextMove = 0;
    int successorId = 0;
    int category = 0;
    int points = 0;  // score value (the file's points x 400)
    int blockDamage = 0;
    int blockStun = 0;
    int throwDuration = 0;
    int extraStringSelector = 0;
    int damage = 0;
    int stun = 0;
    std::string moveString;
    std::string footerString;
};

struct FighterData {
    int id = 0;
    uint32_t endurance = 0;
    int health = 0;
    double forwardSpeed = 0;
    double reverseSpeed = 0;
    double jumpSpeed = 0;
    double fallSpeed = 0;
    int aiProjectileYThreshold = 0;
    std::array<std::optional<FighterMove>, kAfMoveSlots> moves;
    std::array<uint8_t, kSoundTableSize> soundTranslationTable{};
    std::string file;
};

// Sound slots 25..27 of a fighter never play.
inline constexpr int kSilentSoundSlots[] = {25, 26, 27};
// Move 1 (the jump) is stored 60 pixels lower than it is drawn.
inline constexpr int kJumpMoveShiftY = -60;

std::shared_ptr<FighterData> buildFighterData(const AfFile& af, const std::string& file);
// The move in that slot, or none outside 0..69 or for an empty slot.
const FighterMove* afMove(const FighterData& f, int id);

// The select (60) or versus (61) portrait: the move's first sprite, or, when it
// is missing or empty, one made from the standing animation (move 11). None when
// that has no usable sprite either.
std::shared_ptr<Surface> portraitSurface(const FighterData& f, int moveId);

}  // namespace kst
