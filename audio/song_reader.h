#pragma once
// The audio thread's side of a SongStream: takes frames out of the ring and
// resamples them linearly to the output rate. A ring that runs dry gives
// silence without moving the song on, so the count of frames taken is the
// song's own clock.
#include <cstdint>
#include <memory>

#include "audio/song_stream.h"

namespace kst {

struct SongReader {
    std::shared_ptr<SongStream> stream;
    double pos = 0, step = 0;
    float prevL = 0, prevR = 0, curL = 0, curR = 0;
    uint64_t taken = 0;  // song frames taken from the ring
    bool ended = false;

    void start(std::shared_ptr<SongStream> s, int outputRate) {
        stream = std::move(s);
        step = static_cast<double>(stream->rate()) / outputRate;
    }
    // The value at this output frame.
    float left() const { return prevL + (curL - prevL) * static_cast<float>(pos); }
    float right() const { return prevR + (curR - prevR) * static_cast<float>(pos); }
    // On to the next output frame; false once the song is over.
    bool advance() {
        pos += step;
        while (pos >= 1) {
            pos -= 1;
            prevL = curL;
            prevR = curR;
            if (stream->pop(curL, curR)) {
                ++taken;
            } else {
                if (stream->finished()) {
                    ended = true;
                    return false;
                }
                // The decoder is behind: silence until it catches up.
                curL = curR = 0;
            }
        }
        return true;
    }
};

}  // namespace kst
