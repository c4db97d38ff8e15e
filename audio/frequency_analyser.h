#pragma once
// The credits song's analyser: the mono mix (the sides' mean) cut into
// blocks of 512 frames, each windowed (Blackman), transformed, and its
// magnitudes (|X| / 512) smoothed over time as
// s = 0.72 * s + 0.28 * |X|. The audio thread pushes frames; every full
// block publishes a new set of magnitudes that the game thread reads without locks.
#include <array>
#include <cstddef>
#include <vector>

#include "audio/fft.h"
#include "audio/triple_buffer.h"

namespace kst {

class FrequencyAnalyser {
  public:
    static constexpr size_t kSize = 512;
    static constexpr size_t kBins = kSize / 2;
    static constexpr float kSmoothing = 0.72f;
    using Magnitudes = std::array<float, kBins>;

    FrequencyAnalyser();

    // Audio thread: one frame of the mono mix.
    void push(float sample) {
        block_[filled_++] = sample;
        if (filled_ == kSize) analyse();
    }

    // Game thread: the latest smoothed magnitudes, bin k at k * rate / 512 Hz.
    const Magnitudes& magnitudes() { return out_.latest(); }

  private:
    void analyse();

    Fft fft_;
    std::vector<float> window_, block_, re_, im_;
    size_t filled_ = 0;
    Magnitudes smoothed_{};
    TripleBuffer<Magnitudes> out_;
};

}  // namespace kst
