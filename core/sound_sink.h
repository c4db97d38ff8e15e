#pragma once
// The audio engine as the game state uses it: one-way requests, no sample data.
#include <cstdint>
#include <optional>
#include <string>

#include "core/game_object.h"

namespace kst {

// One sound request; defaults are the engine's.
struct SoundParams {
    int volume = 127;  // 0..127
    int panning = 0;   // -100 left .. 100 right
    int panningEnd = 0;
    int pitch = 0;
    int fadeInMs = 0;
    int priority = 10;
    int channel = -1;  // -1: any free channel
    bool skipDuplicate = false;
    bool stopDuplicate = false;
    bool hasPanningSweep = false;
    ObjectId followObjectId = 0;
};

// guid * 4 + channel; 0 when nothing plays.
using SoundHandle = int64_t;

class SoundSink {
  public:
    virtual ~SoundSink() = default;

    virtual SoundHandle playSound(int id, const SoundParams& params) = 0;
    // The sound's length at that pitch in ms; 0 for an empty slot.
    virtual int soundDurationMs(int id, int pitch) const = 0;
    virtual void setPan(SoundHandle handle, int pan) = 0;
    virtual void fadeOutSounds(int ms) = 0;
    virtual void playMusic(const std::string& name) = 0;
    virtual void stopMusic() = 0;
    // The current module's name, none when no music plays.
    virtual std::optional<std::string> music() const = 0;
    virtual void announce(const std::string& clip) = 0;
};

}  // namespace kst
