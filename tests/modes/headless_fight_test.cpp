// Whole fights with no window: generated robots in kit arenas, run twice with
// the same seed for the same result and checksums, and the command's errors.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "core/game_state.h"
#include "data/game_files.h"
#include "modes/headless_fight.h"
#include "tests/modes/kit_fight_files.h"

namespace kst {
namespace {

HeadlessOptions watchFight(int arena, int64_t seed) {
    HeadlessOptions o = fixture::kitWatchFight(arena, seed);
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

TEST(HeadlessFight, CommandPrintsOneLineAndItsContent) {
    auto files = fixture::kitFightFiles();
    std::ostringstream out, err;
    EXPECT_EQ(runHeadlessCommand({"fight=1", "h1=11", "h2=12", "watch", "seed=3"}, *files, out, err), 0);
    EXPECT_TRUE(
        std::regex_match(err.str(), std::regex(R"(\[headless\] content: kit; fingerprint [0-9A-F]{8}\n)")))
        << err.str();
    const std::string line = out.str();
    EXPECT_EQ(line.rfind("winner=", 0), 0u) << line;
    EXPECT_NE(line.find(" rounds="), std::string::npos);
    EXPECT_NE(line.find(" ticks="), std::string::npos);
    EXPECT_EQ(line.size() - line.find("checksum=") - 9, 9u) << "eight hex digits and a newline: " << line;

    // The player's import is named: the same fight on other files is another fight.
    ContentOrigin origin;
    origin.imported = {"FIGHTR12.AF"};
    std::ostringstream out2, err2;
    EXPECT_EQ(
        runHeadlessCommand({"fight=1", "h1=11", "h2=12", "watch", "seed=3"}, *files, out2, err2, origin), 0);
    EXPECT_EQ(err2.str(),
              "[headless] content: kit + imported; fingerprint " + err.str().substr(err.str().size() - 9));
}

TEST(HeadlessFight, CommandRefusesBadParametersWithExactMessages) {
    auto files = fixture::kitFightFiles();
    const std::string known =
        " (known: fight, h1, h2, p1, p2, watch, seed, ticks, difficulty, d1, d2, trace, synctest, rec, data)";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"fight=1", "sede=3"}, "headless: unknown parameter \"sede=3\"" + known},
        {{"fight=1", "wtach"}, "headless: unknown parameter \"wtach\"" + known},
        {{"fight=1", "watch=0"}, "headless: watch takes no value"},
        {{"fight=1", "seed=3", "seed=4"}, "headless: seed is given twice"},
        {{"fight=x"}, "headless: fight must be a whole number, not \"x\""},
        {{"fight=-1"}, "headless: fight=-1 is out of range (0..31)"},
        {{"fight=32"}, "headless: fight=32 is out of range (0..31)"},
        {{"fight=1", "h1=eleven"}, "headless: h1 must be a whole number, not \"eleven\""},
        {{"fight=1", "h1=99"}, "headless: h1=99 is out of range (0..14)"},
        {{"fight=1", "p2=11"}, "headless: p2=11 is out of range (0..10)"},
        {{"fight=1", "d1=9"}, "headless: d1=9 is out of range (0..6)"},
        {{"fight=1", "difficulty=-1"}, "headless: difficulty=-1 is out of range (0..6)"},
        {{"fight=1", "trace=2"}, "headless: trace=2 is out of range (0..1)"},
        {{"fight=1", "ticks=0"}, "headless: ticks=0 is out of range (1..9223372036854775807)"},
        {{"fight=1", "seed=18446744073709551616"},
         "headless: seed=18446744073709551616 is out of range (0..18446744073709551615)"},
        {{"fight=1", "seed=-5"}, "headless: seed=-5 is out of range (0..18446744073709551615)"},
        {{"fight=1", "seed=1e3"}, "headless: seed must be a whole number, not \"1e3\""},
        {{"fight=1", "data=/no/such/folder"}, "headless: data=/no/such/folder is not a folder"},
        {{"h1=11"},
         "usage: kestrom headless fight=ARENA h1=ROBOT h2=ROBOT [p1=PILOT p2=PILOT] [watch] [seed=N] "
         "[ticks=N] "
         "[difficulty=0..6] [d1=0..6] [d2=0..6] [trace=1] [synctest=N] [rec=FILE] [data=DIR]"},
    };
    for (const auto& c : cases) {
        std::ostringstream o, e;
        EXPECT_EQ(runHeadlessCommand(c.args, *files, o, e), 2) << c.args.back();
        EXPECT_EQ(e.str(), c.message + "\n");
        EXPECT_TRUE(o.str().empty()) << o.str();
    }
}

TEST(HeadlessFight, EveryBitOfASixtyFourBitSeedCounts) {
    auto files = fixture::kitFightFiles();
    auto run = [&](const std::string& seed) {
        std::ostringstream out, err;
        EXPECT_EQ(runHeadlessCommand({"fight=0", "h1=11", "h2=12", "watch", "ticks=300", "seed=" + seed},
                                     *files, out, err),
                  0)
            << err.str();
        return out.str();
    };
    const std::string low = run("5");
    // 2^32 + 5 once played as 5.
    EXPECT_NE(run("4294967301"), low);
    EXPECT_EQ(run("5"), low);
    // The largest seed runs too: its derived seeds wrap, never overflow.
    EXPECT_NE(run("18446744073709551615"), low);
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
