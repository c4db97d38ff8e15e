/*
 * Renders layered sound effects into a buffer of doubles. render passes each Layer to renderLayer,
 * which adds its samples into one shared output vector and grows it to reach the layer's end, so
 * layers that overlap are summed. All layers draw from one Noise generator in turn, so changing
 * the order of the layers changes the noise each one gets. After mixing, render scales the buffer
 * to the requested peak and fades out its tail, and toUnsigned8 or toSigned8 then rounds it to
 * 8-bit PCM.
 */
#include "content/synth.h"

#include <algorithm>
#include <array>

#include "core/fdlibm.h"

namespace kst::kit::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// One-pole low-pass coefficient for a cutoff (a cheap stand-in for 1 - e^-w).
double onePole(double cutoff, int rate) {
    // The cutoff is capped at 0.45 of the rate, and w/(1+w) stays below 1. For example, a 1000 Hz
    // cutoff at 22050 Hz gives w ≈ 0.285 and a coefficient of ≈ 0.222.
    double w = kTwoPi * std::min(cutoff, rate * 0.45) / rate;
    return w / (1 + w);
}

// A resonant band-pass (state-variable filter), for vowel formants.
class BandPass {
  public:
    BandPass(double centre, int rate)
        : f_(2 * fdlibm::sin(3.141592653589793 * std::min(centre, rate * 0.2) / rate)) {}
    // The order matters: low uses the previous band, high uses the new low, and band is then
    // updated from high. Only the band-pass output is returned.
    double step(double x) {
        low_ += f_ * band_;
        double high = x - low_ - kDamping * band_;
        band_ += f_ * high;
        return band_;
    }

  private:
    // Sets how much each step damps the band, and so how sharp the resonant peak is.
    static constexpr double kDamping = 0.18;
    double f_;
    double low_ = 0, band_ = 0;
};

// Each entry pairs a multiple of the current pitch with the level of that partial, matched by
// index with kMetalLevels.
constexpr std::array<double, 5> kMetalRatios{1.0, 2.32, 4.25, 6.63, 9.38};
constexpr std::array<double, 5> kMetalLevels{1.0, 0.7, 0.5, 0.35, 0.25};

void renderLayer(const Layer& l, int rate, Noise& noise, std::vector<double>& out) {
    // Converts milliseconds to samples, truncating: 50 ms at 22050 Hz gives 1102. n is at least 1,
    // so a zero-length layer still writes one sample and nothing later divides by zero. attack is
    // capped at n.
    const size_t start = static_cast<size_t>(l.startMs) * rate / 1000;
    const size_t n = std::max<size_t>(1, static_cast<size_t>(l.lengthMs) * rate / 1000);
    const size_t attack = std::min(n, static_cast<size_t>(l.attackMs) * rate / 1000);
    // The buffer only grows, and new samples start at zero, so each layer adds onto silence or
    // onto earlier layers.
    if (out.size() < start + n) out.resize(start + n, 0.0);

    // The per-sample factor is chosen so that f0·ratio^n = f1, which makes the sweep exponential.
    const double ratio = fdlibm::pow(l.f1 / l.f0, 1.0 / static_cast<double>(n));
    // A coefficient of 0 marks the filter as off for the whole loop.
    const double lpA = l.lowpass > 0 ? onePole(l.lowpass, rate) : 0;
    const double hpA = l.highpass > 0 ? onePole(l.highpass, rate) : 0;
    // Both filters are always built, with a 1000 Hz placeholder, but they are only stepped when
    // formant1 is set.
    BandPass form1(l.formant1 > 0 ? l.formant1 : 1000, rate);
    BandPass form2(l.formant2 > 0 ? l.formant2 : 1000, rate);

    double f = l.f0, phase = 0, vibPhase = 0;
    std::array<double, 5> partial{};
    double noiseLp1 = 0, noiseLp2 = 0, lp = 0, hpLow = 0;
    double buzzFactor = 1;
    // BUZZ picks a new pitch every 7 ms, which is 154 samples at 22050 Hz.
    const size_t buzzEvery = std::max<size_t>(1, static_cast<size_t>(rate) * 7 / 1000);

    for (size_t i = 0; i < n; ++i) {
        double fNow = f;
        // Vibrato scales only this sample's pitch, by a factor between 1 − vibDepth and 1 +
        // vibDepth.
        if (l.vibDepth > 0) fNow *= 1 + l.vibDepth * fdlibm::sin(kTwoPi * vibPhase);
        double v = 0;
        switch (l.wave) {
            case Wave::SINE:
                v = fdlibm::sin(kTwoPi * phase);
                break;
            case Wave::TRIANGLE:
                // Maps phase 0 to −1, phase 0.5 to +1 and phase 1 back to −1.
                v = 4 * (phase < 0.5 ? phase : 1 - phase) - 1;
                break;
            case Wave::SQUARE:
                v = phase < 0.5 ? 1 : -1;
                break;
            case Wave::SAW:
                v = 2 * phase - 1;
                break;
            case Wave::NOISE: {
                // The sweep is the noise's colour: two one-pole stages at the current pitch.
                const double a = onePole(fNow, rate);
                noiseLp1 += a * (noise.next() - noiseLp1);
                noiseLp2 += a * (noiseLp1 - noiseLp2);
                v = noiseLp2 * 2;
                break;
            }
            case Wave::METAL: {
                const double t = static_cast<double>(i) / static_cast<double>(n);
                for (size_t k = 0; k < partial.size(); ++k) {
                    // Partial k fades to zero at t = 1/(1+1.5k). The fundamental lasts the whole
                    // layer, while the partial at k = 4 is gone after 1/7 of it.
                    const double die = 1 - std::min(1.0, t * (1 + 1.5 * static_cast<double>(k)));
                    v += kMetalLevels[k] * die * fdlibm::sin(kTwoPi * partial[k]);
                    partial[k] += fNow * kMetalRatios[k] / rate;
                    // Keeps only the fractional part, so each partial's phase stays in [0, 1).
                    partial[k] -= static_cast<double>(static_cast<int>(partial[k]));
                }
                v *= 0.45;
                break;
            }
            case Wave::BUZZ:
                // Noise in [−1, 1) maps the factor into [0.55, 1.45).
                if (i % buzzEvery == 0) buzzFactor = 0.55 + 0.9 * (noise.next() * 0.5 + 0.5);
                v = phase < 0.5 ? 1 : -1;
                // The jump changes only how fast the phase advances; v has already been chosen
                // from the phase.
                fNow *= buzzFactor;
                break;
        }
        phase += fNow / rate;
        phase -= static_cast<double>(static_cast<int>(phase));
        vibPhase += l.vibHz / rate;
        vibPhase -= static_cast<double>(static_cast<int>(vibPhase));
        // The sweep advances the base pitch f. Vibrato and buzz act only on fNow, so they never
        // build up in f.
        f *= ratio;

        // The second formant is mixed in at 0.7, and only when the first formant is also set.
        if (l.formant1 > 0) v = form1.step(v) + (l.formant2 > 0 ? 0.7 * form2.step(v) : 0);
        if (lpA > 0) {
            lp += lpA * (v - lp);
            v = lp;
        }
        if (hpA > 0) {
            // The high-pass is the signal minus its own one-pole low-pass.
            hpLow += hpA * (v - hpLow);
            v -= hpLow;
        }
        double env;
        // The envelope rises linearly from 0 to 1 over the attack, then follows (1 − t)^curve down
        // toward 0 at the end. When attack equals n the else branch never runs, so n − attack is
        // never zero there.
        if (i < attack) {
            env = static_cast<double>(i) / static_cast<double>(attack);
        } else {
            const double t = static_cast<double>(i - attack) / static_cast<double>(n - attack);
            env = fdlibm::pow(1 - t, l.curve);
        }
        out[start + i] += v * env * l.gain;
    }
}

}  // namespace

std::vector<double> render(std::span<const Layer> layers, int rate, uint32_t seed, double peak) {
    std::vector<double> out;
    Noise noise(seed);
    for (const Layer& l : layers) renderLayer(l, rate, noise, out);
    double top = 0;
    for (double v : out) top = std::max(top, v < 0 ? -v : v);
    // A silent buffer gets k = 0 and stays silent. For example, a mix peaking at 2.3 with a peak
    // of 0.92 is scaled by 0.4.
    const double k = top > 0 ? peak / top : 0;
    // The fade lasts 4 ms, which is 88 samples at 22050 Hz, or the whole buffer if it is shorter.
    const size_t fade = std::min(out.size(), static_cast<size_t>(rate) * 4 / 1000);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] *= k;
        const size_t left = out.size() - i;
        // The factor falls from (fade−1)/fade to 0, so the last sample is always exactly zero.
        if (left <= fade) out[i] *= static_cast<double>(left - 1) / static_cast<double>(fade);
    }
    return out;
}

std::vector<uint8_t> toUnsigned8(const std::vector<double>& samples) {
    std::vector<uint8_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = std::clamp(samples[i], -1.0, 1.0) * 127.0;
        // Rounds half away from zero and then offsets by 128, so −1 becomes 1, 0 becomes 128 and 1
        // becomes 255.
        out[i] = static_cast<uint8_t>(128 + static_cast<int>(v < 0 ? v - 0.5 : v + 0.5));
    }
    return out;
}

std::vector<int8_t> toSigned8(const std::vector<double>& samples) {
    std::vector<int8_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = std::clamp(samples[i], -1.0, 1.0) * 127.0;
        // The output spans −127 to 127, so −128 never appears.
        out[i] = static_cast<int8_t>(static_cast<int>(v < 0 ? v - 0.5 : v + 0.5));
    }
    return out;
}

}  // namespace kst::kit::synth
