// Fight results held fixed: reshaping the fight's inner workings must not change
// how any fight ends, so these seeds over the kit's arenas keep their exact lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "modes/headless_fight.h"
#include "tests/modes/kit_fight_files.h"

namespace kst {
namespace {

std::string resultLine(const HeadlessResult& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "winner=%d rounds=%d ticks=%lld checksum=%08X", r.winner, r.rounds,
                  static_cast<long long>(r.ticks), r.checksum);
    return buf;
}

TEST(PinnedFights, FiveSeedsEndAsBefore) {
    struct Case {
        int arena;
        int64_t seed;
        const char* line;
    };
    const Case cases[] = {
        {0, 1, "winner=0 rounds=2 ticks=1652 checksum=C3ACB9CA"},
        {1, 2, "winner=1 rounds=2 ticks=2030 checksum=B1A2FBDB"},
        {2, 3, "winner=0 rounds=2 ticks=1813 checksum=EA38AEBD"},
        {3, 4, "winner=1 rounds=2 ticks=1854 checksum=B89EF0A3"},
        {4, 5, "winner=1 rounds=3 ticks=2186 checksum=92B45000"},
    };
    auto files = fixture::kitFightFiles();
    for (const Case& c : cases) {
        EXPECT_EQ(resultLine(runHeadlessFight(*files, fixture::kitWatchFight(c.arena, c.seed))), c.line)
            << "arena " << c.arena << " seed " << c.seed;
    }
}

TEST(PinnedFights, TraceKeepsItsChecksums) {
    auto files = fixture::kitFightFiles();
    HeadlessOptions o = fixture::kitWatchFight(3, 7);
    o.traceEvery = 30;
    o.maxTicks = 600;
    HeadlessResult r = runHeadlessFight(*files, o);
    std::string got;
    for (const auto& [tick, sum] : r.trace) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%lld:%08X ", static_cast<long long>(tick), sum);
        got += buf;
    }
    EXPECT_EQ(got,
              "30:57CC153E 60:9B7E9AEC 90:B4431E95 120:6619F348 150:43A8824B 180:0F717A44 210:699080D6 "
              "240:17DCBF55 270:B5782694 300:D8199773 330:12AA5D5C 360:70414560 390:6A195580 420:098D65BA "
              "450:1FF2A98B 480:E06D7CE1 510:A7E863B3 540:8E1515D4 570:7577264A 600:3E779487 ");
}

}  // namespace
}  // namespace kst
