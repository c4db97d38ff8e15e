/*
 * Fires the scheduled units after moving the list out first, so handlers may add units or clear
 * the timer while the walk goes on.
 */
#include "core/tick_timer.h"

#include <utility>

namespace kst {

void TickTimer::add(int ticks, int event) {
    units_.push_back({event, ticks});
}

void TickTimer::run(const std::function<void(int event)>& fire) {
    std::vector<Unit> walking = std::move(units_);
    units_.clear();
    const unsigned generation = generation_;
    std::vector<Unit> kept;
    for (const Unit& u : walking) {
        if (u.ticks <= 0) {
            fire(u.event);
            // A clear from inside fire bumps the generation, so the walk stops at once and drops
            // the rest of this run's units.
            if (generation_ != generation) return;  // cleared by the event
        } else {
            kept.push_back({u.event, u.ticks - 1});
        }
    }
    // Units added while walking go after the survivors.
    for (const Unit& u : units_) kept.push_back(u);
    units_ = std::move(kept);
}

void TickTimer::clear() {
    units_.clear();
    ++generation_;
}

}  // namespace kst
