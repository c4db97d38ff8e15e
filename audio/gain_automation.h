#pragma once
// A gain that follows scheduled changes frame by frame on the audio thread:
// exponential approaches to a target (time constant) and linear ramps. A
// fixed number of pending changes; scheduling never allocates.
#include <array>
#include <cmath>
#include <cstdint>

namespace kst {

class GainAutomation {
  public:
    explicit GainAutomation(float value = 1) : value_(value) {}

    // From frame `at`, approach target with time constant tauFrames (0 jumps there).
    bool approach(uint64_t at, float target, double tauFrames) {
        Event e;
        e.at = at;
        e.linear = false;
        e.target = target;
        e.coef = tauFrames <= 0 ? 1.0 : 1.0 - std::exp(-1.0 / tauFrames);
        return insert(e);
    }

    // A straight line from the value at `at` to target at `end`.
    bool ramp(uint64_t at, uint64_t end, float target) {
        Event e;
        e.at = at;
        e.end = end > at ? end : at + 1;
        e.linear = true;
        e.target = target;
        return insert(e);
    }

    // Drops every change that has not started yet.
    void cancelPending() { count_ = 0; }
    void set(float value) {
        count_ = 0;
        active_ = false;
        value_ = value;
    }

    // The value at this frame; frames must be asked in order.
    float next(uint64_t frame) {
        while (count_ > 0 && events_[0].at <= frame) {
            current_ = events_[0];
            for (int i = 1; i < count_; ++i) events_[i - 1] = events_[i];
            --count_;
            active_ = true;
            rampFrom_ = value_;
        }
        if (!active_) return value_;
        if (current_.linear) {
            if (frame >= current_.end) {
                value_ = current_.target;
                active_ = false;
            } else {
                const double t = static_cast<double>(frame - current_.at) /
                                 static_cast<double>(current_.end - current_.at);
                value_ = static_cast<float>(rampFrom_ + (current_.target - rampFrom_) * t);
            }
        } else {
            value_ += static_cast<float>((current_.target - value_) * current_.coef);
        }
        return value_;
    }

    float value() const { return value_; }
    // True while nothing moves and nothing is scheduled.
    bool settled() const { return count_ == 0 && (!active_ || value_ == current_.target); }

  private:
    struct Event {
        uint64_t at = 0;
        uint64_t end = 0;
        bool linear = false;
        float target = 0;
        double coef = 1;
    };
    bool insert(const Event& e) {
        if (count_ == static_cast<int>(events_.size())) return false;
        int i = count_;
        while (i > 0 && events_[i - 1].at > e.at) {
            events_[i] = events_[i - 1];
            --i;
        }
        events_[i] = e;
        ++count_;
        return true;
    }

    std::array<Event, 8> events_{};
    int count_ = 0;
    Event current_{};
    bool active_ = false;
    float value_;
    float rampFrom_ = 0;
};

}  // namespace kst
