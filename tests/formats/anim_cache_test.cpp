#include <gtest/gtest.h>

#include "formats/anim_cache.h"

using namespace kst;

TEST(AnimCache, SameTextSameScript) {
    AnimationScriptCache cache;
    std::string text = "sp13s1l20sf0A1-B4-A3";
    auto a = cache.parse(text);
    auto b = cache.parse(std::string(text));  // another buffer, the same text
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->frameCount(), 3);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.textBytes(), text.size());

    // Keyed by the exact text: a text that parses alike is still its own entry.
    auto c = cache.parse("sp13s1l20sf0A1-B4-A3-");
    EXPECT_NE(c, a);
    EXPECT_EQ(c->frames(), a->frames());
    EXPECT_EQ(cache.size(), 2u);
}

TEST(AnimCache, EachContextHasItsOwn) {
    AnimationScriptCache one, two;
    EXPECT_NE(one.parse("A1"), two.parse("A1"));
}

TEST(AnimCache, PastTheSoftLimitOnlyUnheldScriptsGo) {
    AnimationScriptCache cache(16);
    auto held = cache.parse("A1-B1-C1");  // 8 bytes
    cache.parse("D1-E1-F1");              // 16 bytes, no one holds it
    EXPECT_EQ(cache.size(), 2u);
    cache.parse("G1-H1");  // past the limit: the unheld script is dropped
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.textBytes(), 13u);
    EXPECT_EQ(cache.parse("A1-B1-C1"), held);
}
