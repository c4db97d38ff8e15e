#pragma once
// Events a scene schedules a number of unpaused dynamic ticks ahead. A unit is
// data (an event number and its countdown), so a saved match keeps the timer.
#include <functional>
#include <vector>

namespace kst {

class TickTimer {
  public:
    struct Unit {
        int event = 0;
        int ticks = 0;
        bool operator==(const Unit&) const = default;
    };

    void add(int ticks, int event);
    // One unpaused dynamic tick: units at 0 or less fire and go, the others
    // count down. Units added while firing wait for the next run.
    void run(const std::function<void(int event)>& fire);
    void clear();
    size_t size() const { return units_.size(); }

    std::vector<Unit>& units() { return units_; }

  private:
    std::vector<Unit> units_;
    unsigned generation_ = 0;  // bumped by clear() so a running walk stops
};

}  // namespace kst
