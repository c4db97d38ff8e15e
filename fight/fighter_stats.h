#pragma once
// How a pilot's statistics and the match settings shape a fighter's numbers,
// and the damage and stun arithmetic of hits. Pure rules, kept bit-exact.
#include <array>
#include <cstdint>

#include "core/match_settings.h"

namespace kst {

// The pilot fields the fight reads (a tournament pilot also carries upgrades).
struct PilotStats {
    int power = 0, agility = 0, endurance = 0;
    int stunResistance = 0, armPower = 0, legPower = 0, armSpeed = 0, legSpeed = 0, armor = 0;
    bool hasPhoto = false;                   // tournament pilots: armour divides damage
    std::array<uint8_t, 11> enhancements{};  // level per classic robot id
    // Level for a robot id; robots beyond the classic eleven have none.
    int enhancement(int robotId) const { return (robotId >= 0 && robotId < 11) ? enhancements[robotId] : 0; }
};

// What the fighter file gives (speeds already divided by 256).
struct FighterBase {
    int health = 0;
    int endurance = 0;
    double forwardSpeed = 0, reverseSpeed = 0, jumpSpeed = 0, fallSpeed = 0;
};

struct FighterStats {
    int healthMax = 1;
    int enduranceMax = 1;
    int stunFactor = 0;
    double horizontalVelocityModifier = 1, verticalVelocityModifier = 1;
    double jumpSpeed = 0, superjumpSpeed = 0, fallSpeed = 0, fwdSpeed = 0, backSpeed = 0;
    int stride = 1;
};

// player: 0 or 1 (player 0's health is scaled by power2, player 1's by power1).
FighterStats fighterStats(const FighterBase& af, const PilotStats& pilot, const MatchSettings& m, int player,
                          bool tournament);

struct AttackDamage {
    int damage = 0;
    int stun = 0;
};

// Damage and stun of a move's hit. kPercent is the k tag's value + 10 when the
// hitting frame carries k, else 100.
AttackDamage attackDamage(int moveDamage, int extraStringSelector, int percent, const PilotStats& attacker,
                          bool tournament);

// Health lost through a block; 0 when nothing is taken. Never kills: the
// caller keeps health at 1 or more.
int blockDamageAmount(int attackDamageValue, int blockDamagePercent, const PilotStats& victim);

// Health after taking damage (armour applies to pilots with a photo).
double healthAfterDamage(double health, int damage, const PilotStats& victim);

// Endurance after adding stun s: ends a running stun, else (2s + 12) * 256
// (s halved for a victim recoiling in the air).
int addStun(int endurance, int stun, bool recoilingInAir);

// The negative count a fighter holds when its stun starts.
int stunnedEndurance(int endurance, int enduranceMax);

}  // namespace kst
