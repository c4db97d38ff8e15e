#pragma once
// A song on its way to the mixer: the game thread decodes stereo frames into
// a fixed ring ahead of playback, the audio thread takes them out. Neither
// side waits: a ring that runs dry plays silence until the decoder catches up,
// and once the decoder has marked the end, the song is over when the ring is
// empty.
#include <atomic>
#include <cstddef>
#include <vector>

namespace kst {

class SongStream {
  public:
    // rate: the song's own sample rate; frames: the ring's length.
    SongStream(int rate, size_t frames)
        : rate_(rate), ring_(2 * roundUp(frames)), mask_(ring_.size() / 2 - 1) {}

    int rate() const { return rate_; }
    size_t capacity() const { return mask_ + 1; }

    // Game thread: free frames in the ring.
    size_t room() const {
        return capacity() - (head_.load(std::memory_order_relaxed) - tail_.load(std::memory_order_acquire));
    }
    // Game thread: up to room() interleaved stereo frames; returns how many it took.
    size_t write(const float* frames, size_t n) {
        const size_t head = head_.load(std::memory_order_relaxed);
        const size_t free = capacity() - (head - tail_.load(std::memory_order_acquire));
        const size_t take = n < free ? n : free;
        for (size_t i = 0; i < take; ++i) {
            const size_t at = ((head + i) & mask_) * 2;
            ring_[at] = frames[2 * i];
            ring_[at + 1] = frames[2 * i + 1];
        }
        written_ += take;
        head_.store(head + take, std::memory_order_release);
        return take;
    }
    // Game thread: the decoder reached the song's end.
    void finish() { finished_.store(true, std::memory_order_release); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Game thread: every frame written has been played.
    bool drained() const {
        return finished() && tail_.load(std::memory_order_acquire) == head_.load(std::memory_order_acquire);
    }
    // Game thread: frames written so far.
    size_t written() const { return written_; }

    // Audio thread: the next frame, false when the ring is empty.
    bool pop(float& left, float& right) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        const size_t at = (tail & mask_) * 2;
        left = ring_[at];
        right = ring_[at + 1];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

  private:
    static size_t roundUp(size_t v) {
        size_t p = 1;
        while (p < v) p <<= 1;
        return p;
    }
    int rate_;
    std::vector<float> ring_;
    size_t mask_;
    size_t written_ = 0;
    std::atomic<size_t> head_{0};
    std::atomic<size_t> tail_{0};
    std::atomic<bool> finished_{false};
};

}  // namespace kst
