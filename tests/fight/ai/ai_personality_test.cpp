/*
 * Checks how an AI pilot's personality is built and brought back. Built-in rows overwrite only the
 * fields they list. resolvePersonality chooses between the pilot's own values, a mod's AI object,
 * a mod's row and the built-in row for the pilot index. forgottenPersonality chooses what learned
 * values fall back to. personalityFromModAi reads a JSON object, clamping and cutting its numbers.
 * The helper filled gives every field one known value, so any field a row does not touch shows up
 * unchanged.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/log.h"
#include "fight/ai/ai_personality.h"

using namespace kst;

namespace {

// Sets every member reached through the kAiPersonalityFields member-pointer list to v, then sets
// learning and forget to 9 whatever that list holds, so the two float fields also start from a
// known value.
AiPersonality filled(int v) {
    AiPersonality p;
    for (auto f : kAiPersonalityFields) p.*f = v;
    p.learning = 9;
    p.forget = 9;
    return p;
}

}  // namespace

// Starts from filled(7): fields the row lists take the row's numbers, and the rest, such as
// attJump, attDef, apJump and prefBack, must still read 7.
TEST(AiPersonality, BuiltInRowsKeepTheFieldsTheyDoNotList) {
    // Row 10 lists only attNormal, attHyper, attSniper, apThrow, apSpecial,
    // learning and forget.
    AiPersonality p = filled(7);
    ASSERT_TRUE(applyBuiltInPersonality(p, 10));
    EXPECT_EQ(p.attNormal, 30);
    EXPECT_EQ(p.attHyper, 75);
    EXPECT_EQ(p.attJump, 7);
    EXPECT_EQ(p.attDef, 7);
    EXPECT_EQ(p.attSniper, 25);
    EXPECT_EQ(p.apThrow, 100);
    EXPECT_EQ(p.apSpecial, 100);
    EXPECT_EQ(p.apJump, 7);
    EXPECT_EQ(p.prefBack, 7);
    EXPECT_EQ(p.learning, 3.0f);
    EXPECT_EQ(p.forget, 0.25f);

    // A new pilot (all 0) on row 5: its unlisted prefJump and prefBack stay 0.
    AiPersonality q;
    ASSERT_TRUE(applyBuiltInPersonality(q, 5));
    EXPECT_EQ(q.attSniper, 45);
    EXPECT_EQ(q.apJump, 100);
    EXPECT_EQ(q.apLow, 100);
    EXPECT_EQ(q.prefJump, 0);
    EXPECT_EQ(q.prefFwd, 20);
    EXPECT_EQ(q.prefBack, 0);
    EXPECT_EQ(q.forget, 0.07f);
}

// None of the indices -1, 11, 16, 63 and 255 has a row: the call returns false and the personality
// still compares equal to a fresh filled(3).
TEST(AiPersonality, PilotIdsWithoutARowChangeNothing) {
    LogCapture log;
    for (int index : {-1, 11, 16, 63, 255}) {
        AiPersonality p = filled(3);
        EXPECT_FALSE(applyBuiltInPersonality(p, index)) << index;
        EXPECT_EQ(p, filled(3)) << index;
    }
    // A pilot with no tournament flag, mod AI or mod row falls back to the built-in row for index
    // 40. There is none, so its own values come back unchanged and the miss is logged under the
    // [ai] tag.
    AiPilot pilot;
    pilot.values = filled(4);
    EXPECT_EQ(resolvePersonality(pilot, 40), filled(4));
    EXPECT_TRUE(log.contains("[ai] no built-in personality 40"));
}

// The aggregate order is own values, tournament flag, mod AI, mod row. The tournament flag returns
// the own values even with a mod AI and a mod row present. Failing that, a mod AI wins. Failing
// that, mod row 3 is applied over the own values in place of the index 2 passed in. With none of
// them set, index 2's row is applied.
TEST(AiPersonality, WhereThePersonalityComesFrom) {
    AiPersonality own = filled(11);
    AiPersonality mod = filled(22);

    AiPilot tournament{own, true, mod, 3};
    EXPECT_EQ(resolvePersonality(tournament, 2), own);

    AiPilot withModAi{own, false, mod, 3};
    EXPECT_EQ(resolvePersonality(withModAi, 2), mod);

    AiPilot withModRow{own, false, std::nullopt, 3};
    AiPersonality row3 = own;
    applyBuiltInPersonality(row3, 3);
    EXPECT_EQ(resolvePersonality(withModRow, 2), row3);

    AiPilot classic{own, false, std::nullopt, std::nullopt};
    AiPersonality row2 = own;
    applyBuiltInPersonality(row2, 2);
    EXPECT_EQ(resolvePersonality(classic, 2), row2);
}

TEST(AiPersonality, ForgettingGoesBackToTheRightBase) {
    AiPersonality learned = filled(55);
    AiPersonality base = filled(1);

    // A tournament pilot comes back equal to base. Its own values are filled(1) as well, so this
    // case does not tell the two apart.
    AiPilot tournament{filled(1), true, std::nullopt, std::nullopt};
    EXPECT_EQ(forgottenPersonality(tournament, 0, base, learned), base);

    // With a mod AI the mod's values come back whole, not the base and not the learned values.
    AiPilot withModAi{AiPersonality{}, false, filled(2), std::nullopt};
    EXPECT_EQ(forgottenPersonality(withModAi, 0, base, learned), filled(2));

    // The row is applied again over what was learned: row 9 leaves attJump,
    // attDef and attSniper alone, so they keep their learned values.
    AiPilot classic;
    // Row 9 sets attNormal to 30 and prefBack to -7 over the learned 55s.
    AiPersonality back = forgottenPersonality(classic, 9, base, learned);
    EXPECT_EQ(back.attNormal, 30);
    EXPECT_EQ(back.attJump, 55);
    EXPECT_EQ(back.attSniper, 55);
    EXPECT_EQ(back.prefBack, -7);

    // A pilot without a row goes back to its start.
    EXPECT_EQ(forgottenPersonality(classic, 30, base, learned), base);
}

// Attack keys land in 0..100 (hyper 250 gives 100, jump -5 gives 0). Preference keys reach down to
// -100 (throws -100 is kept, jumpAttacks -150 gives -100). A fraction is cut (12.9 gives 12), a
// string gives 0, and forget 7 becomes 3.
TEST(AiPersonality, ModAiObjectKeysClampsAndBadValues) {
    auto ai = nlohmann::json::parse(R"({
        "normal": 40, "hyper": 250, "jump": -5, "defensive": 12.9, "sniper": "lots",
        "throws": -100, "specials": 60, "jumpAttacks": -150, "high": 1, "low": 2, "middle": 3,
        "moveJump": 4, "moveForward": 5, "moveBack": 6, "learning": 2.5, "forget": 7
    })");
    AiPersonality p = personalityFromModAi(ai);
    EXPECT_EQ(p.attNormal, 40);
    EXPECT_EQ(p.attHyper, 100);  // clamped
    EXPECT_EQ(p.attJump, 0);
    EXPECT_EQ(p.attDef, 12);    // whole numbers
    EXPECT_EQ(p.attSniper, 0);  // not a number
    EXPECT_EQ(p.apThrow, -100);
    EXPECT_EQ(p.apSpecial, 60);
    EXPECT_EQ(p.apJump, -100);
    EXPECT_EQ(p.apHigh, 1);
    EXPECT_EQ(p.apLow, 2);
    EXPECT_EQ(p.apMiddle, 3);
    EXPECT_EQ(p.prefJump, 4);
    EXPECT_EQ(p.prefFwd, 5);
    EXPECT_EQ(p.prefBack, 6);
    EXPECT_EQ(p.learning, 2.5f);
    EXPECT_EQ(p.forget, 3.0f);

    // Anything that is not an object, and an object with no keys, both give a default all-zero
    // personality.
    EXPECT_EQ(personalityFromModAi(nlohmann::json::array({1, 2})), AiPersonality{});
    EXPECT_EQ(personalityFromModAi(nlohmann::json::object()), AiPersonality{});
}
