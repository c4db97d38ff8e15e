#include "core/tick_timer.h"

#include <utility>

namespace kst {

void TickTimer::add(int ticks, std::function<void()> cb) {
    units_.push_back({std::move(cb), ticks});
}

void TickTimer::run() {
    std::vector<Unit> walking = std::move(units_);
    units_.clear();
    const unsigned generation = generation_;
    std::vector<Unit> kept;
    for (size_t i = 0; i < walking.size(); ++i) {
        Unit& u = walking[i];
        if (u.ticks <= 0) {
            u.cb();
            if (generation_ != generation) return;  // cleared by the callback
        } else {
            --u.ticks;
            kept.push_back(std::move(u));
        }
    }
    // Units added while walking go after the survivors.
    for (Unit& u : units_) kept.push_back(std::move(u));
    units_ = std::move(kept);
}

void TickTimer::clear() {
    units_.clear();
    ++generation_;
}

}  // namespace kst
