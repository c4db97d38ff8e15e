#pragma once
// Stereo convolution reverb with non-uniform partitions: short blocks for the
// head of the response, longer ones for its tail, so the cost per second stays
// small while the latency is one short block. Both sides share one complex
// FFT (left in the real part, right in the imaginary part).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/fft.h"
#include "audio/reverb_presets.h"

namespace kst {

// The partitioned spectra of an impulse response, built once per room on the
// game thread and shared by every convolver that plays it.
class ReverbResponse {
  public:
    static constexpr size_t kFirstBlock = 128;

    // Scales the response by the energy normalisation of the platform's convolver.
    ReverbResponse(const ImpulseResponse& ir, int rate);

    struct Level {
        size_t block;               // B: input block and partition length
        size_t offset;              // first response frame this level covers
        size_t parts;               // partitions
        std::vector<uint8_t> live;  // partitions that are not all zero (the predelay is)
        bool anyLive = false;
        std::shared_ptr<const Fft> fft;  // size 2B
        // Partition spectra, bins 0..B, partition-major.
        std::vector<float> leftRe, leftIm, rightRe, rightIm;
    };
    const std::vector<Level>& levels() const { return levels_; }
    size_t length() const { return length_; }
    float scale() const { return scale_; }

  private:
    std::vector<Level> levels_;
    size_t length_;
    float scale_ = 1;
};

class Convolver {
  public:
    // Allocates all its state; process never allocates.
    explicit Convolver(std::shared_ptr<const ReverbResponse> response);

    // Adds the reverberated input into outL and outR (latency: one first block).
    void process(const float* inL, const float* inR, float* outL, float* outR, size_t n);

  private:
    struct LevelState {
        std::vector<float> fdlLRe, fdlLIm, fdlRRe, fdlRIm;  // input spectra, one slot per partition
        size_t slot = 0;
        std::vector<float> re, im;                          // FFT work, 2B
        std::vector<float> accLRe, accLIm, accRRe, accRIm;  // B + 1
    };
    void runLevel(size_t index);

    std::shared_ptr<const ReverbResponse> response_;
    std::vector<LevelState> state_;
    std::vector<float> inL_, inR_;    // input history ring
    std::vector<float> outL_, outR_;  // output ring, by absolute frame
    size_t inMask_, outMask_;
    size_t count_ = 0;  // input frames taken
};

}  // namespace kst
