#pragma once
// In-place radix-2 complex FFT on split real and imaginary arrays, for the
// reverb's block convolution. Tables are built once per size; transforms
// never allocate.
#include <cstddef>
#include <vector>

namespace kst {

class Fft {
  public:
    explicit Fft(size_t size);  // a power of two, at least 8
    size_t size() const { return n_; }
    void forward(float* re, float* im) const;
    // Inverse transform, scaled by 1 / size.
    void inverse(float* re, float* im) const;

  private:
    template <bool Inverse>
    void run(float* re, float* im) const;
    size_t n_;
    std::vector<size_t> bitrev_;
    // Twiddles of each stage back to back: the stage of half-length h starts at h.
    std::vector<float> cos_, sin_;
};

}  // namespace kst
