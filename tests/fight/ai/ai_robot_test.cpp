/*
 * Checks the per-robot move knowledge the computer player relies on. It covers which robot ids can
 * charge, push or throw a projectile, either built in or from a mod's AiRobotRoles lists. It
 * covers the key sequences aiBuiltInSequence gives for a role, robot and distance class, and the
 * extra leading keys and follow-up tactics given to a skilled pilot who likes specials. It also
 * covers how move strings and the fighter's facing turn into action bits. Keys are direction
 * digits in keypad layout with an optional button; k builds them.
 */
#include <gtest/gtest.h>

#include "fight/ai/ai_robot.h"

using namespace kst;

namespace {

// Short names keep the expected sequences close to move notation.
constexpr ActionBits P = action::PUNCH, K = action::KICK;

AiKey k(int digit, ActionBits buttons = 0) {
    return AiKey{digit, buttons};
}

}  // namespace

// With no mod lists, every robot from 0 to 14 except 10 has a charge. A mod list whose push entry
// holds 30 makes robot 40 count as pushing but not as charging, and a negative id has no ability.
TEST(AiRobot, AbilitiesByRobotAndModLists) {
    for (int robot = 0; robot < 15; ++robot) {
        EXPECT_EQ(aiRobotHas(AiRobotRole::CHARGE, robot, nullptr), robot != 10) << robot;
    }
    EXPECT_TRUE(aiRobotHas(AiRobotRole::PROJECTILE, 14, nullptr));
    EXPECT_FALSE(aiRobotHas(AiRobotRole::PROJECTILE, 2, nullptr));
    EXPECT_TRUE(aiRobotHas(AiRobotRole::PUSH, 13, nullptr));
    EXPECT_FALSE(aiRobotHas(AiRobotRole::PUSH, 14, nullptr));
    AiRobotRoles roles;
    roles.push = {30};
    EXPECT_TRUE(aiRobotHas(AiRobotRole::PUSH, 40, &roles));
    EXPECT_FALSE(aiRobotHas(AiRobotRole::CHARGE, 40, &roles));
    EXPECT_FALSE(aiRobotHas(AiRobotRole::CHARGE, -1, nullptr));
}

// Each case is a role, a robot and a distance class, passed as the first member of {cls, false}.
// An empty expectation means no sequence. Keys run in press order, with the button riding on the
// last key.
TEST(AiRobot, BuiltInSequencesWithoutChoices) {
    struct Case {
        AiRobotRole role;
        int robot;
        int cls;
        std::optional<std::vector<AiKey>> keys;
    } cases[] = {
        {AiRobotRole::CHARGE, 11, 1, {{k(2), k(1), k(4, K)}}},
        {AiRobotRole::CHARGE, 2, 3, {{k(6), k(5), k(6, P)}}},
        {AiRobotRole::CHARGE, 10, 1, std::nullopt},  // from the mod's list
        {AiRobotRole::PUSH, 0, 0, {{k(4, K)}}},
        {AiRobotRole::PUSH, 13, 0, {{k(6), k(2), k(3, P)}}},
        {AiRobotRole::PUSH, 3, 0, {{k(2), k(5, P)}}},
        {AiRobotRole::PUSH, 6, 0, std::nullopt},
        {AiRobotRole::PROJECTILE, 11, 2, {{k(2), k(3), k(6, P)}}},
        {AiRobotRole::PROJECTILE, 4, 2, {{k(2), k(1), k(4, P)}}},
        {AiRobotRole::PROJECTILE, 6, 2, {{k(2), k(1), k(4, P)}}},
        {AiRobotRole::PROJECTILE, 6, 3, std::nullopt},  // not from far away
        {AiRobotRole::PROJECTILE, 9, 1, std::nullopt},  // not from close by
        {AiRobotRole::PROJECTILE, 9, 2, {{k(2), k(1), k(4, P)}}},
        {AiRobotRole::PROJECTILE, 7, 2, std::nullopt},
    };
    AiPersonality p;
    p.apSpecial = -101;  // no near-special prefixes
    for (const auto& c : cases) {
        // A fresh Random(1) and AiDice(7) for each case keep every draw independent of the cases
        // before it.
        Random rng(1);
        AiDice dice(rng, 7);
        auto q = aiBuiltInSequence(c.role, c.robot, {c.cls, false}, dice, p);
        ASSERT_EQ(q.has_value(), c.keys.has_value()) << c.robot;
        if (q) {
            EXPECT_EQ(q->keys, *c.keys) << c.robot;
        }
    }
    Random rng(1);
    AiDice dice(rng, 7);
    // With the second member set, robot 9 at class 3 gets no projectile sequence.
    EXPECT_FALSE(aiBuiltInSequence(AiRobotRole::PROJECTILE, 9, {3, true}, dice, p));
}

TEST(AiRobot, NearSpecialPrefixAndFollowUps) {
    // Skilled (d 7) and liking specials: robot 0's charge from class 2 starts
    // with 4, 1; robot 14's prefix then tries more tactics.
    AiPersonality p;
    p.apSpecial = 100;
    Random rng(1);
    AiDice dice(rng, 7);
    // From class 2, robot 0's charge gains the leading keys 4, 1 ahead of its class-1 sequence 2,
    // 3, 6+P, which the next call returns alone.
    auto q = aiBuiltInSequence(AiRobotRole::CHARGE, 0, {2, false}, dice, p);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->keys, (std::vector<AiKey>{k(4), k(1), k(2), k(3), k(6, P)}));
    q = aiBuiltInSequence(AiRobotRole::CHARGE, 0, {1, false}, dice, p);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->keys, (std::vector<AiKey>{k(2), k(3), k(6, P)}));
    // Robot 14's charge keeps its plain keys but names four tactics to try next. Robot 1 from
    // class 0 names three.
    q = aiBuiltInSequence(AiRobotRole::CHARGE, 14, {2, false}, dice, p);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->keys, (std::vector<AiKey>{k(2), k(1), k(4, K)}));
    EXPECT_EQ(q->thenTry,
              (std::vector<AiTactic>{AiTactic::GRAB, AiTactic::PUSH, AiTactic::SPAM, AiTactic::TRIP}));
    q = aiBuiltInSequence(AiRobotRole::CHARGE, 1, {0, false}, dice, p);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->thenTry, (std::vector<AiTactic>{AiTactic::SHOOT, AiTactic::GRAB, AiTactic::FLY}));
}

// Move strings put the button first and the directions in reverse press order: P632 plays 2, 3, 6
// with the punch on 6, and K41 plays 1 then 4+K. A button alone is pressed on 5. When the first
// direction pressed is 5, that 5 stays a key of its own and the button comes on a further 5. A
// letter after the button, a 0, a button that is not first, an unknown sign or an empty string all
// give no sequence.
TEST(AiRobot, MoveStringsAsSequences) {
    struct Case {
        const char* s;
        std::optional<std::vector<AiKey>> keys;
    } cases[] = {
        {"P632", {{k(2), k(3), k(6, P)}}},
        {"K", {{k(5, K)}}},
        {"P56", {{k(6), k(5), k(5, P)}}},  // the button alone after a 5
        {"K41", {{k(1), k(4, K)}}},
        {"P6n", std::nullopt},
        {"P60", std::nullopt},
        {"6P", std::nullopt},
        {"!", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(aiSequenceOfMoveString(c.s), c.keys) << c.s;

    // Keys become values for the fighter's facing.
    EXPECT_EQ(aiKeyValue(k(6, P), 1), action::RIGHT | P);
    EXPECT_EQ(aiKeyValue(k(6, P), -1), action::LEFT | P);
    EXPECT_EQ(aiKeyValue(k(1), -1), action::DOWN | action::RIGHT);
    EXPECT_EQ(aiKeyValue(k(5), 1), action::NEUTRAL);
    EXPECT_EQ(aiKeyValue(k(5, K), 1), K);
}
