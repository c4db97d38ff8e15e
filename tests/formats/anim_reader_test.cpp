/*
 * Tests ScriptReader, which walks a shared AnimationScript with its own 32-bit tick. Frame lookup
 * is by tick, and seeks wrap. frameChanged compares the current frame with the frame at the tick
 * saved by markPrevious, or by markEntered, whose saved tick has no frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formats/anim_parser.h"
#include "formats/anim_reader.h"

using namespace kst;

namespace {

std::shared_ptr<const AnimationScript> script(const char* text) {
    // Wraps a parsed script in the shared_ptr that load takes, so several readers can hold one
    // script.
    return std::make_shared<const AnimationScript>(parseAnimationScript(text));
}

}  // namespace

TEST(AnimReader, WithoutScript) {
    ScriptReader r;
    EXPECT_EQ(r.tick(), 0u);
    EXPECT_EQ(r.previousTick(), ScriptReader::kNoTick);
    EXPECT_EQ(r.frame(), nullptr);
    EXPECT_FALSE(r.isSet(AnimTag::ZZ));
    EXPECT_EQ(r.get(AnimTag::S), 0);
    r.markEntered();
    EXPECT_FALSE(r.frameChanged());
}

TEST(AnimReader, LoadResetsAndMarksEnteredAtStart) {
    ScriptReader r;
    r.load(script("s3A2-zzB1"));
    r.seek(2);
    r.markPrevious();
    r.load(script("s3A2-zzB1"));
    EXPECT_EQ(r.tick(), 0u);
    EXPECT_EQ(r.previousTick(), ScriptReader::kNoTick);
    // With no previous step, tick 0 counts as entered.
    EXPECT_TRUE(r.frameChanged());
    r.markEntered();
    // markEntered saves tick 4294967295, which has no frame, so the frame at tick 0 still counts
    // as entered.
    EXPECT_EQ(r.previousTick(), 4294967295u);
    EXPECT_TRUE(r.frameChanged());
    EXPECT_TRUE(r.isSet(AnimTag::S));
    EXPECT_EQ(r.get(AnimTag::S), 3);
    EXPECT_FALSE(r.isSet(AnimTag::ZZ));
    r.markPrevious();
    EXPECT_FALSE(r.frameChanged());
}

// Steps tick by tick the way a player does and records where frames are entered.
TEST(AnimReader, SteppingEntersEachFrameOnce) {
    ScriptReader r;
    r.load(script("A2-B0-C1-D3"));  // B lasts 0 ticks and is never current
    std::string seen;
    r.markEntered();
    for (int step = 0; step < 8; ++step) {
        const AnimationFrame* f = r.frame();
        // A covers ticks 0-1, C tick 2 and D ticks 3-5, so changes come at ticks 0, 2, 3 and 6;
        // tick 6 has no frame and records a dot.
        if (r.frameChanged()) seen += f ? static_cast<char>('A' + f->sprite()) : '.';
        r.markPrevious();
        r.advance(1);
    }
    EXPECT_EQ(seen, "ACD.");
    EXPECT_EQ(r.tick(), 8u);
}

TEST(AnimReader, WrapsAndNegativeTicksHaveNoFrame) {
    ScriptReader r;
    r.load(script("A3"));
    r.seek(-1);
    EXPECT_EQ(r.tick(), 4294967295u);
    EXPECT_EQ(r.frame(), nullptr);
    r.advance(1);
    EXPECT_EQ(r.tick(), 0u);
    ASSERT_NE(r.frame(), nullptr);
    r.advance(-1);
    EXPECT_EQ(r.tick(), 4294967295u);
    EXPECT_EQ(r.frame(), nullptr);
    // 2^31 lies past the script's 3 ticks, so there is no frame, while 2^32 + 2 wraps to tick 2,
    // still inside A.
    r.seek(int64_t{1} << 31);
    EXPECT_EQ(r.frame(), nullptr);
    r.seek((int64_t{1} << 32) + 2);
    EXPECT_EQ(r.tick(), 2u);
    EXPECT_NE(r.frame(), nullptr);
    // Leaving the frames backward counts as a change; from none to none does not.
    r.seek(0);
    r.markPrevious();
    r.advance(-1);
    EXPECT_TRUE(r.frameChanged());
    r.markPrevious();
    r.advance(-1);
    EXPECT_FALSE(r.frameChanged());
}

// A `d` loop seeks to n + 1, or to totalTicks + n for a negative n.
TEST(AnimReader, LoopSeeksEnterEarlierFrames) {
    auto s = script("A2-B2-d-3C1");
    ScriptReader r;
    r.load(s);
    r.seek(4);
    ASSERT_TRUE(r.isSet(AnimTag::D));
    r.markPrevious();
    int n = r.get(AnimTag::D);
    // The script lasts 5 ticks and tick 4 is C with d of -3, so the seek goes to 5 - 3 = 2, the
    // start of B.
    r.seek(n >= 0 ? n + 1 : s->totalTicks() + n);
    EXPECT_EQ(r.tick(), 2u);
    EXPECT_EQ(r.frame()->sprite(), 1);
    EXPECT_TRUE(r.frameChanged());
}

TEST(AnimReader, ReadersShareAScriptButNotTheirTicks) {
    auto s = script("A1-B1");
    ScriptReader a, b;
    a.load(s);
    b.load(s);
    a.advance(1);
    EXPECT_EQ(a.frame()->sprite(), 1);
    EXPECT_EQ(b.frame()->sprite(), 0);
    EXPECT_EQ(a.script(), b.script());
    // Unloading one reader leaves the other's frame pointing into the script it still holds.
    a.load(nullptr);
    EXPECT_EQ(a.frame(), nullptr);
    EXPECT_EQ(b.frame(), &s->frames()[0]);
}
