#pragma once
// A tap of the final output for the clip recorder: the audio thread writes
// interleaved stereo frames into a fixed ring, the game thread reads them.
// Frames the reader is too slow for are dropped, never waited for.
#include <atomic>
#include <cstddef>
#include <vector>

namespace kst {

class AudioCapture {
  public:
    explicit AudioCapture(size_t frames = 1 << 16)
        : ring_(2 * roundUp(frames)), mask_(ring_.size() / 2 - 1) {}

    // Audio thread.
    void write(const float* left, const float* right, size_t n) {
        const size_t head = head_.load(std::memory_order_relaxed);
        const size_t tail = tail_.load(std::memory_order_acquire);
        const size_t room = (mask_ + 1) - (head - tail);
        const size_t take = n < room ? n : room;
        for (size_t i = 0; i < take; ++i) {
            const size_t at = ((head + i) & mask_) * 2;
            ring_[at] = left[i];
            ring_[at + 1] = right[i];
        }
        dropped_.fetch_add(n - take, std::memory_order_relaxed);
        head_.store(head + take, std::memory_order_release);
    }

    // Game thread: up to maxFrames interleaved frames into out; returns the count.
    size_t read(float* out, size_t maxFrames) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        const size_t head = head_.load(std::memory_order_acquire);
        const size_t n = head - tail < maxFrames ? head - tail : maxFrames;
        for (size_t i = 0; i < n; ++i) {
            const size_t at = ((tail + i) & mask_) * 2;
            out[2 * i] = ring_[at];
            out[2 * i + 1] = ring_[at + 1];
        }
        tail_.store(tail + n, std::memory_order_release);
        return n;
    }

    size_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

  private:
    static size_t roundUp(size_t v) {
        size_t p = 1;
        while (p < v) p <<= 1;
        return p;
    }
    std::vector<float> ring_;
    size_t mask_;
    std::atomic<size_t> head_{0};
    std::atomic<size_t> tail_{0};
    std::atomic<size_t> dropped_{0};
};

}  // namespace kst
