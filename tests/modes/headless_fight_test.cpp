// Whole fights with no window: generated robots in kit arenas, run twice with
// the same seed for the same result and checksums, and the command's errors.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "core/game_state.h"
#include "data/game_files.h"
#include "modes/headless_fight.h"
#include "tests/modes/kit_fight_files.h"

namespace kst {
namespace {

HeadlessOptions watchFight(int arena, int64_t seed) {
    HeadlessOptions o;
    o.fight.arena = arena;
    o.fight.robot = {11, 12};
    o.fight.watch = true;
    o.fight.ai = true;
    o.seed = seed;
    o.traceEvery = 30;
    return o;
}

TEST(HeadlessFight, SameSeedSameFight) {
    auto files = fixture::kitFightFiles();
    HeadlessResult a = runHeadlessFight(*files, watchFight(0, 5));
    auto again = fixture::kitFightFiles();
    HeadlessResult b = runHeadlessFight(*again, watchFight(0, 5));
    EXPECT_NE(a.winner, -1);
    EXPECT_GE(a.rounds, 2);
    EXPECT_EQ(a.winner, b.winner);
    EXPECT_EQ(a.rounds, b.rounds);
    EXPECT_EQ(a.ticks, b.ticks);
    EXPECT_EQ(a.checksum, b.checksum);
    ASSERT_FALSE(a.trace.empty());
    EXPECT_EQ(a.trace, b.trace);
}

TEST(HeadlessFight, EveryKitArenaFightsToAResult) {
    auto files = fixture::kitFightFiles();
    std::set<uint32_t> sums;
    for (int arena = 0; arena < 5; ++arena) {
        HeadlessResult r = runHeadlessFight(*files, watchFight(arena, 11 + arena));
        EXPECT_NE(r.winner, -1) << "arena " << arena;
        EXPECT_LT(r.ticks, 20000) << "arena " << arena;
        // Sparks, drops and debris come and go: the object cap is never reached.
        EXPECT_LT(r.peakObjects, kMaxObjects) << "arena " << arena;
        sums.insert(r.checksum);
    }
    EXPECT_EQ(sums.size(), 5u);
}

TEST(HeadlessFight, CommandPrintsOneLineAndRefusesBadParameters) {
    auto files = fixture::kitFightFiles();
    std::ostringstream out, err;
    EXPECT_EQ(runHeadlessCommand({"fight=1", "h1=11", "h2=12", "watch", "seed=3"}, *files, out, err), 0);
    EXPECT_TRUE(err.str().empty()) << err.str();
    const std::string line = out.str();
    EXPECT_EQ(line.rfind("winner=", 0), 0u) << line;
    EXPECT_NE(line.find(" rounds="), std::string::npos);
    EXPECT_NE(line.find(" ticks="), std::string::npos);
    EXPECT_EQ(line.size() - line.find("checksum=") - 9, 9u) << "eight hex digits and a newline: " << line;

    const std::vector<std::vector<std::string>> bad{
        {}, {"fight=1", "h1=eleven"}, {"fight=1", "h1=99"}, {"fight=1", "ticks=0"}, {"fight=x"},
    };
    for (const auto& args : bad) {
        std::ostringstream o, e;
        EXPECT_NE(runHeadlessCommand(args, *files, o, e), 0) << (args.empty() ? "" : args.back());
        EXPECT_FALSE(e.str().empty());
    }
}

TEST(HeadlessFight, MissingRobotsFallBackAndABoundStopsAFight) {
    auto files = fixture::kitFightFiles();
    HeadlessOptions o = watchFight(2, 1);
    o.fight.robot = {3, 7};  // neither is there, nor the defaults 0 and 5
    o.maxTicks = 50;
    HeadlessResult r = runHeadlessFight(*files, o);
    EXPECT_EQ(r.ticks, 50);
    EXPECT_EQ(r.winner, -1);
}

}  // namespace
}  // namespace kst
