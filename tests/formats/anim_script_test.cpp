#include <gtest/gtest.h>

#include "formats/anim_parser.h"

using namespace kst;

TEST(AnimScript, StartsTotalsAndFrameLookup) {
    AnimationScript s = parseAnimationScript("l20s4sp13zzN3-zzM100");
    EXPECT_EQ(s.frameCount(), 2);
    EXPECT_EQ(s.starts(), (std::vector<int64_t>{0, 3}));
    EXPECT_EQ(s.totalTicks(), 103);
    const struct {
        int64_t tick;
        int index;
    } cases[] = {{-1, -1}, {0, 0}, {2, 0}, {3, 1}, {102, 1}, {103, -1}, {1000000, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.frameIndexAt(c.tick), c.index) << c.tick;
        EXPECT_EQ(s.frameAt(c.tick), s.frame(c.index)) << c.tick;
    }
    EXPECT_EQ(s.frame(-1), nullptr);
    EXPECT_EQ(s.frame(2), nullptr);
    EXPECT_EQ(s.tickPosAtFrame(-3), 0);
    EXPECT_EQ(s.tickPosAtFrame(0), 0);
    EXPECT_EQ(s.tickPosAtFrame(1), 3);
    EXPECT_EQ(s.tickPosAtFrame(2), 103);
    EXPECT_EQ(s.tickPosAtFrame(50), 103);
    EXPECT_TRUE(s.isFirstFrame(s.frame(0)));
    EXPECT_FALSE(s.isFirstFrame(s.frame(1)));
    EXPECT_TRUE(s.isLastFrame(s.frame(1)));
    EXPECT_FALSE(s.isLastFrame(nullptr));
    // Identity, not equality: an equal frame of another script is not this one's.
    AnimationScript other = parseAnimationScript("l20s4sp13zzN3-zzM100");
    EXPECT_FALSE(s.isFirstFrame(other.frame(0)));
    EXPECT_EQ(s.lastFrameSprite(), 'M' - 'A');
}

TEST(AnimScript, ZeroAndNegativeLengths) {
    // A frame of 0 ticks is never current.
    AnimationScript zero = parseAnimationScript("A0-B2");
    EXPECT_EQ(zero.frameIndexAt(0), 1);
    EXPECT_EQ(zero.totalTicks(), 2);
    // A negative length pulls the following starts back; the first frame that
    // covers a tick wins.
    AnimationScript neg = parseAnimationScript("A5-B-3-C4");
    EXPECT_EQ(neg.starts(), (std::vector<int64_t>{0, 5, 2}));
    EXPECT_EQ(neg.totalTicks(), 6);
    EXPECT_EQ(neg.frameIndexAt(4), 0);
    EXPECT_EQ(neg.frameIndexAt(5), 2);
    EXPECT_EQ(neg.frameIndexAt(6), -1);
    // All lengths negative: nothing is ever current.
    AnimationScript none = parseAnimationScript("A-5");
    EXPECT_EQ(none.totalTicks(), -5);
    EXPECT_EQ(none.frameIndexAt(0), -1);
    EXPECT_EQ(none.lastFrameSprite(), 0);
    EXPECT_EQ(parseAnimationScript("").lastFrameSprite(), 0);
}

TEST(AnimScript, NextFrameSearches) {
    AnimationScript s = parseAnimationScript("x=10A5-x=20B5");
    // Only frames starting strictly after the tick count.
    EXPECT_EQ(s.nextFrameWithTag(AnimTag::X_EQ, 0), 1);
    EXPECT_EQ(s.nextFrameWithTag(AnimTag::X_EQ, 4), 1);
    EXPECT_EQ(s.nextFrameWithTag(AnimTag::X_EQ, 5), -1);
    EXPECT_EQ(s.nextFrameWithTag(AnimTag::X_EQ, -1), 0);
    EXPECT_EQ(s.nextFrameWithTag(AnimTag::Y_EQ, 0), -1);
    EXPECT_EQ(s.nextFrameWithTag(AnimTag::X_EQ, 11), -1);  // beyond the end

    EXPECT_EQ(s.nextFrameWithSprite(1, 0), 1);
    EXPECT_EQ(s.nextFrameWithSprite(0, 0), -1);
    EXPECT_EQ(s.nextFrameWithSprite(0, -1), 0);
    EXPECT_EQ(s.nextFrameWithSprite(-1, -5), -1);
    EXPECT_EQ(s.nextFrameWithSprite(1, 11), -1);
}

TEST(AnimScript, FrameChangedBetweenTicks) {
    AnimationScript s = parseAnimationScript("A5-B5");
    EXPECT_FALSE(s.frameChanged(3, 3));
    EXPECT_FALSE(s.frameChanged(0, 4));
    EXPECT_TRUE(s.frameChanged(4, 5));
    EXPECT_TRUE(s.frameChanged(9, 10));  // into no frame
    EXPECT_TRUE(s.frameChanged(-1, 0));
    EXPECT_FALSE(s.frameChanged(10, 11));  // both in none
}
