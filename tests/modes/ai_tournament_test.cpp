// The computer against itself: every fight ends within a bound, and a harder
// opponent beats an easier one more often than not. Each seed is fought from
// both sides so that neither robot's strengths decide it.
#include <gtest/gtest.h>

#include "modes/headless_fight.h"
#include "tests/modes/kit_fight_files.h"

namespace kst {
namespace {

// The same bound serves as the fight's maxTicks and as the ceiling checked after the fights.
constexpr int64_t kFightBound = 20000;  // ticks; the longest fights here take about 3500
constexpr int kSeeds = 8;

struct Tally {
    int harderWins = 0, easierWins = 0, undecided = 0;
    int64_t longest = 0;
};

// Each pair fights 8 seeds from both sides, 16 fights in all. Wins are credited by difficulty, not
// by robot, so the robots' own strengths cancel out.
Tally playOff(GameFiles& files, int easier, int harder) {
    Tally t;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        for (int harderSide = 0; harderSide < 2; ++harderSide) {
            HeadlessOptions o;
            // Seeds 1 to 8 visit arenas 1, 2, 3, 4, 0, 1, 2, 3.
            o.fight.arena = seed % 5;
            o.fight.robot = {11, 12};
            o.fight.watch = o.fight.ai = true;
            // With harderSide 0, player 0 gets the harder level; with 1, the levels swap sides.
            o.fight.difficulty[static_cast<size_t>(harderSide)] = harder;
            o.fight.difficulty[static_cast<size_t>(1 - harderSide)] = easier;
            // The two sides of a seed get distinct fight seeds, for example 300 and 301 for seed
            // 3.
            o.seed = seed * 100 + harderSide;
            o.maxTicks = kFightBound;
            HeadlessResult r = runHeadlessFight(files, o);
            t.longest = std::max(t.longest, r.ticks);
            // A winner of -1 is counted as undecided.
            if (r.winner == -1) {
                ++t.undecided;
            } else if (r.winner == harderSide) {
                ++t.harderWins;
            } else {
                ++t.easierWins;
            }
        }
    }
    return t;
}

TEST(AiTournament, HarderBeatsEasierAndNoFightStalls) {
    auto files = fixture::kitFightFiles();
    const std::vector<std::pair<int, int>> pairs{{0, 4}, {1, 4}, {2, 6}, {3, 5}, {0, 6}};
    for (auto [easier, harder] : pairs) {
        Tally t = playOff(*files, easier, harder);
        EXPECT_EQ(t.undecided, 0) << easier << " vs " << harder;
        EXPECT_LT(t.longest, kFightBound);
        // Harder must win strictly more often, so an even split such as 8 to 8 fails.
        EXPECT_GT(t.harderWins, t.easierWins)
            << easier << " vs " << harder << ": " << t.harderWins << " to " << t.easierWins;
        std::printf("difficulty %d against %d: %d wins to %d, longest fight %lld ticks\n", harder, easier,
                    t.harderWins, t.easierWins, static_cast<long long>(t.longest));
    }
}

TEST(AiTournament, SameSeedsSameChecksums) {
    auto files = fixture::kitFightFiles();
    HeadlessOptions o;
    o.fight.robot = {12, 11};
    o.fight.watch = o.fight.ai = true;
    o.fight.difficulty = {5, 1};
    o.seed = 77;
    o.traceEvery = 30;
    HeadlessResult a = runHeadlessFight(*files, o);
    HeadlessResult b = runHeadlessFight(*files, o);
    // Two runs with seed 77 must match in trace and checksum. Seed 78 must then change the trace,
    // so the seed really drives the fight.
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.checksum, b.checksum);
    o.seed = 78;
    HeadlessResult c = runHeadlessFight(*files, o);
    EXPECT_NE(a.trace, c.trace);
}

}  // namespace
}  // namespace kst
