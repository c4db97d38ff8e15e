#pragma once
// RIFF WAVE files for people who make music and sound mods.
#include <cstdint>
#include <span>
#include <vector>

namespace kst {

// 16-bit stereo PCM; samples are clamped to -1..1.
std::vector<uint8_t> writeWavStereo16(std::span<const float> left, std::span<const float> right, int rate);

// 8-bit unsigned mono PCM, bytes as they are (silence at 128).
std::vector<uint8_t> writeWavMono8(std::span<const uint8_t> samples, int rate);

}  // namespace kst
