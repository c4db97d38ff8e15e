/*
 * These tests check the score's number format and how hits, interrupted runs, combos, victories
 * and round ends turn into floating texts that carry points. A text's points reach score only as
 * it arrives through tick(), while plain hits add to the score at once. Difficulty sets a
 * multiplier, and tournament play scores nothing.
 */
#include <gtest/gtest.h>

#include "fight/score.h"

using namespace kst;

TEST(Score, Format) {
    // Groups of three digits are separated by commas, and numbers below 1000 have none.
    EXPECT_EQ(formatScore(0), "0");
    EXPECT_EQ(formatScore(999), "999");
    EXPECT_EQ(formatScore(1000), "1,000");
    EXPECT_EQ(formatScore(1234567), "1,234,567");
}

TEST(Score, ConsecutiveHitsNeedMoreThanThree) {
    for (int hits : {3, 4}) {
        Score s;
        for (int i = 0; i < hits; ++i) s.hit(1000);
        // Three hits make no text when interrupted. Four make one text worth 4 * 1000, and the
        // count resets either way.
        s.interrupt(100);
        EXPECT_EQ(s.texts.size(), hits > 3 ? 1u : 0u) << hits;
        EXPECT_EQ(s.score, hits * 1000);
        if (hits > 3) {
            EXPECT_EQ(s.texts[0].label, "4 consecutive hits");
            EXPECT_EQ(s.texts[0].points, 4000);
        }
        EXPECT_EQ(s.consecutiveHits, 0);
    }
}

TEST(Score, PerfectVictoryAtDifficultyFour) {
    Score s;
    s.difficulty = 4;
    // At difficulty 4 a perfect victory yields two 200000 texts and counts one win.
    s.victory(100);
    ASSERT_EQ(s.texts.size(), 2u);
    EXPECT_EQ(s.texts[0].label, "perfect round");
    EXPECT_EQ(s.texts[0].points, 200000);
    EXPECT_EQ(s.texts[1].points, 200000);
    EXPECT_EQ(s.wins, 1);
    // The texts carry their points to the score when they arrive, one after another.
    for (int t = 0; t < 1000 && s.hasTexts(); ++t) s.tick();
    EXPECT_EQ(s.score, 400000);
}

TEST(Score, ComboAndDoneBonus) {
    Score s;
    s.difficulty = 6;  // multiplier 2
    s.hit(500);
    s.hit(500);
    // Two hits of 500 at multiplier 2 give 2 * 2 * 500 = 2000.
    EXPECT_EQ(s.score, 2000);
    s.endCombo(400);  // x kept on the screen
    ASSERT_EQ(s.texts.size(), 1u);
    EXPECT_EQ(s.texts[0].points, 8000);
    EXPECT_EQ(s.texts[0].x, 320);
    s.noteScrap();
    s.finishRound();
    // The second call adds no second scrap bonus text.
    s.finishRound();  // once per round
    ASSERT_EQ(s.texts.size(), 2u);
    EXPECT_EQ(s.texts[1].label, "scrap bonus");
    EXPECT_EQ(s.texts[1].points, 200000);
    Score t;
    t.tournament = true;
    t.difficulty = 1;
    t.hit(900);
    // In a tournament at difficulty 1, a hit adds nothing to the score.
    EXPECT_EQ(t.score, 0);
}
