/*
 * Tests fight tick length by speed setting, the match settings record sent over the network, and
 * how the round and slider settings become round counts and fighter values. A defaults record
 * converted to JSON and read back must compare equal, which the clamping and rejection cases then
 * build on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/match_settings.h"

using namespace kst;

TEST(MatchSettings, TickLengthBySpeed) {
    const int expected[] = {48, 44, 40, 36, 32, 28, 24, 20, 16, 12, 8};
    // Tick length is 68 minus 4 per speed step, so speed 5 gives 48 and speed 15 gives 8.
    for (int setting = 0; setting <= 10; ++setting) EXPECT_EQ(fightMsPerTick(setting + 5), expected[setting]);
    EXPECT_EQ(fightMsPerTick(0), 68);
    EXPECT_EQ(fightMsPerTick(-4), 68);  // slow motion below 0 is held at 0
    // Speed 40 would give 68 - 160 = -92, so the result is held at 8.
    EXPECT_EQ(fightMsPerTick(40), 8);   // never 0 ms or less
}

TEST(MatchSettings, NetworkRecord) {
    auto j = matchSettingsToJson(matchSettingsDefaults());
    auto back = matchSettingsFromNetwork(j);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, matchSettingsDefaults());

    // A peer's out-of-range values are clamped (power1 9 becomes 8, throwRange 1e9 becomes 1000),
    // a fraction is cut down (3.9 becomes 3), and sim reads false even when the peer sends true.
    j["power1"] = 9;
    j["throwRange"] = 1e9;
    j["hitPause"] = 3.9;
    j["sim"] = true;
    back = matchSettingsFromNetwork(j);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->power1, 8);
    EXPECT_EQ(back->throwRange, 1000);
    EXPECT_EQ(back->hitPause, 3);
    EXPECT_FALSE(back->sim);

    // A record missing any of these keys is rejected as a whole rather than filled from defaults.
    for (const char* key : {"rehit", "rounds", "sim"}) {
        auto missing = matchSettingsToJson(matchSettingsDefaults());
        missing.erase(key);
        EXPECT_FALSE(matchSettingsFromNetwork(missing)) << key;
    }
    auto wrongType = matchSettingsToJson(matchSettingsDefaults());
    // A wrong type on one field, or a payload that is not an object, rejects the whole record.
    wrongType["hazards"] = 1;
    EXPECT_FALSE(matchSettingsFromNetwork(wrongType));
    EXPECT_FALSE(matchSettingsFromNetwork(nlohmann::json::array()));
}

TEST(MatchSettings, RoundsAndPositions) {
    MatchSettings m;
    // The rounds setting is an index: 0 to 3 give 2 * index + 1 rounds.
    const int expected[] = {1, 3, 5, 7};
    for (int i = 0; i < 4; ++i) {
        m.rounds = i;
        EXPECT_EQ(roundCount(m), expected[i]);
    }
    // An index outside 0 to 3 gives a single round.
    m.rounds = 9;
    EXPECT_EQ(roundCount(m), 1);
    EXPECT_EQ(vitalityFromPosition(0), 80);
    EXPECT_EQ(jumpHeightFromPosition(4), 100);
}
