#pragma once
// What the fight tells whoever takes it down to be watched again: the inputs
// as the fighters receive them and the hidden stage's state.
#include <cstdint>

#include "core/tick_input.h"
#include "fight/fight_result.h"

namespace kst {

class FightRecorder {
  public:
    // Recordings shorter than this are not kept.
    static constexpr int64_t kMinTicks = 60;

    virtual ~FightRecorder() = default;
    // The fight's random generator as the arena opened, before its first draw:
    // a replay seeds it so, and the opening draws come out the same.
    virtual void openingSeed(uint32_t seed) = 0;
    // The hidden stage (0 none, 1 or 2) and its flags (bit 0 wayDown, bit 1
    // solidFloor, bit 2 noGlobes), once at the start of a fight in the arena
    // that has the stages.
    virtual void stageState(int stage, int flags) = 0;
    // A fight tick's input record, once both players' parts are in (or the
    // first one that closed).
    virtual void input(int64_t tick, const TickInput& in) = 0;
    // Keeps the recording of a fight that lasted `outcome.ticks`; its winner
    // is -1 when the fight was left before its end.
    virtual void save(const FightOutcome& outcome) = 0;
};

}  // namespace kst
