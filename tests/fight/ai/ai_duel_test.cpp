/*
 * Pits controllers of different difficulty settings against each other for whole fights and checks
 * the outcomes. A round robin over settings 0 to 6 with 16 seeds per pair asserts that settings
 * three or more apart favour the harder one and that every fight ends by knock-out within the tick
 * bound, and prints a win table. Two more tests check that a seed fully determines a fight and
 * that the recorded inputs alone replay it.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <sstream>

#include "tests/fight/ai/ai_duel.h"

using namespace kst;
using kst::fixture::AiDuel;

namespace {

// The longest a fight may run; run returns earlier on a knock-out.
constexpr int kTickBound = 20000;
constexpr int kSeeds = 16;
constexpr int kRobots[] = {11, 3, 0, 13};

struct Fight {
    int hard, easy;
    uint32_t seed;
};

// The harder setting plays player 0 on odd seeds and player 1 on even ones;
// both players have the same pilot and robot.
fixture::DuelResult play(const Fight& f, bool& hardWon, bool& easyWon) {
    // Seed parity picks the sides, and the seed also picks pilot and robot: seed 5 puts the harder
    // setting on player 0 with pilot 5 and robot kRobots[1], which is 3.
    const bool hardFirst = f.seed % 2 == 1;
    const int pilot = static_cast<int>(f.seed % 11);
    const int robot = kRobots[f.seed % 4];
    AiDuel d(hardFirst ? f.hard : f.easy, hardFirst ? f.easy : f.hard, f.seed, robot, pilot, pilot);
    auto r = d.run(kTickBound);
    const int hardPlayer = hardFirst ? 0 : 1;
    // A draw has winner -1 and counts for neither side.
    hardWon = r.winner == hardPlayer;
    easyWon = r.winner == 1 - hardPlayer;
    return r;
}

}  // namespace

TEST(AiDuel, TournamentEndsAndHarderSettingsWin) {
    int won[7][7] = {};  // won[a][b]: fights setting a won against setting b
    int longest = 0, knockOuts = 0, fights = 0;
    for (int hard = 1; hard <= 6; ++hard) {
        for (int easy = 0; easy < hard; ++easy) {
            for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
                bool hardWon = false, easyWon = false;
                auto r = play({hard, easy, seed}, hardWon, easyWon);
                EXPECT_LE(r.ticks, kTickBound);
                longest = std::max(longest, r.ticks);
                knockOuts += r.knockOut;
                ++fights;
                won[hard][easy] += hardWon;
                won[easy][hard] += easyWon;
            }
            // A setting three or more above another wins most of their fights;
            // nearer settings differ little (0..3 and 4..6 play much alike).
            if (hard - easy >= 3) {
                // kSeeds / 2 is 8, so the harder setting needs at least 9 of the 16 fights.
                EXPECT_GT(won[hard][easy], kSeeds / 2) << hard << " against " << easy;
            }
        }
    }
    int harderWins = 0, easierWins = 0;
    for (int a = 0; a <= 6; ++a) {
        for (int b = 0; b < a; ++b) {
            harderWins += won[a][b];
            easierWins += won[b][a];
        }
    }
    // Across all pairs the harder side must win more than twice as often as the easier.
    EXPECT_GT(harderWins, 2 * easierWins);
    // Every fight ends by a knock-out well before the bound.
    EXPECT_EQ(knockOuts, fights);

    std::ostringstream table;
    table << "wins of the row setting against the column setting (" << kSeeds << " fights each), "
          << knockOuts << "/" << fights << " by knock-out, longest " << longest
          << " ticks; the harder side won " << harderWins << ", the easier " << easierWins << "\n    ";
    for (int b = 0; b <= 6; ++b) table << std::setw(4) << b;
    table << "\n";
    for (int a = 0; a <= 6; ++a) {
        table << std::setw(4) << a;
        for (int b = 0; b <= 6; ++b)
            table << std::setw(4) << (a == b ? std::string("-") : std::to_string(won[a][b]));
        table << "\n";
    }
    std::cout << table.str();
}

// Two runs with the same seed and settings must match in checksum, length and winner, while seeds
// 1 and 2 must give different checksums.
TEST(AiDuel, SameSeedsSameFight) {
    auto trace = [](uint32_t seed, int s0, int s1) {
        AiDuel d(s0, s1, seed, 11, 3, 7);
        return d.run(3000);
    };
    for (uint32_t seed : {1u, 77u}) {
        auto a = trace(seed, 6, 2), b = trace(seed, 6, 2);
        EXPECT_EQ(a.checksum, b.checksum);
        EXPECT_EQ(a.ticks, b.ticks);
        EXPECT_EQ(a.winner, b.winner);
    }
    EXPECT_NE(trace(1, 6, 2).checksum, trace(2, 6, 2).checksum);
}

TEST(AiDuel, RecordedInputsReplayTheFightWithoutTheComputer) {
    AiDuel d(5, 3, 12, 11, 2, 9);
    d.record = true;
    auto r = d.run(kTickBound);
    // With record set, step adds one tape entry per tick, so the tape holds exactly as many
    // entries as the fight ran ticks; TapeFight uses the same robot and start positions as
    // AiDuel's defaults.
    ASSERT_EQ(d.tape.size(), static_cast<size_t>(r.ticks));
    fixture::TapeFight replay(11);
    for (const auto& in : d.tape) replay.step(in);
    EXPECT_EQ(replay.checksum.value(), r.checksum);
    EXPECT_EQ(replay.fight.rec(0).health, d.fight.rec(0).health);
    EXPECT_EQ(replay.fight.rec(1).health, d.fight.rec(1).health);
}
