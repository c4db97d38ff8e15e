#pragma once
// The sounds the game state started, kept so that sounds following an object
// or sweeping their pan are re-panned every dynamic tick until they end.
#include <functional>
#include <optional>
#include <vector>

#include "core/game_object.h"
#include "core/sound_sink.h"

namespace kst {

struct TrackedSound {
    SoundHandle handle = 0;
    int soundId = 0;
    double duration = 0;  // ms left
    double total = 0;     // ms in all
    int panning = 0;      // last pan sent
    int panStart = 0;
    int panEnd = 0;
    bool hasSweep = false;
    ObjectId follow = 0;
};

// The pan of an object's x: trunc((x - 160) * 100 / 160), clamped to -100..100.
int panForX(double x);

class SoundTracker {
  public:
    void add(const TrackedSound& sound) { entries_.push_back(sound); }
    // One dynamic tick of `ms`: drops ended sounds, then re-pans the others and
    // sends a pan only when it changed. `objectX` gives a live object's x.
    void tick(double ms, const std::function<std::optional<double>(ObjectId)>& objectX, SoundSink& sink);
    void clear() { entries_.clear(); }
    const std::vector<TrackedSound>& entries() const { return entries_; }

  private:
    std::vector<TrackedSound> entries_;
};

}  // namespace kst
