/*
 * Turns a fighter file's base values, the pilot's statistics and the match settings into the
 * fighter's working numbers. It also computes hit damage, blocked damage, armoured health loss and
 * the stun counter. Outside tournament mode, the match settings scale jump height, vitality and
 * power level. In tournament mode, pilot upgrades such as stun resistance and arm or leg power
 * take their place. Every function is a pure calculation that truncates at fixed steps.
 */
#include "fight/fighter_stats.h"

#include <algorithm>

#include "core/numbers.h"

namespace kst {

using num::f32;
using num::trunc;

FighterStats fighterStats(const FighterBase& af, const PilotStats& pilot, const MatchSettings& m, int player,
                          bool tournament) {
    FighterStats s;
    const double g = pilot.agility;
    const double end = pilot.endurance;
    // Player 0's level comes from power2 and player 1's from power1. Level 5 gives f = 1.0 and
    // level 1 gives f = 2.0.
    const int level = player == 0 ? m.power2 : m.power1;
    double u = 1, d = 1, f = 1;
    int64_t enduranceMax;
    if (!tournament) {
        u = m.jumpHeight / 100.0;
        d = m.vitality / 100.0;
        f = 2.25 - 0.25 * level;
        // Example: base endurance 100 and pilot endurance 7 give 100 * 3.6 * 23 / 23 = 360.
        enduranceMax = trunc(af.endurance * 3.6 * (end + 16) / 23);
        s.stunFactor = static_cast<int>(trunc(307.2 * (end + 30) / 40));
    } else {
        enduranceMax = trunc(af.endurance * 3.6 * (end + 25) / 37);
        enduranceMax = trunc(static_cast<double>(enduranceMax) * (pilot.stunResistance + 2) / 3);
        s.stunFactor =
            static_cast<int>(trunc((pilot.stunResistance + 3) * 0.2 * 0.9 * 256 * (end + 30) / 40));
    }
    // Example: base health 100, endurance 10, and f and d both 1 give trunc(100 * 35 / 35) = 100,
    // then 100 * 1.1 = 110.
    int64_t health = trunc(static_cast<double>(trunc(af.health * (end + 25) / 35)) * 1.1 * f * d);
    // Extreme vitality, power or file values must not leave a fighter with a
    // maximum of 0 or less: every percentage divides by these.
    s.healthMax = static_cast<int>(std::clamp<int64_t>(health, 1, INT32_MAX));
    s.enduranceMax = static_cast<int>(std::clamp<int64_t>(enduranceMax, 1, INT32_MAX));
    s.horizontalVelocityModifier = f32((g + 35) / 45);
    s.verticalVelocityModifier = f32((g + 20) / 30);
    s.jumpSpeed = f32((g + 35) / 45 * af.jumpSpeed * u * 216 / 256);
    s.superjumpSpeed = f32((g + 35) / 45 * af.jumpSpeed * u * 266 / 256);
    s.fallSpeed = f32((g + 20) / 30 * af.fallSpeed);
    s.fwdSpeed = f32((g + 20) / 30 * af.forwardSpeed);
    s.backSpeed = f32((g + 20) / 30 * af.reverseSpeed);
    // Agility 10 makes (g + 20) / 30 exactly 1, so the vertical speeds keep their file values.
    // Stride is never less than 1.
    s.stride = std::max(1, static_cast<int>(trunc((g + 20) / 30)));
    return s;
}

AttackDamage attackDamage(int moveDamage, int extraStringSelector, int percent, const PilotStats& a,
                          bool tournament) {
    int64_t d = trunc(static_cast<double>(moveDamage) * percent / 100);
    // A reduced percentage still adds 1, so damage 20 at 50% gives 11.
    if (percent < 100) d += 1;
    AttackDamage r;
    if (!tournament) {
        r.stun = static_cast<int>(d);
        // With power 10 the damage is d + 1.
        r.damage = static_cast<int>(trunc(static_cast<double>(d) * (20 + a.power) / 30) + 1);
        return r;
    }
    r.stun = static_cast<int>(trunc(static_cast<double>(d) * (35 + a.power) / 45));
    double damage = static_cast<double>(trunc(static_cast<double>(d) * (25 + a.power) / 35) + 1);
    double arm = f32((a.armPower + 3) * 0.192);
    double leg = f32((a.legPower + 3) * 0.192);
    // Selectors 1 and 3 scale by arm power, 2 and 4 by leg power, and 5 by both. For example,
    // armPower 2 gives a factor of 5 * 0.192 = 0.96.
    switch (extraStringSelector) {
        case 1:
        case 3:
            damage = static_cast<double>(trunc(damage * arm));
            break;
        case 2:
        case 4:
            damage = static_cast<double>(trunc(damage * leg));
            break;
        case 5:
            damage = static_cast<double>(trunc(damage * arm * leg));
            break;
        default:
            break;
    }
    r.damage = static_cast<int>(damage);
    return r;
}

int blockDamageAmount(int attackDamageValue, int blockDamagePercent, const PilotStats& victim) {
    if (blockDamagePercent <= 0 || attackDamageValue <= 0) return 0;
    double v = static_cast<double>(trunc(static_cast<double>(attackDamageValue) * blockDamagePercent / 100));
    // Armour 2 divides by 1.125. For example, 40 damage blocked at 25% gives 10, then trunc(8.88)
    // = 8.
    if (victim.hasPhoto) v = static_cast<double>(trunc(v / f32(0.25 * (2.5 + victim.armor))));
    return v > 0 ? static_cast<int>(v) : 0;
}

double healthAfterDamage(double health, int damage, const PilotStats& victim) {
    if (!victim.hasPhoto) return health - damage;
    return static_cast<double>(trunc(f32(health - f32(damage / f32(0.25 * (2.5 + victim.armor))))));
}

int addStun(int endurance, int stun, bool recoilingInAir) {
    if (endurance < 0) return 0;
    // Halving uses integer division, so stun 5 in the air counts as 2. Stun 10 on the ground adds
    // 32 * 256 = 8192.
    int s = recoilingInAir ? stun / 2 : stun;
    return endurance + (2 * s + 12) * 256;
}

int stunnedEndurance(int endurance, int enduranceMax) {
    // Example: endurance 2560 over the maximum gives over = 10, and (-25 - 60) * 256 = -21760.
    double over = static_cast<double>(trunc(static_cast<double>(endurance - enduranceMax) / 256));
    return static_cast<int>(trunc((over * -2.5 - 60) * 256));
}

}  // namespace kst
