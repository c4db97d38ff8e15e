#pragma once
// AF fighter files: a robot's physical constants and up to 70 moves.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/animation_body.h"
#include "formats/bk.h"

namespace kst {

inline constexpr int kAfMoveSlots = 70;
inline constexpr size_t kMoveStringField = 21;

// Values of FighterMove::category.
enum MoveCategory : uint8_t {
    BASIC = 0,
    CLOSE = 2,
    LOW = 4,
    MEDIUM = 5,
    HIGH = 6,
    JUMPING = 7,
    PROJECTILE = 8,
    ANIM = 9,
    HAZARD_HIT = 10,  // from scene animations, never from fighter files
    VICTORY = 11,
    SCRAP = 12,
    DESTRUCTION = 13,
};

// Move ids with fixed roles.
namespace move_id {
inline constexpr int SPECIAL1 = 15, SPECIAL2 = 16, SPECIAL3 = 17, SPECIAL4 = 18, SPECIAL5 = 19;
inline constexpr int THROW = 20, P3 = 22, K3 = 23, K4 = 24, SCRAP = 25, DESTRUCTION = 26, P4 = 27;
inline constexpr int P2 = 30, K2 = 31, P1 = 32, K1 = 33, AIR1 = 34, AIR2 = 35;
inline constexpr int FX1 = 36, FX2 = 37, FX3 = 38, FX4 = 39, FX5 = 40;
inline constexpr int K = 41, P = 42, JUMP_K = 43, JUMP_P = 44, VICTORY1 = 48, VICTORY2 = 49;
inline constexpr int JUMP = 1, STANDING = 11;
inline constexpr int PORTRAIT_CELL = 60, PORTRAIT_VS = 61;
}  // namespace move_id

struct AfMove {
    AnimationBody body;
    uint16_t aiFlags = 0;
    uint16_t posConstraint = 0;
    std::array<uint8_t, 8> unknown{};
    uint8_t playIfHit = 0;
    uint8_t category = 0;
    uint8_t blockDamage = 0;
    uint8_t blockStun = 0;
    uint8_t successorId = 0;
    uint8_t damageAmount = 0;
    uint8_t throwDuration = 0;
    uint8_t extraStringSelector = 0;
    uint8_t points = 0;
    std::string moveString;  // 20 characters are written (21 may be read)
    std::string footerString;
    bool operator==(const AfMove&) const = default;
};

struct AfFile {
    uint16_t fighterId = 0;
    uint16_t execWindow = 0;
    uint32_t endurance = 0;
    uint8_t upwardsJumpFrameLimit = 0;
    uint16_t health = 0;
    // Pixels per tick (stored x 256 in the file).
    double forwardSpeed = 0;
    double reverseSpeed = 0;
    double jumpSpeed = 0;
    double fallSpeed = 0;
    uint8_t version1 = 0;
    uint8_t aiProjectileYThreshold = 0;
    std::array<std::optional<AfMove>, kAfMoveSlots> moves;
    std::array<uint8_t, kSoundTableSize> soundTable{};
    bool operator==(const AfFile&) const = default;
};

// Sprites sharing data are resolved before returning. `relaxed` (the mod
// tools) raises the string limits to 65536.
AfFile parseAf(std::span<const uint8_t> bytes, bool relaxed = false);
std::vector<uint8_t> writeAf(const AfFile& af);

// Moves every robot needs that a mod robot may lack, taken from FIGHTR0.AF.
inline constexpr std::array<int, 8> kSharedRobotMoves{7, 8, 12, 13, 14, 55, 56, 57};
void completeModRobot(AfFile& mod, const AfFile& fighter0);

}  // namespace kst
