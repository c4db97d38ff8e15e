/*
 * Checks the helpers that bound animation tag values: how many objects a spawn entry makes, the
 * random spawn span on an axis, and the sound id an entry picks from a 30-slot table.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "formats/anim_bounds.h"
#include "formats/anim_parser.h"

using namespace kst;

namespace {

AnimationFrame frameOf(const std::string& tags) {
    // Tags only attach to a frame, so a sprite letter is appended to make the parser produce one.
    return parseAnimationScript(tags + "A1").frames().at(0);
}

}  // namespace

TEST(AnimBounds, SpawnCount) {
    const struct {
        const char* tags;
        int count;
    } cases[] = {
        {"m5", 1},     {"m5mi0", 1},     {"m5mi14", 14},
        {"m5mi-3", 0}, {"m5mi128", 128}, {"m5mi32767", kMaxSpawnsPerEntry},
    };
    // No mi tag and mi0 both give one spawn, a negative count gives none, and large counts are
    // capped at kMaxSpawnsPerEntry.
    for (const auto& c : cases) EXPECT_EQ(spawnCount(frameOf(c.tags)), c.count) << c.tags;
}

TEST(AnimBounds, RandomSpanNeverNegative) {
    const struct {
        const char* tags;
        AnimTag axis;
        int span;
    } cases[] = {
        {"mrx30", AnimTag::MRX, 260},      // spawns at 30..289
        {"mrx30mm10", AnimTag::MRX, 300},  // the margin wins over the value
        {"mm0mrx30", AnimTag::MRX, 260},   // a margin of 0 is no margin
        {"mry-10", AnimTag::MRY, 340},     {"mrx160", AnimTag::MRX, 0},
        {"mrx200", AnimTag::MRX, 0},  // would be -80
        {"mry40mm32767", AnimTag::MRY, 0}, {"mm-32768mrx5", AnimTag::MRX, 65856},
    };
    for (const auto& c : cases) EXPECT_EQ(spawnRandomSpan(frameOf(c.tags), c.axis), c.span) << c.tags;
}

TEST(AnimBounds, SoundEntriesOutsideTheTablePlayNothing) {
    std::array<uint8_t, 30> table{};
    table[4] = 8;
    table[29] = 255;
    const struct {
        int entry;
        int id;
    } cases[] = {{4, 7}, {29, 254}, {0, -1}, {30, -1}, {-1, -1}, {32767, -1}, {-32768, -1}};
    // A table value v plays id v - 1, so 8 gives 7 and 0 plays nothing; entries outside 0..29 and
    // an empty table give -1.
    for (const auto& c : cases) EXPECT_EQ(soundIdForEntry(table, c.entry), c.id) << c.entry;
    EXPECT_EQ(soundIdForEntry({}, 0), -1);
}
