#pragma once
// The audio engine as the game state uses it: one-way requests, no sample data.
#include <cstdint>
#include <optional>
#include <string>

#include "core/sound_params.h"

namespace kst {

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
