#pragma once
// One sound request, by SOUNDS.DAT record number.
#include <cstdint>

namespace kst {

struct SoundParams {
    int volume = 127;    // 0..127
    int panning = 0;     // -100 (left) .. 100 (right)
    int panningEnd = 0;  // end of a pan sweep
    int pitch = 0;       // +3 % per step up, -2 % per step down
    int fadeInMs = 0;
    int priority = 10;  // used when every channel is busy
    int channel = -1;   // -1: any free channel
    bool skipDuplicate = false;
    bool stopDuplicate = false;
    bool hasPanningSweep = false;
    uint32_t followObjectId = 0;
    bool operator==(const SoundParams&) const = default;
};

}  // namespace kst
