#pragma once
// One sound request: what a scene object, a menu or the fight asks the audio
// engine to play.
#include <cstdint>

namespace kst {

struct SoundParams {
    int volume = 127;  // 0-127; plays at volume / 128
    int panning = 0;   // -100 left ... 100 right
    int panningEnd = 0;
    int pitch = 0;
    int fadeInMs = 0;
    int priority = 10;
    int channel = -1;  // -1: any free channel
    bool skipDuplicate = false;
    bool stopDuplicate = false;
    bool hasPanningSweep = false;
    uint32_t followObjectId = 0;
    bool operator==(const SoundParams&) const = default;
};

// guid * 4 + channel; 0 when nothing plays.
using SoundHandle = int64_t;

}  // namespace kst
