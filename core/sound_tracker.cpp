#include "core/sound_tracker.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {
int clampPan(double p) {
    return static_cast<int>(std::clamp(p, -100.0, 100.0));
}
}  // namespace

int panForX(double x) {
    return clampPan(std::trunc((x - 160.0) * 100.0 / 160.0));
}

void SoundTracker::tick(double ms, const std::function<std::optional<double>(ObjectId)>& objectX,
                        SoundSink& sink) {
    for (TrackedSound& s : entries_) s.duration -= ms;
    std::erase_if(entries_, [](const TrackedSound& s) { return s.duration <= 0; });
    for (TrackedSound& s : entries_) {
        std::optional<int> pan;
        if (s.follow != 0) {
            // A sound whose object vanished keeps its last pan.
            if (auto x = objectX(s.follow)) pan = panForX(*x);
        } else if (s.hasSweep && s.total > 0) {
            // A zero-length sweep has no slope; it stays where it started.
            double elapsed = s.total - s.duration;
            pan = clampPan(s.panStart + std::trunc(elapsed * (s.panEnd - s.panStart) / s.total));
        }
        if (pan && *pan != s.panning) {
            s.panning = *pan;
            sink.setPan(s.handle, *pan);
        }
    }
}

}  // namespace kst
