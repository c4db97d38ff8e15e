#pragma once
// Plays one song of a PSM module: the sequencer's ticks drive per-channel
// voices that resample the 8-bit samples with click-free gain ramps. Runs on
// the audio thread: after construction nothing allocates or throws.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/psm_module.h"
#include "audio/psm_sequencer.h"

namespace kst {

enum class Interpolation : uint8_t { NEAREST, LINEAR, CUBIC };

class TrackerPlayer : private PsmVoiceOutput {
  public:
    // Prepares the sample buffers (allocates). Throws for a bad rate or song.
    TrackerPlayer(std::shared_ptr<const PsmModule> module, int rate, int song = 0);
    ~TrackerPlayer() override;
    TrackerPlayer(const TrackerPlayer&) = delete;
    TrackerPlayer& operator=(const TrackerPlayer&) = delete;

    void setVolume(double v);
    void setInterpolation(Interpolation mode) { interpolation_ = mode; }
    void setInterpolation(std::string_view name);  // "nearest", "linear", "cubic"; others ignored
    void setLoop(bool on) { sequencer_.setLoop(on); }
    void setMixGain(double gain);
    void setStereoSeparation(double separation) { separation_ = separation; }

    // Adds count frames of music into left and right from index start.
    void render(float* left, float* right, size_t start, size_t count);

    int order() const { return sequencer_.order(); }
    int row() const { return sequencer_.row(); }
    int pattern() const { return sequencer_.pattern(); }
    bool ended() const { return sequencer_.ended(); }
    int speed() const { return sequencer_.speed(); }
    int tempo() const { return sequencer_.tempo() == 0 ? 125 : sequencer_.tempo(); }
    int loopCount() const { return sequencer_.loopCount(); }
    const PsmSequencer& sequencer() const { return sequencer_; }

  private:
    struct SampleBuffer {
        std::vector<float> data;  // guard, played samples, three guards
        uint32_t played = 0;
        bool loops = false;
        uint32_t loopStart = 0;
    };

    struct Voice {
        const SampleBuffer* sample = nullptr;
        bool active = false;
        bool fresh = false;
        uint64_t pos = 0;   // 32.32 fixed point, in samples
        uint64_t step = 0;  // 32.32
        float gainL = 0, gainR = 0;
        float targetL = 0, targetR = 0;
        float deltaL = 0, deltaR = 0;
        int ramp = 0;
        float panL = 1, panR = 1;
        int volume = 0;
    };

    void noteOn(int channel, int sample, uint32_t offset, int pan, int voiceFlags) override;
    void setPosition(int channel, uint32_t position) override;
    void setVolume(int channel, int volume) override;
    void setFrequency(int channel, int hz) override;
    void setTempo(int tempo) override;

    void moveToTail(int channel);
    void applyVolume(Voice& v, int rampFrames);
    static void startRamp(Voice& v, int frames);
    template <Interpolation M>
    static void mix(Voice& v, float* left, float* right, size_t n, bool tail);

    std::shared_ptr<const PsmModule> module_;
    int rate_;
    std::vector<SampleBuffer> samples_;
    std::vector<Voice> voices_;
    std::vector<Voice> tails_;
    PsmSequencer sequencer_;
    Interpolation interpolation_ = Interpolation::LINEAR;
    double volume_ = 1.0;
    double mixGain_ = 0.3;
    double separation_ = 1.0;
    int rampIn_, rampVolume_, rampOut_;
    double tickFrames_;
    double nextTick_ = 0;
    uint64_t frame_ = 0;
    bool cut_ = false;
};

}  // namespace kst
