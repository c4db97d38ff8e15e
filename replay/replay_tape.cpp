/*
 * Sorts a recording's move records into the tape that playback reads, stopping at the first tick
 * past kRecTickLimit. Input records of players 0 and 1 become action values for their tick, kept
 * in record order. Setting records move the end tick, and seed settings become the opening seed
 * or, after the first one, reseeds.
 */
#include "replay/replay_tape.h"

#include <algorithm>

#include "replay/rec_input.h"

namespace kst {

ReplayTape replayTape(const RecFile& rec) {
    ReplayTape tape;
    for (const auto& [tick, moves] : rec.moves) {
        // The loop stops at the first tick past the limit; no record after it is read.
        if (tick > kRecTickLimit) break;
        for (const RecMove& m : moves) {
            if (m.lookupId == kRecInput && m.playerId < 2) {
                tape.inputs[m.playerId][tick].push_back(actionFromInputByte(m.extra[0]));
                tape.lastTick = std::max(tape.lastTick, tick);
            } else if (m.lookupId == kRecSetting) {
                // Every setting record extends the end, whether or not it holds a seed.
                tape.lastTick = std::max(tape.lastTick, tick);
                if (m.extra[0] != kRecSeed) continue;
                const uint32_t seed = recMoveSeed(m);
                if (!tape.openingSeed) {
                    tape.openingSeed = seed;
                } else {
                    // If two seeds share a tick, emplace keeps the first.
                    tape.reseeds.emplace(tick, seed);
                }
            }
        }
    }
    return tape;
}

}  // namespace kst
