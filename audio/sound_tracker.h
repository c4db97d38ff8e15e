#pragma once
// The game state's list of sounds it started, so that a sound following an
// object or sweeping its pan has its pan updated every dynamic tick until its
// length has run out.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "audio/sound_params.h"

namespace kst {

struct SoundTrackerEntry {
    SoundHandle handle = 0;
    int soundId = 0;
    double duration = 0;  // ms left
    double total = 0;     // ms
    int panning = 0;      // last pan sent
    int panStart = 0;
    int panEnd = 0;
    bool hasSweep = false;
    uint32_t follow = 0;  // object id, 0 for none
};

class SoundTracker {
  public:
    // x position of a live scene object, nothing once it is gone.
    using ObjectX = std::function<std::optional<double>(uint32_t objectId)>;
    using SetPan = std::function<void(SoundHandle, int pan)>;

    void add(SoundHandle handle, int soundId, const SoundParams& params, double durationMs);
    // One dynamic tick of `ms` milliseconds.
    void tick(double ms, const ObjectX& objectX, const SetPan& setPan);
    void clear() { entries_.clear(); }
    const std::vector<SoundTrackerEntry>& entries() const { return entries_; }

  private:
    std::vector<SoundTrackerEntry> entries_;
};

}  // namespace kst
