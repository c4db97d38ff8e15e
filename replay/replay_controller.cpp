/*
 * Feeds one player's recorded values to the fight as controller events, one tick per poll.
 * pollValues asks the tick function for the fight's tick and plays only ticks beyond the last one
 * it polled. On the way it fires player 0's reseeds, then sends that tick's values or, for a
 * person, repeats the last value. rewind resets where the next poll starts once the fight's state
 * has been reloaded.
 */
#include "replay/replay_controller.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kst {

ReplayController::ReplayController(std::shared_ptr<const ReplayTape> tape, int player, bool exact,
                                   std::function<int64_t()> tick, std::function<void(uint32_t)> reseed)
    : Controller(exact ? ControllerType::AI : ControllerType::KEYBOARD),
      tape_(std::move(tape)),
      player_(player),
      exact_(exact),
      tick_(std::move(tick)),
      reseed_(std::move(reseed)) {}

void ReplayController::send(ActionBits value, ControllerEvents& events) {
    // The values were recorded as the fighter got them: they pass unfiltered.
    current |= value;
    events.push_back({ControllerEvent::Type::ACTION, value, type});
}

void ReplayController::rewind(int64_t tick) {
    polledTick_ = tick;
    lastValue_ = action::NEUTRAL;
    const auto& mine = tape_->inputs[static_cast<size_t>(player_)];
    // upper_bound finds the first record after `tick`, and the one before it holds the value last
    // in force. With records at 10 and 40, a rewind to 25 restores the value from tick 10. At tick
    // 0, or with no earlier record, the value stays neutral.
    auto after = mine.upper_bound(static_cast<uint32_t>(std::max<int64_t>(tick, 0)));
    if (tick > 0 && after != mine.begin()) lastValue_ = std::prev(after)->second.back();
}

void ReplayController::pollValues(ControllerEvents& events) {
    const int64_t tick = tick_();
    // A tick is played once, however often it is polled (a paused fight).
    if (tick <= polledTick_) return;
    // Keeping the previous tick lets every reseed in between fire in order, even when several
    // ticks pass between polls.
    const int64_t from = polledTick_;
    polledTick_ = tick;
    if (tick > static_cast<int64_t>(tape_->lastTick)) {
        if (onEnd_) {
            onEnd_();
        } else {
            close(events);
        }
        return;
    }
    const auto t = static_cast<uint32_t>(tick);
    // Only player 0 reseeds, so each reseed fires once, although both controllers read the same
    // tape.
    if (player_ == 0 && reseed_) {
        for (auto it = tape_->reseeds.upper_bound(static_cast<uint32_t>(from));
             it != tape_->reseeds.end() && it->first <= t; ++it) {
            reseed_(it->second);
        }
    }
    const auto& mine = tape_->inputs[static_cast<size_t>(player_)];
    auto found = mine.find(t);
    if (found == mine.end()) {
        if (!exact_) send(lastValue_, events);
        return;
    }
    for (ActionBits value : found->second) send(value, events);
    // The last of a tick's values is the one a person's later ticks repeat.
    lastValue_ = found->second.back();
}

}  // namespace kst
