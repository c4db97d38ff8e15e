/*
 * Checks that fighterStats derives stride, speeds and maxima from file values, pilot stats and
 * match settings. It also checks the helpers for attack damage, block damage, stun and stunned
 * endurance.
 */
#include <gtest/gtest.h>

#include "fight/fighter_stats.h"

using namespace kst;

TEST(FighterStats, AgilityGivesStrideAndSpeeds) {
    FighterBase af{200, 14080, 3.0, 2.0, -13.0, 0.5};
    PilotStats p;
    p.agility = 10;
    p.endurance = 10;
    auto s = fighterStats(af, p, matchSettingsDefaults(), 0, false);
    EXPECT_EQ(s.stride, 1);
    EXPECT_DOUBLE_EQ(s.fwdSpeed, 3.0);
    EXPECT_DOUBLE_EQ(s.horizontalVelocityModifier, static_cast<double>(static_cast<float>(45.0 / 45)));
    // health: trunc(trunc(200 * 35 / 35) * 1.1 * 1.0 * 1.0) = 220
    EXPECT_EQ(s.healthMax, 220);
    EXPECT_EQ(s.enduranceMax, static_cast<int>(14080 * 3.6 * 26 / 23));
    p.agility = 40;
    // Agility 40 doubles the stride to 2.
    EXPECT_EQ(fighterStats(af, p, matchSettingsDefaults(), 0, false).stride, 2);
}

TEST(FighterStats, MaximaNeverReachZero) {
    FighterBase af{1, 0, 1, 1, -1, 1};
    PilotStats p;
    MatchSettings m;
    m.vitality = 1;
    m.power2 = 9;  // power factor 2.25 - 2.25 = 0
    auto s = fighterStats(af, p, m, 0, false);
    EXPECT_GE(s.healthMax, 1);
    EXPECT_GE(s.enduranceMax, 1);
}

TEST(FighterStats, DamageRules) {
    PilotStats a;
    a.power = 10;
    // k 40 on the hitting frame: 50 percent of the damage, plus 1.
    EXPECT_EQ(attackDamage(20, 0, 50, a, false).stun, 11);
    EXPECT_EQ(attackDamage(20, 0, 100, a, false).damage, 20 * 30 / 30 + 1);
    // Blocking 50 percent of a 20-point attack.
    EXPECT_EQ(blockDamageAmount(20, 50, PilotStats{}), 10);
    EXPECT_EQ(blockDamageAmount(20, 0, PilotStats{}), 0);
    // Stun never goes below zero: from 0, adding 5 gives (10+12)*256, or (4+12)*256 when the flag
    // is set.
    EXPECT_EQ(addStun(-100, 5, false), 0);
    EXPECT_EQ(addStun(0, 5, false), (10 + 12) * 256);
    EXPECT_EQ(addStun(0, 5, true), (4 + 12) * 256);
    EXPECT_LT(stunnedEndurance(20000, 20000), 0);
}
