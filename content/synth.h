#pragma once
// A small synthesiser for the kit's sound effects and instrument samples. A
// sound is a few layers (oscillator or noise, pitch sweep, envelope, filters)
// summed and normalised. Only +, -, *, / and the project's own sine and power
// are used, and noise comes from a seeded generator, so the same samples come
// out on every build.
#include <cstdint>
#include <span>
#include <vector>

namespace kst::kit::synth {

enum class Wave : uint8_t {
    SINE,
    TRIANGLE,
    SQUARE,
    SAW,
    NOISE,  // white noise, coloured by the layer's filters
    METAL,  // inharmonic partials of a struck plate; the higher ones die sooner
    BUZZ,   // a square wave whose pitch jumps at random: electric crackle
};

struct Layer {
    Wave wave = Wave::SINE;
    int startMs = 0;
    int lengthMs = 100;
    double f0 = 440, f1 = 440;  // pitch sweep (exponential) from start to end, Hz
    int attackMs = 2;
    double curve = 2;  // decay: (1 - t)^curve after the attack
    double gain = 1;
    double lowpass = 0;   // Hz; 0 for none
    double highpass = 0;  // Hz; 0 for none
    double formant1 = 0;  // resonant band-pass centres (a vowel), 0 for none
    double formant2 = 0;
    double vibHz = 0;     // pitch wobble
    double vibDepth = 0;  // as a fraction of the pitch
};

// Deterministic white noise in [-1, 1).
class Noise {
  public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<double>(s_) / 2147483648.0 - 1.0;
    }

  private:
    uint32_t s_;
};

// The layers mixed at `rate` Hz, as long as the longest layer, peak-normalised
// to `peak` (0..1) and faded out over the last few milliseconds.
std::vector<double> render(std::span<const Layer> layers, int rate, uint32_t seed, double peak = 0.92);

// Unsigned 8-bit PCM, silence at 128.
std::vector<uint8_t> toUnsigned8(const std::vector<double>& samples);
// Signed 8-bit PCM.
std::vector<int8_t> toSigned8(const std::vector<double>& samples);

}  // namespace kst::kit::synth
