#pragma once
// The sync test: every tick of a fight is run again from saved states. It keeps
// the match state before each of the last N ticks with the tick's record; after
// each live tick it goes back N ticks, runs them again from the records alone
// and compares every tick's full-state hash with the live one. A tick that
// comes out otherwise names the first field that differs.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/tick_input.h"

namespace kst {

class FightRuntime;

class SyncTest {
  public:
    SyncTest(FightRuntime& rt, int depth);

    // Before a live tick: keeps the state the tick starts from.
    void beforeTick();
    // After it: keeps its record and checks the last `depth` ticks. Returns the
    // message of the first difference ("synctest: tick=T field=F a=X b=Y"),
    // none when every tick came out alike.
    std::optional<std::string> afterTick(int64_t tick);

    // Runs after each restore; tests disturb the fight here to see it caught.
    std::function<void(FightRuntime&)> afterRestore;

  private:
    struct Step {
        int64_t tick = 0;
        std::vector<uint8_t> before;  // the state the tick started from
        TickInput input;
        std::vector<uint8_t> after;  // the state the live tick left
        uint64_t hash = 0;
    };

    std::string difference(const Step& step, const std::vector<uint8_t>& again);

    FightRuntime& rt_;
    size_t depth_;
    std::deque<Step> steps_;
    std::vector<uint8_t> scratch_;
};

}  // namespace kst
