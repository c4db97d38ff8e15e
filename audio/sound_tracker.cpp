/*
 * Tracks each started sound's remaining time and, on every tick, drops the finished ones and
 * recomputes the pan of the rest. A sound with a followed object takes its pan from that object's
 * x position. A non-following sound with a sweep moves linearly from its start pan to its end pan
 * over its length. The setPan callback fires only when the clamped pan differs from the last one
 * sent.
 */
#include "audio/sound_tracker.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_tags.h"

namespace kst {

void SoundTracker::add(SoundHandle handle, int soundId, const SoundParams& p, double durationMs) {
    SoundTrackerEntry e;
    e.handle = handle;
    e.soundId = soundId;
    e.duration = durationMs;
    e.total = durationMs;
    e.panning = p.panning;
    e.panStart = p.panning;
    e.panEnd = p.panningEnd;
    e.hasSweep = p.hasPanningSweep;
    e.follow = p.followObjectId;
    entries_.push_back(e);
}

void SoundTracker::tick(double ms, const ObjectX& objectX, const SetPan& setPan) {
    for (auto& e : entries_) e.duration -= ms;
    // Finished sounds are removed before the pan pass, so a sound never gets a pan update on the
    // tick its time runs out.
    std::erase_if(entries_, [](const SoundTrackerEntry& e) { return e.duration <= 0; });
    for (auto& e : entries_) {
        std::optional<int> pan;
        const std::optional<double> x = e.follow != 0 && objectX ? objectX(e.follow) : std::nullopt;
        if (x) {
            pan = panForX(*x);
        } else if (e.follow == 0 && e.hasSweep && e.total > 0) {
            const double elapsed = e.total - e.duration;
            // Linear sweep by elapsed share: panStart -100, panEnd 100, total 1000, 250 ms elapsed
            // gives -100 + trunc(250 * 200 / 1000) = -50.
            pan = e.panStart + static_cast<int>(std::trunc(elapsed * (e.panEnd - e.panStart) / e.total));
        }
        if (!pan) continue;  // a vanished object's sound keeps its last pan
        const int clamped = std::clamp(*pan, -100, 100);
        if (clamped != e.panning) {
            e.panning = clamped;
            if (setPan) setPan(e.handle, clamped);
        }
    }
}

}  // namespace kst
