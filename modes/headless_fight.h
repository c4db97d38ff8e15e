#pragma once
// Fights with no window and no audio, as fast as the machine allows: for
// people who check a robot or an arena, for tests and for benchmarks.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "fight/fight_setup.h"

namespace kst {

class GameFiles;

struct HeadlessOptions {
    FightRequest fight;
    int64_t seed = 1;
    int64_t maxTicks = 60000;  // about half an hour of fighting at normal speed
    int traceEvery = 0;        // a checksum every this many ticks; 0 for none
    // Nobody plays: measures the simulation without the computer's thinking.
    bool idle = false;
};

struct HeadlessResult {
    int winner = -1;  // -1: not decided within the tick bound
    int rounds = 0;
    int64_t ticks = 0;
    uint32_t checksum = 0;
    size_t peakObjects = 0;  // the most scene objects alive at once
    std::vector<std::pair<int64_t, uint32_t>> trace;
};

// Runs one fight on these game files. Player 2 is always the computer;
// player 1 is too with `watch`, else it stands still.
HeadlessResult runHeadlessFight(GameFiles& files, const HeadlessOptions& options);

// `kestrom headless fight=N h1=A h2=B [p1= p2=] [watch] [seed=N] [ticks=N]
// [difficulty=N] [trace=1]`: prints "winner=W rounds=R ticks=T checksum=XXXXXXXX".
int runHeadlessCommand(const std::vector<std::string>& args, GameFiles& files, std::ostream& out,
                       std::ostream& err);

}  // namespace kst
