/*
 * Computes a radix-2 decimation-in-time FFT. The constructor builds a bit-reversal permutation and
 * the twiddle tables for each stage. run reorders the input, then combines butterflies stage by
 * stage: the length-2 and length-4 stages are written out by hand, and the longer ones run four
 * lanes at a time. forward and inverse share run; the inverse uses conjugate twiddles and then
 * scales by 1/n.
 */
#include "audio/fft.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "audio/simd.h"
#include "core/error.h"

namespace kst {

Fft::Fft(size_t size) : n_(size) {
    // The minimum of 8 means every stage from half-length 4 upward splits into whole groups of
    // four for the V4 loop.
    if (size < 8 || (size & (size - 1)) != 0) throw Error("FFT size must be a power of two of at least 8");
    size_t bits = 0;
    while ((size_t{1} << bits) < n_) ++bits;
    bitrev_.resize(n_);
    for (size_t i = 0; i < n_; ++i) {
        size_t r = 0;
        for (size_t b = 0; b < bits; ++b)
            if (i & (size_t{1} << b)) r |= size_t{1} << (bits - 1 - b);
        bitrev_[i] = r;
    }
    cos_.assign(n_, 0.0f);
    sin_.assign(n_, 0.0f);
    // The stage of half-length h uses entries h..2h-1, with angle -πk/h; for example, h = 4, k = 1
    // fills cos_[5] with cos(-π/4) ≈ 0.707.
    for (size_t half = 1; half < n_; half <<= 1) {
        for (size_t k = 0; k < half; ++k) {
            const double a = -std::numbers::pi * static_cast<double>(k) / static_cast<double>(half);
            cos_[half + k] = static_cast<float>(std::cos(a));
            sin_[half + k] = static_cast<float>(std::sin(a));
        }
    }
}

template <bool Inverse>
void Fft::run(float* re, float* im) const {
    for (size_t i = 0; i < n_; ++i) {
        const size_t j = bitrev_[i];
        // Each pair is swapped only once, when visited from its lower index.
        if (j > i) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    // Stage of length 2: twiddle 1.
    for (size_t a = 0; a < n_; a += 2) {
        const float tr = re[a + 1], ti = im[a + 1];
        re[a + 1] = re[a] - tr;
        im[a + 1] = im[a] - ti;
        re[a] += tr;
        im[a] += ti;
    }
    // Stage of length 4: twiddles 1 and -i (forward) or +i (inverse).
    for (size_t a = 0; a < n_; a += 4) {
        float tr = re[a + 2], ti = im[a + 2];
        re[a + 2] = re[a] - tr;
        im[a + 2] = im[a] - ti;
        re[a] += tr;
        im[a] += ti;
        // Multiplying by -i maps x + iy to y - ix, so tr takes im and ti takes -re; the inverse's
        // +i flips both signs.
        tr = Inverse ? -im[a + 3] : im[a + 3];
        ti = Inverse ? re[a + 3] : -re[a + 3];
        re[a + 3] = re[a + 1] - tr;
        im[a + 3] = im[a + 1] - ti;
        re[a + 1] += tr;
        im[a + 1] += ti;
    }
    using simd::V4;
    for (size_t half = 4; half < n_; half <<= 1) {
        const float* wc = &cos_[half];
        const float* ws = &sin_[half];
        for (size_t start = 0; start < n_; start += 2 * half) {
            float* ar = re + start;
            float* ai = im + start;
            float* br = ar + half;
            float* bi = ai + half;
            for (size_t k = 0; k < half; k += 4) {
                const V4 wr = simd::load(wc + k);
                // Negating the sines conjugates the twiddles for the inverse.
                const V4 wi = Inverse ? -simd::load(ws + k) : simd::load(ws + k);
                const V4 xr = simd::load(br + k), xi = simd::load(bi + k);
                const V4 tr = xr * wr - xi * wi;
                const V4 ti = xr * wi + xi * wr;
                const V4 yr = simd::load(ar + k), yi = simd::load(ai + k);
                simd::store(br + k, yr - tr);
                simd::store(bi + k, yi - ti);
                simd::store(ar + k, yr + tr);
                simd::store(ai + k, yi + ti);
            }
        }
    }
}

void Fft::forward(float* re, float* im) const {
    run<false>(re, im);
}

void Fft::inverse(float* re, float* im) const {
    run<true>(re, im);
    // The 1/n scale makes inverse(forward(x)) return x.
    const float scale = 1.0f / static_cast<float>(n_);
    for (size_t i = 0; i < n_; ++i) {
        re[i] *= scale;
        im[i] *= scale;
    }
}

}  // namespace kst
