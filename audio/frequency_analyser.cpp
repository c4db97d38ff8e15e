/*
 * Builds the Blackman window once. For each full block it windows the frames, transforms them with
 * a zero imaginary part, scales the magnitudes, smooths them into smoothed_ and publishes a copy
 * through the triple buffer.
 */
#include "audio/frequency_analyser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kst {

FrequencyAnalyser::FrequencyAnalyser() : fft_(kSize), window_(kSize), block_(kSize), re_(kSize), im_(kSize) {
    for (size_t i = 0; i < kSize; ++i) {
        const double x = 2 * std::numbers::pi * static_cast<double>(i) / kSize;
        window_[i] = static_cast<float>(0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x));
    }
}

void FrequencyAnalyser::analyse() {
    // filled_ is reset first so that push starts the next block at index 0.
    filled_ = 0;
    for (size_t i = 0; i < kSize; ++i) re_[i] = block_[i] * window_[i];
    std::fill(im_.begin(), im_.end(), 0.0f);
    fft_.forward(re_.data(), im_.data());
    constexpr float kScale = 1.0f / kSize;
    // Only bins 0..255 are kept: for real input, the upper half mirrors the lower one.
    for (size_t k = 0; k < kBins; ++k) {
        const float magnitude = std::sqrt(re_[k] * re_[k] + im_[k] * im_[k]) * kScale;
        const float s = kSmoothing * smoothed_[k] + (1 - kSmoothing) * magnitude;
        smoothed_[k] = s < 1e-30f ? 0.0f : s;  // no denormals on the audio thread once the song is quiet
    }
    out_.back() = smoothed_;
    out_.publish();
}

}  // namespace kst
