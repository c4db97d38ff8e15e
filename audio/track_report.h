#pragma once
// What the audio thread tells the game thread about the credits song, without
// locks: where the song is and its frequencies. Built on the game thread; the
// mixer hands it back to be freed there.
#include <atomic>
#include <cstdint>

#include "audio/frequency_analyser.h"

namespace kst {

struct TrackReport {
    // Song time in microseconds in the low 48 bits, the generation (one per
    // start or seek) above, so a reading from before a seek can be told apart.
    static constexpr int kGenerationShift = 48;
    static constexpr uint64_t kTimeMask = (uint64_t{1} << kGenerationShift) - 1;

    void setPosition(uint16_t generation, double seconds) {
        const double us = seconds > 0 ? seconds * 1e6 : 0;
        const uint64_t t = us < static_cast<double>(kTimeMask) ? static_cast<uint64_t>(us) : kTimeMask;
        position.store(static_cast<uint64_t>(generation) << kGenerationShift | t, std::memory_order_release);
    }
    struct Position {
        uint16_t generation;
        double seconds;
    };
    Position read() const {
        const uint64_t v = position.load(std::memory_order_acquire);
        return {static_cast<uint16_t>(v >> kGenerationShift), static_cast<double>(v & kTimeMask) / 1e6};
    }

    std::atomic<uint64_t> position{0};
    FrequencyAnalyser analyser;
};

}  // namespace kst
