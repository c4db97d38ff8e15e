#pragma once
// Small modules for the PSM tests, made with the project's own writer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/psm_effects.h"
#include "audio/psm_sequencer.h"
#include "audio/psm_writer.h"

namespace kst::test {

// A saw-tooth sample of n bytes.
inline std::vector<int8_t> sawSample(size_t n) {
    std::vector<int8_t> pcm(n);
    for (size_t i = 0; i < n; ++i) pcm[i] = static_cast<int8_t>((i * 16) & 255);
    return pcm;
}

// One channel, one looping sample, speed 6, tempo 125, identity map.
// `setup` adds playlist lines before the pattern plays.
inline PsmComposer oneChannel(int rows, std::vector<PsmEvent> events,
                              const std::function<void(PsmComposer&)>& setup = {}, int channels = 1) {
    PsmComposer c("Test", channels);
    auto pcm = sawSample(64);
    c.addSample(pcm, 64, 8448, 0, 64);
    c.addPattern(rows, std::move(events));
    c.identitySampleMap();
    c.speed(6);
    c.tempo(125);
    if (setup) setup(c);
    c.play(0);
    c.end();
    return c;
}

// Records the sequencer's calls to its voices.
class VoiceLog : public PsmVoiceOutput {
  public:
    std::vector<std::string> calls;
    int lastFrequency = -1;
    int lastVolume = -1;
    void noteOn(int c, int sample, uint32_t offset, int pan, int flags) override {
        calls.push_back("on " + std::to_string(c) + " s" + std::to_string(sample) + " @" +
                        std::to_string(offset) + " p" + std::to_string(pan) + " f" + std::to_string(flags));
    }
    void setPosition(int c, uint32_t pos) override {
        calls.push_back("pos " + std::to_string(c) + " " + std::to_string(pos));
    }
    void setVolume(int c, int v) override {
        lastVolume = v;
        calls.push_back("vol " + std::to_string(c) + " " + std::to_string(v));
    }
    void setFrequency(int c, int hz) override {
        lastFrequency = hz;
        calls.push_back("freq " + std::to_string(c) + " " + std::to_string(hz));
    }
    void setTempo(int t) override { calls.push_back("tempo " + std::to_string(t)); }
    // Calls since the last take.
    std::vector<std::string> take() {
        auto out = std::move(calls);
        calls.clear();
        return out;
    }
};

}  // namespace kst::test
