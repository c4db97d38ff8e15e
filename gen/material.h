#pragma once
// How a shape is coloured: one of the robot's three recolourable palette ramps,
// or a fixed effect range of the scene palette.
#include <array>
#include <string_view>

namespace kst::gen {

struct Material {
    int ramp = 0;        // 0, 1 or 2: which recolourable range
    double tone = 0;     // brightness bias, about -0.35 to 0.6
    double shine = 0.5;  // highlight strength 0..1
    bool glow = false;   // self-lit: never shaded, dithered or seamed
    int fxFirst = -1;    // effect range (fixed palette indices), -1 for none
    int fxCount = 0;
    bool isEffect() const { return fxFirst >= 0; }
    bool operator==(const Material&) const = default;
};

struct EffectRange {
    std::string_view name;
    int first;
    int count;
};

inline constexpr std::array<EffectRange, 10> kEffectRanges{{
    {"green", 160, 8},
    {"blue", 168, 8},
    {"red", 176, 8},
    {"purple", 184, 8},
    {"steel", 192, 8},
    {"gold", 200, 8},
    {"grey", 208, 16},
    {"cyan", 224, 8},
    {"sand", 232, 8},
    {"fire", 240, 4},
}};

inline Material mat(int ramp, double tone = 0, double shine = 0.5, bool glow = false) {
    return {ramp, tone, shine, glow, -1, 0};
}

// An effect material drawn in the named fixed range (green, blue, ... fire).
Material effectMat(std::string_view range, double tone = 0, double shine = 0.8, bool glow = false);

}  // namespace kst::gen
