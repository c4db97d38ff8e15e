/*
 * Convolves a stereo signal with a stereo impulse response by uniformly partitioned FFT
 * convolution at several block sizes. ReverbResponse splits the response into levels, each cut
 * into parts that are pre-transformed once. Convolver keeps an input ring, an output ring and, per
 * level, a frequency-domain delay line of past input spectra. process writes each input frame into
 * the ring and, whenever a level's block fills, runLevel multiplies that level's spectra and adds
 * the result into the output ring, which process reads back ReverbResponse::kFirstBlock frames
 * later. Left and right always share one complex FFT: left as the real part, right as the
 * imaginary part.
 */
#include "audio/convolver.h"

#include "audio/simd.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {

// Levels: (block, end of the response they cover); the last one takes the rest.
constexpr size_t kLevels[][2] = {{128, 1024}, {1024, 8192}, {8192, 0}};

// Smallest power of two not below v; v of 0 or 1 gives 1.
size_t nextPow2(size_t v) {
    size_t p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Splits the spectrum Z of (a + i b), for real a and b, into A and B at bin k.
inline void split(const float* re, const float* im, size_t n, size_t k, float& aRe, float& aIm, float& bRe,
                  float& bIm) {
    // A[k] = (Z[k] + conj Z[n-k]) / 2 and B[k] = (Z[k] - conj Z[n-k]) / 2i; the mask maps k = 0
    // onto itself.
    const size_t m = (n - k) & (n - 1);
    const float zr = re[k], zi = im[k], cr = re[m], ci = im[m];
    aRe = 0.5f * (zr + cr);
    aIm = 0.5f * (zi - ci);
    bRe = 0.5f * (zi + ci);
    bIm = 0.5f * (cr - zr);
}

}  // namespace

ReverbResponse::ReverbResponse(const ImpulseResponse& ir, int rate) : length_(ir.left.size()) {
    // Energy normalisation as the platform convolver does it (calibrated at 44.1 kHz).
    double sum = 0;
    for (size_t i = 0; i < length_; ++i)
        sum += double(ir.left[i]) * ir.left[i] + double(ir.right[i]) * ir.right[i];
    double power = length_ ? std::sqrt(sum / (2.0 * static_cast<double>(length_))) : 0;
    // The floor keeps an empty or silent response from dividing by zero; an empty one gets scale
    // 10 * 44100 / rate.
    power = std::max(power, 0.000125);
    // Example: power 0.01 at 48 kHz gives 100 * 0.00125 * 0.91875, about 0.115.
    scale_ = static_cast<float>(1 / power * 0.00125 * 44100.0 / rate);
    const float scale = scale_;

    for (const auto& def : kLevels) {
        const size_t B = def[0];
        // Each level starts where the previous one's whole parts end, so a level can begin past
        // its nominal start when the previous one was rounded up.
        const size_t start =
            levels_.empty() ? 0 : levels_.back().offset + levels_.back().parts * levels_.back().block;
        if (start >= length_) break;
        const size_t end = def[1] == 0 ? length_ : std::min(def[1], length_);
        Level lv;
        lv.block = B;
        lv.offset = start;
        // Example: a 5000-frame response gives level 0 eight parts over 0..1023, then level 1 four
        // parts from 1024 to 5119, and stops there.
        lv.parts = (end - start + B - 1) / B;
        lv.fft = std::make_shared<const Fft>(2 * B);
        const size_t bins = B + 1;
        lv.leftRe.assign(lv.parts * bins, 0);
        lv.leftIm.assign(lv.parts * bins, 0);
        lv.rightRe.assign(lv.parts * bins, 0);
        lv.rightIm.assign(lv.parts * bins, 0);
        // Each part is zero-padded to 2B frames, as overlap-save needs.
        std::vector<float> re(2 * B), im(2 * B);
        lv.live.assign(lv.parts, 0);
        for (size_t p = 0; p < lv.parts; ++p) {
            std::fill(re.begin(), re.end(), 0.0f);
            std::fill(im.begin(), im.end(), 0.0f);
            for (size_t k = 0; k < B; ++k) {
                const size_t at = start + p * B + k;
                if (at >= end) break;
                re[k] = ir.left[at] * scale;
                im[k] = ir.right[at] * scale;
                // Parts that are entirely zero are flagged dead so runLevel skips their multiply.
                if (re[k] != 0 || im[k] != 0) lv.live[p] = 1;
            }
            lv.anyLive = lv.anyLive || lv.live[p];
            lv.fft->forward(re.data(), im.data());
            for (size_t k = 0; k < bins; ++k)
                split(re.data(), im.data(), 2 * B, k, lv.leftRe[p * bins + k], lv.leftIm[p * bins + k],
                      lv.rightRe[p * bins + k], lv.rightIm[p * bins + k]);
        }
        levels_.push_back(std::move(lv));
        // Stops once the response is covered, so short responses build fewer levels.
        if (def[1] == 0 || end == length_) break;
    }
}

Convolver::Convolver(std::shared_ptr<const ReverbResponse> response) : response_(std::move(response)) {
    size_t maxBlock = ReverbResponse::kFirstBlock, maxReach = 0;
    for (const auto& lv : response_->levels()) {
        maxBlock = std::max(maxBlock, lv.block);
        maxReach = std::max(maxReach, lv.offset + lv.block);
        LevelState s;
        const size_t bins = lv.block + 1;
        for (auto* v : {&s.fdlLRe, &s.fdlLIm, &s.fdlRRe, &s.fdlRIm}) v->assign(lv.parts * bins, 0);
        for (auto* v : {&s.re, &s.im}) v->assign(2 * lv.block, 0);
        for (auto* v : {&s.accLRe, &s.accLIm, &s.accRRe, &s.accRIm}) v->assign(bins, 0);
        state_.push_back(std::move(s));
    }
    // The input ring must hold the 2B frames of the largest block; the output ring must reach the
    // furthest level's offset plus a block past the current frame.
    const size_t inSize = nextPow2(2 * maxBlock);
    const size_t outSize = nextPow2(2 * (maxReach + maxBlock));
    inL_.assign(inSize, 0);
    inR_.assign(inSize, 0);
    outL_.assign(outSize, 0);
    outR_.assign(outSize, 0);
    inMask_ = inSize - 1;
    outMask_ = outSize - 1;
}

void Convolver::runLevel(size_t index) {
    const auto& lv = response_->levels()[index];
    if (!lv.anyLive) return;  // a level inside the predelay adds nothing
    LevelState& s = state_[index];
    const size_t B = lv.block, N = 2 * B, bins = B + 1;
    // The last 2B input frames (zeros before the start: the ring wraps modulo
    // its power-of-two size), both sides in one complex signal.
    const size_t from = count_ - N;
    // Before 2B frames have arrived the start index wraps around, and the ring reads back the
    // zeros it was filled with.
    for (size_t k = 0; k < N; ++k) {
        s.re[k] = inL_[(from + k) & inMask_];
        s.im[k] = inR_[(from + k) & inMask_];
    }
    lv.fft->forward(s.re.data(), s.im.data());
    float* xLRe = &s.fdlLRe[s.slot * bins];
    float* xLIm = &s.fdlLIm[s.slot * bins];
    float* xRRe = &s.fdlRRe[s.slot * bins];
    float* xRIm = &s.fdlRIm[s.slot * bins];
    for (size_t k = 0; k < bins; ++k)
        split(s.re.data(), s.im.data(), N, k, xLRe[k], xLIm[k], xRRe[k], xRIm[k]);

    std::fill(s.accLRe.begin(), s.accLRe.end(), 0.0f);
    std::fill(s.accLIm.begin(), s.accLIm.end(), 0.0f);
    std::fill(s.accRRe.begin(), s.accRRe.end(), 0.0f);
    std::fill(s.accRIm.begin(), s.accRIm.end(), 0.0f);
    for (size_t p = 0; p < lv.parts; ++p) {
        if (!lv.live[p]) continue;
        // The slot just written holds the newest input, so part p pairs with the spectrum written
        // p runs earlier.
        const size_t slot = (s.slot + lv.parts - p) % lv.parts;  // input p blocks ago
        const float* aLr = &s.fdlLRe[slot * bins];
        const float* aLi = &s.fdlLIm[slot * bins];
        const float* aRr = &s.fdlRRe[slot * bins];
        const float* aRi = &s.fdlRIm[slot * bins];
        const float* hLr = &lv.leftRe[p * bins];
        const float* hLi = &lv.leftIm[p * bins];
        const float* hRr = &lv.rightRe[p * bins];
        const float* hRi = &lv.rightIm[p * bins];
        float* yLr = s.accLRe.data();
        float* yLi = s.accLIm.data();
        float* yRr = s.accRRe.data();
        float* yRi = s.accRIm.data();
        using simd::V4;
        // Handles bins 0..B-1 four at a time; bin B, the Nyquist bin, is done by hand after the
        // loop.
        for (size_t k = 0; k < B; k += 4) {  // B is a power of two of at least 128
            const V4 xr = simd::load(aLr + k), xi = simd::load(aLi + k);
            const V4 hr = simd::load(hLr + k), hi = simd::load(hLi + k);
            simd::store(yLr + k, simd::load(yLr + k) + (xr * hr - xi * hi));
            simd::store(yLi + k, simd::load(yLi + k) + (xr * hi + xi * hr));
            const V4 zr = simd::load(aRr + k), zi = simd::load(aRi + k);
            const V4 gr = simd::load(hRr + k), gi = simd::load(hRi + k);
            simd::store(yRr + k, simd::load(yRr + k) + (zr * gr - zi * gi));
            simd::store(yRi + k, simd::load(yRi + k) + (zr * gi + zi * gr));
        }
        yLr[B] += aLr[B] * hLr[B] - aLi[B] * hLi[B];
        yLi[B] += aLr[B] * hLi[B] + aLi[B] * hLr[B];
        yRr[B] += aRr[B] * hRr[B] - aRi[B] * hRi[B];
        yRi[B] += aRr[B] * hRi[B] + aRi[B] * hRr[B];
    }
    // The next run overwrites the oldest spectrum, which no part needs any longer.
    s.slot = (s.slot + 1) % lv.parts;

    // Recombine: W = YL + i YR, with the upper half from the conjugate symmetry.
    for (size_t k = 0; k < bins; ++k) {
        // Builds the transform of left + i*right from the two half spectra: W[k] = (p - t) + i(q +
        // r) and W[N-k] = (p + t) + i(r - q).
        const float p = s.accLRe[k], q = s.accLIm[k], r = s.accRRe[k], t = s.accRIm[k];
        s.re[k] = p - t;
        s.im[k] = q + r;
        if (k > 0 && k < B) {
            s.re[N - k] = p + t;
            s.im[N - k] = r - q;
        }
    }
    lv.fft->inverse(s.re.data(), s.im.data());
    // Overlap-save: the second half is valid, for output frames count - B + offset onward.
    const size_t at = count_ - B + lv.offset;
    // Only the last B frames of the inverse are free of circular wrap; they are added because
    // several levels add into the same frames.
    for (size_t k = 0; k < B; ++k) {
        outL_[(at + k) & outMask_] += s.re[B + k];
        outR_[(at + k) & outMask_] += s.im[B + k];
    }
}

void Convolver::process(const float* inL, const float* inR, float* outL, float* outR, size_t n) {
    constexpr size_t B0 = ReverbResponse::kFirstBlock;
    const auto& levels = response_->levels();
    for (size_t i = 0; i < n; ++i) {
        // Output lags input by kFirstBlock frames, the time the first level needs to fill one
        // block.
        if (count_ >= B0) {
            const size_t t = (count_ - B0) & outMask_;
            outL[i] += outL_[t];
            outR[i] += outR_[t];
            // The slot is cleared after reading so the ring can reuse it once it wraps.
            outL_[t] = 0;
            outR_[t] = 0;
        }
        inL_[count_ & inMask_] = inL[i];
        inR_[count_ & inMask_] = inR[i];
        ++count_;
        // Level blocks are powers of two no smaller than kFirstBlock, so a level can only be due
        // on a kFirstBlock boundary.
        if (count_ % B0 != 0) continue;
        for (size_t l = 0; l < levels.size(); ++l) {
            if (count_ % levels[l].block == 0) runLevel(l);
        }
    }
}

}  // namespace kst
