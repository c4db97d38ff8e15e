#include "modes/sync_test.h"

#include "core/state_io.h"
#include "fight/fight_runtime.h"
#include "fight/match_state.h"

namespace kst {

SyncTest::SyncTest(FightRuntime& rt, int depth)
    : rt_(rt), depth_(static_cast<size_t>(depth < 1 ? 1 : depth)) {}

void SyncTest::beforeTick() {
    // Saved afresh rather than taken from the last tick's end: the static
    // ticks between two dynamic ones must leave the match alone too.
    Step step;
    rt_.saveState(step.before);
    steps_.push_back(std::move(step));
}

std::optional<std::string> SyncTest::afterTick(int64_t tick) {
    Step& live = steps_.back();
    live.tick = tick;
    live.input = rt_.gs.lastTickInput();
    rt_.saveState(live.after);
    live.hash = matchStateHash(live.after);
    while (steps_.size() > depth_) steps_.pop_front();
    if (steps_.size() < depth_) return std::nullopt;

    rt_.loadState(steps_.front().before);
    if (afterRestore) afterRestore(rt_);
    for (const Step& s : steps_) {
        rt_.gs.dynamicTick(s.input);
        rt_.saveState(scratch_);
        if (matchStateHash(scratch_) != s.hash) {
            std::string why = difference(s, scratch_);
            // Leave the fight as the live ticks left it.
            rt_.loadState(steps_.back().after);
            return why;
        }
    }
    return std::nullopt;
}

std::string SyncTest::difference(const Step& step, const std::vector<uint8_t>& again) {
    std::vector<uint8_t> named;
    std::vector<StateField> layout;
    saveMatchState(rt_, named, &layout);
    const StateField* f = firstDifference(layout, step.after, again);
    std::string out = "synctest: tick=" + std::to_string(step.tick);
    if (!f) return out + " field=? a=? b=?";
    return out + " field=" + f->path + " a=" + stateFieldValue(*f, step.after) +
           " b=" + stateFieldValue(*f, again);
}

}  // namespace kst
