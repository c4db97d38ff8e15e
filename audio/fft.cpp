#include "audio/fft.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "core/error.h"

namespace kst {

Fft::Fft(size_t size) : n_(size) {
    if (size < 2 || (size & (size - 1)) != 0) throw Error("FFT size must be a power of two");
    size_t bits = 0;
    while ((size_t{1} << bits) < n_) ++bits;
    bitrev_.resize(n_);
    for (size_t i = 0; i < n_; ++i) {
        size_t r = 0;
        for (size_t b = 0; b < bits; ++b)
            if (i & (size_t{1} << b)) r |= size_t{1} << (bits - 1 - b);
        bitrev_[i] = r;
    }
    cos_.resize(n_ / 2);
    sin_.resize(n_ / 2);
    for (size_t k = 0; k < n_ / 2; ++k) {
        const double a = -2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n_);
        cos_[k] = static_cast<float>(std::cos(a));
        sin_[k] = static_cast<float>(std::sin(a));
    }
}

void Fft::run(float* re, float* im, bool inverse) const {
    for (size_t i = 0; i < n_; ++i) {
        const size_t j = bitrev_[i];
        if (j > i) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    const float sign = inverse ? -1.0f : 1.0f;
    for (size_t len = 2; len <= n_; len <<= 1) {
        const size_t half = len / 2;
        const size_t stride = n_ / len;
        for (size_t start = 0; start < n_; start += len) {
            for (size_t k = 0; k < half; ++k) {
                const float wr = cos_[k * stride];
                const float wi = sign * sin_[k * stride];
                const size_t a = start + k, b = a + half;
                const float tr = re[b] * wr - im[b] * wi;
                const float ti = re[b] * wi + im[b] * wr;
                re[b] = re[a] - tr;
                im[b] = im[a] - ti;
                re[a] += tr;
                im[a] += ti;
            }
        }
    }
}

void Fft::inverse(float* re, float* im) const {
    run(re, im, true);
    const float scale = 1.0f / static_cast<float>(n_);
    for (size_t i = 0; i < n_; ++i) {
        re[i] *= scale;
        im[i] *= scale;
    }
}

}  // namespace kst
