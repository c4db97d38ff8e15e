/*
 * Runs whole fights through TestFight and checks walking, jumping and superjumps, hits, blocking
 * by held direction, throws, projectiles, air attacks, knockouts, data ownership, push-apart and
 * determinism. Inputs are screen-direction action bits. Player 1 faces left, so holding R is back
 * for it.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "tests/fight/fight_fixture.h"

using namespace kst;
using kst::fixture::TestFight;

namespace {
// Action bits as the controller gives them: neutral, punch, kick, up, down, left and right.
constexpr ActionBits N = 1, P = 4, K = 2, U = 8, D = 16, L = 32, R = 64;
}

TEST(Fighter, WalksTowardAndAwayFromTheEnemy) {
    TestFight f;
    f.step(R);
    EXPECT_EQ(f.rec(0).state, FighterState::WALKTO);
    EXPECT_TRUE(f.saw(FighterEventType::WALK, 0));
    double x = f.p[0]->posX;
    f.run(5, R);
    // At stride 1, walking toward the enemy moves forwardSpeed 3 pixels each tick, and walking
    // away moves reverseSpeed 2.5.
    EXPECT_DOUBLE_EQ(f.p[0]->posX, x + 5 * 3);
    f.step(L);
    EXPECT_EQ(f.rec(0).state, FighterState::WALKFROM);
    x = f.p[0]->posX;
    f.run(2, L);
    EXPECT_DOUBLE_EQ(f.p[0]->posX, x - 2 * 2.5);
    f.step(N);
    EXPECT_EQ(f.rec(0).state, FighterState::STANDING);
}

TEST(Fighter, JumpLandAndJumpDelay) {
    TestFight f;
    f.step(U);
    auto& r = f.rec(0);
    EXPECT_EQ(r.state, FighterState::JUMPING);
    EXPECT_TRUE(f.saw(FighterEventType::JUMP, 0));
    EXPECT_LT(f.p[0]->velY, 0);
    // The stat is the file's -12 scaled by 216/256 and rounded through float.
    EXPECT_DOUBLE_EQ(r.stats.jumpSpeed, static_cast<double>(static_cast<float>(-12.0 * 216 / 256)));
    int ticks = 0;
    // The 200-tick bound ends the loop if the fighter never lands.
    while (f.p[0]->posY < kFloorY && ticks < 200) {
        f.step(N);
        ++ticks;
    }
    ASSERT_LT(ticks, 200);
    EXPECT_EQ(r.state, FighterState::STANDING);
    EXPECT_TRUE(f.saw(FighterEventType::LAND, 0));
    // Three input values pass before the next jump.
    f.step(U);
    EXPECT_EQ(r.state, FighterState::STANDING);
}

TEST(Fighter, SuperJumpNeedsDownWithinSixTicks) {
    for (int wait : {3, 8}) {
        TestFight f;
        f.step(D);
        f.run(wait, D);
        f.step(U);
        // A wait of 5 ticks or fewer between down and up gives the superjump speed; a wait of 8
        // gives the normal jump.
        double expected = wait <= 5 ? f.rec(0).stats.superjumpSpeed : f.rec(0).stats.jumpSpeed;
        // Gravity already pulled once in the tick of the jump.
        EXPECT_DOUBLE_EQ(f.p[0]->velY, expected + f.p[0]->gravity) << wait;
    }
}

TEST(Fighter, PunchHitsAndTheVictimRecoils) {
    // Thirty pixels apart, so the punch is in reach.
    TestFight f(110, 140);
    double before = f.rec(1).health;
    f.step(P);
    EXPECT_TRUE(f.saw(FighterEventType::ATTACK, 0));
    // Four neutral ticks carry the punch to its hitting frame.
    f.run(4);
    EXPECT_TRUE(f.saw(FighterEventType::TAKE_HIT, 1));
    // damage = trunc(10 * (20 + power 0) / 30) + 1 = 7
    EXPECT_DOUBLE_EQ(f.rec(1).health, before - 7);
    EXPECT_EQ(f.rec(1).state, FighterState::RECOIL);
    ASSERT_FALSE(f.ctx.fxSeen.empty());
    EXPECT_EQ(f.ctx.fxSeen[0].type, FxType::HIT);
    // Recoil is expected to end within 30 ticks.
    f.run(30);
    EXPECT_NE(f.rec(1).state, FighterState::RECOIL);
}

TEST(Fighter, BlockingByDirection) {
    struct Case {
        const char* name;
        ActionBits attack;  // punch (middle) or down-kick (low)
        ActionBits hold;    // the victim's screen direction (it faces left)
        bool blocked;
    } cases[] = {
        {"middle blocked holding back", P, R, true},
        {"middle blocked holding down-back", P, D | R, true},
        {"low not blocked holding back", D | K, R, false},
        {"low blocked holding down-back", D | K, D | R, true},
    };
    for (const auto& c : cases) {
        // The victim stands at the wall so holding back cannot walk it out of reach.
        TestFight f(270, 300);
        // The victim is already holding its direction for two ticks when the attack starts.
        f.step(N, c.hold);
        f.step(N, c.hold);
        double before = f.rec(1).health;
        // The down-kick is typed as down first, then down plus kick, to match the K2 move string.
        if (c.attack & D) f.step(D, c.hold);
        f.step(c.attack, c.hold);
        f.run(5, N, c.hold);
        EXPECT_EQ(f.saw(FighterEventType::BLOCK, 1), c.blocked) << c.name;
        EXPECT_EQ(f.rec(1).health < before, !c.blocked) << c.name;
    }
}

TEST(Fighter, ThrowConnectsWithinReachAndLandsItsDamage) {
    // Both gaps fall within the 43-pixel limit the expectation allows, so both throws are expected
    // to connect.
    for (double gap : {40.0, 41.0}) {
        TestFight f(110, 110 + gap);
        f.step(R);
        f.step(R | P);
        bool thrown = f.saw(FighterEventType::TAKE_HIT, 1);
        EXPECT_EQ(thrown, gap <= 40 + 3) << gap;  // the thrower walked 3 pixels first
        if (!thrown) continue;
        EXPECT_GT(f.rec(1).throwDuration, 0);
        double before = f.rec(1).health;
        // Ten ticks cover the throw's duration of 6, after which the victim's health has dropped.
        f.run(10);
        EXPECT_EQ(f.rec(1).throwDuration, 0);
        EXPECT_LT(f.rec(1).health, before);
    }
}

TEST(Fighter, ProjectileTravelsAndHits) {
    TestFight f(60, 200);
    // Down, down-right, then right plus punch types the P632 fireball while facing right.
    f.step(D);
    f.step(D | R);
    f.step(R | P);
    EXPECT_TRUE(f.saw(FighterEventType::ATTACK, 0));
    double before = f.rec(1).health;
    // Sixty ticks let the projectile cross the 140-pixel gap.
    f.run(60);
    EXPECT_TRUE(f.saw(FighterEventType::TAKE_HIT_PROJECTILE, 1));
    EXPECT_LT(f.rec(1).health, before);
}

TEST(Fighter, AJumpingKickLandsBeforeTheFightersArePushedApart) {
    // The game pushes the fighters apart when the tick begins, before the poll;
    // the collision pass sees them as they moved. Pushed apart after the move
    // instead, player 0 walking under player 1's jumping kick (tick 55 of this
    // input run) would stay out of its reach.
    const ActionBits values[] = {N, P, K, D, U, R, L, D | R, R | P, N, N, R};
    TestFight f(110, 150);
    // A fixed seed makes the input run repeatable; the expectations depend on seed 20 and the
    // 56-tick count.
    Random inputs(20);
    double health = 0;
    for (int t = 0; t < 56; ++t) {
        const ActionBits v0 = values[inputs.nextInt(12)];
        const ActionBits v1 = values[inputs.nextInt(12)];
        // Health is sampled before each step, so the final check sees the drop in the last tick
        // alone.
        health = f.rec(0).health;
        f.step(v0, v1);
    }
    EXPECT_EQ(f.rec(1).animationId(), 43);
    EXPECT_LT(f.rec(0).health, health);
    EXPECT_EQ(f.rec(0).state, FighterState::RECOIL);
}

TEST(Fighter, MarksItsOwnAirAttackUntilItLands) {
    // No arena here: the fighter alone marks the attack begun in the air.
    TestFight f;
    auto& r = f.rec(0);
    f.step(U);
    f.run(3);
    ASSERT_EQ(r.state, FighterState::JUMPING);
    f.step(K);
    ASSERT_TRUE(f.saw(FighterEventType::ATTACK, 0));
    // Set to 1 by the attack in the air, it returns to 0 one tick after landing.
    EXPECT_EQ(r.airAttacked, 1);
    int ticks = 0;
    while (f.p[0]->posY < kFloorY && ticks < 200) {
        f.step(N);
        ++ticks;
    }
    ASSERT_LT(ticks, 200);
    f.step(N);
    EXPECT_EQ(r.airAttacked, 0);
}

TEST(Fighter, KnockOutAndDefeat) {
    TestFight f(110, 140);
    // Health 3 is below the punch's 7 damage, so it is expected to stop at 0.
    f.rec(1).health = 3;
    f.step(P);
    f.run(4);
    EXPECT_EQ(f.rec(1).health, 0);
    EXPECT_TRUE(f.saw(FighterEventType::DEFEAT, 1));
    ASSERT_FALSE(f.ctx.slowdowns.empty());
    // The knockout asks the context for a 12-tick slowdown at speed 0.
    EXPECT_EQ(f.ctx.slowdowns[0], std::make_pair(12, 0));
    f.run(40);
    EXPECT_EQ(f.rec(1).state, FighterState::DEFEAT);
}

TEST(Fighter, EachFighterOwnsItsData) {
    TestFight f;
    EXPECT_NE(f.rec(0).afData.get(), f.rec(1).afData.get());
    // Changing player 0's animation string must leave player 1's unchanged.
    f.rec(0).afData->moves[42]->ani.animationString = "Z1";
    EXPECT_NE(f.rec(1).afData->moves[42]->ani.animationString, "Z1");
}

TEST(Fighter, PushedApartWhenOverlapping) {
    TestFight f(150, 155);
    f.step();
    // Fighters starting 5 pixels apart are at least 30 apart after one tick.
    EXPECT_GE(std::abs(f.p[0]->px() - f.p[1]->px()), 30);
}

TEST(Fighter, DeterministicFightTrace) {
    auto run = [] {
        TestFight f(100, 150);
        std::vector<double> trace;
        const ActionBits script[] = {R, R | P, N, D, D | R, R | P, U, N, N, L, K, D | K, R, P};
        for (int t = 0; t < 300; ++t) {
            // Player 1 reads the script at (t*7) mod 14, so the two inputs differ. Each tick's
            // positions and health are mixed into one number, and two runs must match exactly.
            f.step(script[t % 14], script[(t * 7) % 14]);
            trace.push_back(f.p[0]->posX + f.p[1]->posX * 1000 + f.rec(0).health + f.rec(1).health * 7);
        }
        return trace;
    };
    EXPECT_EQ(run(), run());
}
