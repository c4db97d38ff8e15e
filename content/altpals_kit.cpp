#include "content/altpals_kit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/paint.h"

namespace kst::kit {

namespace {

// The colour at the middle of each ramp, and how far its top goes toward white.
struct RampSpec {
    Color base;
    double sheen;
};

constexpr std::array<RampSpec, 16> kRamps{{
    {rgb(150, 156, 170), 0.75},  // steel
    {rgb(196, 24, 32), 0.55},    // crimson
    {rgb(236, 110, 20), 0.55},   // orange
    {rgb(232, 192, 32), 0.6},    // gold
    {rgb(104, 124, 44), 0.5},    // olive
    {rgb(28, 164, 72), 0.55},    // emerald
    {rgb(20, 150, 150), 0.55},   // teal
    {rgb(60, 170, 236), 0.6},    // sky
    {rgb(36, 72, 212), 0.55},    // royal blue
    {rgb(60, 40, 140), 0.5},     // indigo
    {rgb(140, 48, 196), 0.55},   // violet
    {rgb(224, 64, 160), 0.55},   // magenta
    {rgb(132, 84, 44), 0.5},     // bronze
    {rgb(84, 94, 116), 0.6},     // gunmetal
    {rgb(196, 100, 60), 0.55},   // copper
    {rgb(224, 218, 200), 0.85},  // ivory
}};

// Lights the variants are seen under: a tint and a brightness.
struct Light {
    Color tint;
    double amount;
    double brightness;
};

constexpr std::array<Light, 10> kLights{{
    {rgb(255, 150, 80), 0.25, 1.0},    // dusk
    {rgb(60, 80, 160), 0.35, 0.7},     // night
    {rgb(255, 240, 200), 0.1, 1.1},    // noon
    {rgb(120, 255, 140), 0.2, 0.9},    // toxic
    {rgb(255, 60, 40), 0.3, 0.9},      // alarm
    {rgb(120, 200, 255), 0.3, 1.0},    // ice
    {rgb(128, 128, 128), 0.6, 1.0},    // faded
    {rgb(200, 120, 255), 0.3, 0.9},    // neon
    {rgb(255, 210, 120), 0.35, 0.95},  // sepia
    {rgb(0, 0, 0), 0.0, 0.55},         // shadow
}};

uint8_t clamp8(double v) {
    return static_cast<uint8_t>(std::clamp(std::floor(v + 0.5), 0.0, 255.0));
}

Color rampColor(const RampSpec& r, int j) {
    // Dark to the base colour over the first eleven steps, then toward white.
    if (j <= 10) {
        double t = j / 10.0;
        return mix(scale(r.base, 0.06), r.base, t * std::sqrt(t));
    }
    return mix(r.base, rgb(255, 255, 255), r.sheen * (j - 10) / 5.0);
}

}  // namespace

AltPals robotColorPalettes() {
    AltPals pals;
    for (int c = 0; c < 16; ++c)
        for (int j = 0; j < 16; ++j) {
            Color v = rampColor(kRamps[c], j);
            pals[0].set(16 * c + j, clamp8(v.r), clamp8(v.g), clamp8(v.b));
        }
    for (size_t k = 0; k < kLights.size(); ++k) {
        const Light& l = kLights[k];
        for (int i = 0; i < 256; ++i) {
            Rgb o = pals[0].get(i);
            Color v = scale(mix(rgb(o.r, o.g, o.b), l.tint, l.amount), l.brightness);
            pals[k + 1].set(i, clamp8(v.r), clamp8(v.g), clamp8(v.b));
        }
    }
    // The file holds 6-bit values: keep in memory what a reader gets back.
    for (Palette& p : pals)
        for (auto& b : p.data) b = expand6(shrink8(b));
    return pals;
}

}  // namespace kst::kit
