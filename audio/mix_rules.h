#pragma once
// Pure rules of the effects mix: pan law, soft clip and the impact thump.
#include <algorithm>
#include <cmath>

namespace kst {

struct PanGains {
    float left = 1;
    float right = 1;
};

// Effects and thumps: pan -100 (left) ... 100 (right) attenuates the far side only.
inline PanGains effectPanGains(double pan) {
    PanGains g;
    if (pan > 0) g.left = static_cast<float>((100 - pan) / 100);
    if (pan < 0) g.right = static_cast<float>((100 + pan) / 100);
    return g;
}

// Linear up to 0.8, then a tanh knee that never reaches 1.
inline float softClip(float x) {
    constexpr float kKnee = 0.8f;
    constexpr float kRoom = 1.0f - kKnee;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float y = kKnee + kRoom * std::tanh((a - kKnee) / kRoom);
    return x < 0 ? -y : y;
}

struct ThumpShape {
    double amp = 0;
    double f0 = 0;
    double f1 = 0;
    double dur = 0;
    double pan = 0;
};

// The thump of an impact of the given strength and weight (0-1).
inline ThumpShape thumpShape(double strength, double weight, double pan) {
    const double w = std::clamp(weight, 0.0, 1.0);
    ThumpShape t;
    t.amp = std::min(1.0, strength) * 0.7;
    t.f0 = 110 - 30 * w;
    t.f1 = 44 - 10 * w;
    t.dur = 0.2 + 0.4 * w;
    t.pan = std::clamp(pan, -100.0, 100.0);
    return t;
}

}  // namespace kst
