/*
 * Samples each AiDice draw thousands of times from a seeded Random and compares the share of
 * passes with the probability expected at each difficulty, then checks the boundaries of
 * aiDistanceClass.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fight/ai/ai_chance.h"

using namespace kst;

namespace {

// Returns the fraction of n calls to draw that returned true, which the tests compare with an
// exact value or within a tolerance.
double share(const std::function<bool()>& draw, int n = 12000) {
    int yes = 0;
    for (int i = 0; i < n; ++i) yes += draw();
    return static_cast<double>(yes) / n;
}

}  // namespace

TEST(AiChance, PersonalityValuesHold) {
    Random rng(5);
    AiDice dice(rng, 4);
    EXPECT_EQ(share([&] { return dice.holds(100); }), 1.0);
    EXPECT_EQ(share([&] { return dice.holds(250); }), 1.0);
    EXPECT_EQ(share([&] { return dice.holds(-101); }), 0.0);
    // -100 holds only on a draw of 0: one time in 200.
    EXPECT_NEAR(share([&] { return dice.holds(-100); }, 40000), 1.0 / 200, 0.002);
    // The expected shares fit one draw among 200 values that passes when it is at most v + 100:
    // -100 passes on 1 value, 0 on 101, 100 on all 200.
    EXPECT_NEAR(share([&] { return dice.holds(0); }), 101.0 / 200, 0.02);
}

TEST(AiChance, DifficultyShapesTheDice) {
    // Expected share of each draw per difficulty d; rows 6 and 7 are equal, and no row has both
    // smart and dumb above zero.
    struct Case {
        int d;
        double smart, dumb, skilled;
    } cases[] = {
        {1, 0, 11.0 / 12, 2.0 / 36}, {2, 0, 1.0 / 3, 5.0 / 36},  {3, 1.0 / 4, 0, 10.0 / 36},
        {4, 1.0 / 3, 0, 17.0 / 36},  {5, 1.0 / 2, 0, 26.0 / 36}, {6, 11.0 / 12, 0, 1},
        {7, 11.0 / 12, 0, 1},
    };
    for (const auto& c : cases) {
        Random rng(static_cast<int64_t>(c.d) * 977);
        AiDice dice(rng, c.d);
        EXPECT_NEAR(share([&] { return dice.smart(); }), c.smart, 0.02) << c.d;
        EXPECT_NEAR(share([&] { return dice.dumb(); }), c.dumb, 0.02) << c.d;
        EXPECT_NEAR(share([&] { return dice.skilled(); }), c.skilled, 0.02) << c.d;
    }
    Random rng(3);
    AiDice low(rng, 1), high(rng, 7);
    EXPECT_EQ(share([&] { return low.sharp(); }), 0.0);
    EXPECT_EQ(share([&] { return high.easy(); }), 0.0);
    EXPECT_TRUE(low.chance(1));
    EXPECT_TRUE(low.chance(0));
    // At difficulty 7 the reset value stays within 12 to 14 over 100 draws.
    for (int i = 0; i < 100; ++i) {
        const int t = high.actTimerReset();
        EXPECT_GE(t, 28 - 14 - 2);
        EXPECT_LE(t, 28 - 14);
    }
}

// Classes break at an absolute dx of 60, 90 and 150, so a negative dx is classed like its absolute
// value, and everything from 150 up is class 3.
TEST(AiChance, DistanceClasses) {
    struct Case {
        double dx;
        int cls;
    } cases[] = {{0, 0}, {59.9, 0}, {60, 1}, {-89.5, 1}, {90, 2}, {149, 2}, {150, 3}, {-150, 3}, {300, 3}};
    for (const auto& c : cases) EXPECT_EQ(aiDistanceClass(c.dx), c.cls) << c.dx;
}
