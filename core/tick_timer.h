#pragma once
// Callbacks a scene schedules a number of unpaused dynamic ticks ahead.
#include <functional>
#include <vector>

namespace kst {

class TickTimer {
  public:
    void add(int ticks, std::function<void()> cb);
    // One unpaused dynamic tick: units at 0 or less run and go, the others count
    // down. Units added by a callback wait for the next run.
    void run();
    void clear();
    size_t size() const { return units_.size(); }

  private:
    struct Unit {
        std::function<void()> cb;
        int ticks;
    };
    std::vector<Unit> units_;
    unsigned generation_ = 0;  // bumped by clear() so a running walk stops
};

}  // namespace kst
