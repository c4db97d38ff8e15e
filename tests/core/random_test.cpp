#include "core/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, SequenceFromKnownSeeds) {
    kst::Random r(0);
    EXPECT_EQ(r.next(), 1013904223u);
    EXPECT_EQ(r.next(), 1196435762u);
    EXPECT_EQ(r.next(), 3519870697u);
    r.setSeed(12345);
    EXPECT_EQ(r.nextInt(6), 87628868u % 6);
    r.setSeed(12345);
    EXPECT_DOUBLE_EQ(r.nextFloat(), 87628868.0 / 4294967295.0);
}

TEST(Random, SeedsAndRangesWrapAsUnsigned32) {
    kst::Random r;
    r.setSeed(-1);
    EXPECT_EQ(r.seed(), 0xffffffffu);
    EXPECT_EQ(r.next(), 1012239698u);
    r.setSeed((int64_t{1} << 32) + 5);
    EXPECT_EQ(r.seed(), 5u);
    // n == 0 (also 2^32) gives 0 and draws nothing.
    uint32_t before = r.seed();
    EXPECT_EQ(r.nextInt(0), 0u);
    EXPECT_EQ(r.nextInt(int64_t{1} << 32), 0u);
    EXPECT_EQ(r.seed(), before);
    // A negative n is a huge unsigned range, not an error.
    kst::Random a(77), b(77);
    EXPECT_EQ(a.nextInt(-1), b.next() % 0xffffffffu);
}

TEST(Random, SixtyFourBitSeedsFoldIntoThirtyTwo) {
    const struct {
        uint64_t seed;
        uint32_t folded;
    } cases[] = {
        {0, 0},
        {5, 5},
        {0xffffffffu, 0xffffffffu},    // below 2^32 a seed is itself
        {(uint64_t{1} << 32) + 5, 4},  // not 5: the high half counts
        {uint64_t{0x123456789abcdef0}, 0x9abcdef0u ^ 0x12345678u},
        {~uint64_t{0}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(kst::foldSeed(c.seed), c.folded) << c.seed;
}

TEST(Random, CloneIsIndependent) {
    kst::Random a(99);
    a.next();
    kst::Random b = a.clone();
    EXPECT_EQ(a.next(), b.next());
    a.next();
    EXPECT_NE(a.seed(), b.seed());
}

TEST(Random, FloatStaysInUnitRange) {
    kst::Random r(3);
    for (int i = 0; i < 1000; ++i) {
        double f = r.nextFloat();
        ASSERT_GE(f, 0.0);
        ASSERT_LE(f, 1.0);
    }
    // The seed whose next value is 2^32 - 1 gives exactly 1.
    kst::Random top(653637408);
    EXPECT_EQ(top.nextFloat(), 1.0);
}

}  // namespace
