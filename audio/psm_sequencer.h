/*
 * PsmVoiceOutput receives the sequencer's commands, PsmChannelState keeps per-channel memory that
 * effects read back on later ticks and rows, and PsmSequencer moves one tick per step() call and
 * reports its position through its getters.
 */
#pragma once
// Walks a song's playlist, rows and ticks and applies the effects with the
// integer rules of the classic VESK driver, 8- and 16-bit wrap-arounds
// included. It drives the voices through five calls and never touches audio.
#include <array>
#include <cstdint>

#include "audio/psm_module.h"

namespace kst {

// setFrequency and setVolume arrive through the sequencer's output step, while noteOn, setPosition
// and setTempo are called directly.
class PsmVoiceOutput {
  public:
    virtual ~PsmVoiceOutput() = default;
    virtual void noteOn(int channel, int sample, uint32_t offset, int pan, int voiceFlags) = 0;
    virtual void setPosition(int channel, uint32_t position) = 0;
    virtual void setVolume(int channel, int volume) = 0;  // 0-127
    virtual void setFrequency(int channel, int hz) = 0;
    virtual void setTempo(int tempo) = 0;
};

struct PsmChannelState {
    int note = 0;
    int instrument = 0;
    int effect = 0;
    int param = 0;
    // Bit 0 mutes volume output; bits 1 and 2 become voice flags 1 and 2 when a sample loads.
    int flags = 0;
    int volume = 0;
    int pan = 0;
    int chanVolume = 255;
    uint32_t c5 = 8448;
    uint32_t offset = 0;
    uint32_t offsetMem = 0;
    int period = 0;
    int portaTarget = 0;
    int arpNote = 0;
    // Size of the last volume slide, with bit 7 set when it slid up.
    int volSlideMem = 0;
    int portaSpeed = 0;
    int vibParam = 0;
    int vibPos = 0;
    int tremParam = 0;
    int tremPos = 0;
    // The low nibble holds the vibrato waveform bits and the high nibble the tremolo ones.
    int waveforms = 0;
    int sample = 0;
    int voiceFlags = 0;
};

class PsmSequencer {
  public:
    static constexpr int kMaxChannels = 32;

    // The module must outlive the sequencer. Throws for a missing song.
    PsmSequencer(const PsmModule& module, int song, PsmVoiceOutput& out);

    void step();

    void setLoop(bool on) { loop_ = on; }
    bool ended() const { return ended_; }
    int order() const { return line_; }
    int row() const { return row_; }
    int pattern() const { return pattern_; }
    int speed() const { return speed_; }
    int tempo() const { return tempo_; }  // 0 while unset
    int loopCount() const { return loopCount_; }
    int tick() const { return tick_; }
    int channelCount() const { return channels_; }
    const PsmChannelState& channel(int c) const { return ch_[c]; }

    // Period of a note number on a sample of the given C5 speed.
    static int notePeriod(int note, uint32_t c5);

  private:
    // Period and volume changes collected for one channel in one tick; a volume of 255 means
    // unchanged.
    struct Pending {
        bool hasPeriod = false;
        int period = 0;
        int volume = 255;
    };

    void processRow();
    void applyEvent(int c, uint32_t e);
    void output(int c, Pending& out);
    void loadInstrument(int c, bool withDefaultVolume, Pending& out);
    void rowEffect(int c, int32_t eventParam, Pending& out);
    void otherTickEffects();
    void otherTickEffect(int c, Pending& out);
    void advancePlaylist();

    void volumeSlideUp(PsmChannelState& s, int p, Pending& out);
    void volumeSlideDown(PsmChannelState& s, int p, Pending& out);
    void tonePortamento(PsmChannelState& s, Pending& out);
    void vibrato(PsmChannelState& s, Pending& out);
    void tremolo(PsmChannelState& s, Pending& out);
    void retrigger(int c);
    void noteCut(PsmChannelState& s, Pending& out);
    void noteDelay(int c, Pending& out);
    void patternLoop(int p);

    const PsmModule& module_;
    const PsmSong& song_;
    PsmVoiceOutput& out_;
    int channels_;
    std::array<PsmChannelState, kMaxChannels> ch_{};
    // Instrument-to-sample map set by SAMPLE_MAP lines; the low byte of each entry is the sample
    // index.
    std::array<uint16_t, 256> map_{};

    int tick_ = 0;
    int speed_ = 0;
    int tempo_ = 0;
    int row_ = 0;
    int rowCount_ = 0;
    // Row at which the current PLAY line ends; it starts at 0 so that the first step reads the
    // playlist.
    int rowLimit_ = 0;
    int line_ = 0;
    int jumpCounter_ = 0;
    // Rows still to hold for a pattern delay; pendingDelay_ waits here until the next row
    // boundary.
    int delayCount_ = 0;
    int pendingDelay_ = 0;
    // 1 jumps back to loopRow_, 2 ends the pattern, and 0 plays on.
    int flow_ = 0;
    int loopRow_ = 0;
    int patternLoopCount_ = 0;
    int pattern_ = 0;
    int loopCount_ = 0;
    bool ended_ = false;
    bool loop_ = true;
};

}  // namespace kst
