#pragma once
// Writes a module in the "new PSM" layout that parsePsm reads back, and
// composes modules from samples, patterns of events and a playlist (tests and
// the content kit make their music with it).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "audio/psm_module.h"

namespace kst {

std::vector<uint8_t> writePsm(const PsmModule& module);

// One event of a composed pattern; -1 leaves a field out of the event.
// `note` is the module's note number (1 + 12 * octave + semitone, 255 off).
struct PsmEvent {
    int row = 0;
    int channel = 0;
    int note = -1;
    int instrument = -1;
    int volume = -1;
    int effect = -1;
    int param = -1;  // ignored for commands without parameter bytes
};

// Note number of octave o, semitone s (psmNote(4, 0) is the C that plays at the C5 speed).
constexpr int psmNote(int octave, int semitone) {
    return 1 + 12 * octave + semitone;
}

class PsmComposer {
  public:
    PsmComposer(std::string title, int channels);

    // Adds a sample under the next number and returns that number. A loop
    // runs from loopStart to loopEnd (loopEnd 0: no loop).
    int addSample(std::span<const int8_t> pcm, int defaultVolume = 64, uint32_t c5Speed = 8448,
                  uint32_t loopStart = 0, uint32_t loopEnd = 0, const std::string& name = "");
    // Adds a pattern with the id "P{n}" and returns its index.
    int addPattern(int rows, std::vector<PsmEvent> events = {});
    void addEvent(int pattern, const PsmEvent& event);

    // Playlist lines, in order; each returns the line's index.
    int play(int pattern);
    int playRows(int pattern, int startRow, int endRow);
    int speed(int ticksPerRow);
    int tempo(int bpm);
    int pan(int channel, int pan, int type = 0);
    int channelVolume(int channel, int volume);
    int channelFlip(int channel, int value);
    int sampleMap(int first, int last, int start, int step);
    int identitySampleMap() { return sampleMap(0, 255, 0, 1); }
    int jump(int line);
    int jumpLoop(int line, int count);
    int end();
    int line(const PsmLine& line);

    PsmModule module() const;
    std::vector<uint8_t> bytes() const { return writePsm(module()); }

  private:
    PsmModule m_;
    std::vector<std::vector<PsmEvent>> events_;
};

}  // namespace kst
