#pragma once
// Rooms of the arenas and their procedural impulse responses.
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace kst {

struct EarlyReflection {
    double ms;
    double gain;
};

struct ReverbPreset {
    double decay;     // seconds
    double predelay;  // seconds
    double damping;   // Hz
    double wet;
    std::array<EarlyReflection, 4> early;
    int earlyCount;
};

inline constexpr std::array<ReverbPreset, 9> kReverbPresets = {{
    {1.9, 0.025, 6500, 0.22, {{{23, 0.5}, {41, 0.35}, {67, 0.25}}}, 3},
    {0.85, 0.006, 9000, 0.26, {{{7, 0.6}, {13, 0.45}, {19, 0.35}, {29, 0.25}}}, 4},
    {2.6, 0.04, 3500, 0.26, {{{38, 0.45}, {71, 0.3}, {110, 0.2}}}, 3},
    {1.4, 0.015, 4500, 0.22, {{{15, 0.5}, {31, 0.35}, {52, 0.2}}}, 3},
    {0.45, 0.09, 3000, 0.12, {{{90, 0.35}, {180, 0.12}}}, 2},
    {2.2, 0.03, 7500, 0.24, {{{29, 0.5}, {53, 0.35}, {89, 0.2}}}, 3},
    {3.1, 0.035, 8500, 0.3, {{{21, 0.45}, {47, 0.35}, {83, 0.25}, {127, 0.15}}}, 4},
    {0.5, 0.06, 2600, 0.1, {{{70, 0.25}, {150, 0.1}}}, 2},
    {1.7, 0.02, 2200, 0.3, {{{17, 0.5}, {34, 0.4}, {61, 0.3}}}, 3},
}};

inline const ReverbPreset* reverbPreset(int room) {
    return room >= 0 && room < static_cast<int>(kReverbPresets.size())
               ? &kReverbPresets[static_cast<size_t>(room)]
               : nullptr;
}

struct ImpulseResponse {
    std::vector<float> left;
    std::vector<float> right;
};

// Filtered, decaying noise from a fixed seed per room and side, plus the
// early reflections. Nothing for a room without a preset.
std::optional<ImpulseResponse> makeImpulseResponse(int room, int rate);

}  // namespace kst
