/*
 * Checks the two-way mapping between action bit sets and the one-byte input code of a recording.
 * Directions take the upper four bits and the buttons the lowest two, as the table lists. Neutral,
 * escape and bytes with no known direction fall back to neutral, keeping only their button bits.
 */
#include <gtest/gtest.h>

#include "replay/rec_input.h"

namespace kst {
namespace {

using namespace action;

TEST(RecInputByte, EachDirectionAndButton) {
    struct Case {
        ActionBits value;
        uint8_t byte;
    };
    const Case cases[] = {
        {UP, 0x10},
        {UP | RIGHT, 0x20},
        {RIGHT, 0x30},
        {DOWN | RIGHT, 0x40},
        {DOWN, 0x50},
        {DOWN | LEFT, 0x60},
        {LEFT, 0x70},
        {UP | LEFT, 0x80},
        {PUNCH, 0x01},
        {KICK, 0x02},
        {PUNCH | KICK, 0x03},
        {LEFT | PUNCH, 0x71},
        {UP | RIGHT | KICK, 0x22},
        {DOWN | LEFT | PUNCH | KICK, 0x63},
    };
    // Each case is checked both ways, so over these values the table also fixes that the mapping
    // is one-to-one.
    for (const Case& c : cases) {
        EXPECT_EQ(inputByte(c.value), c.byte) << int(c.value);
        EXPECT_EQ(actionFromInputByte(c.byte), c.value) << int(c.byte);
    }
}

TEST(RecInputByte, NeutralAndEscapeHaveNoBits) {
    EXPECT_EQ(inputByte(NEUTRAL), 0);
    EXPECT_EQ(inputByte(ESCAPE), 0);
    EXPECT_EQ(inputByte(ESCAPE | PUNCH), 0x01);
    EXPECT_EQ(actionFromInputByte(0), NEUTRAL);
    // Bytes that name nothing this game knows read as neutral, never as no value at all.
    for (uint8_t b : {0x04, 0x08, 0x90, 0xF0, 0xFC}) EXPECT_EQ(actionFromInputByte(b), NEUTRAL) << int(b);
    EXPECT_EQ(actionFromInputByte(0xF1), PUNCH);
}

}  // namespace
}  // namespace kst
