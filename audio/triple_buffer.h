#pragma once
// Hands the latest value from one writer thread to one reader thread without
// locks or waiting: the writer fills its own slot and swaps it with the
// middle one; the reader swaps the middle one in when it holds something new.
// Neither ever sees a slot the other is using.
#include <array>
#include <atomic>
#include <cstdint>

namespace kst {

template <typename T>
class TripleBuffer {
  public:
    // Writer: the slot to fill, then publish().
    T& back() { return slots_[back_]; }
    void publish() {
        back_ = middle_.exchange(static_cast<uint8_t>(back_ | kFresh), std::memory_order_acq_rel) & 3;
    }

    // Reader: the latest published value (the initial one until the first publish).
    const T& latest() {
        if (middle_.load(std::memory_order_relaxed) & kFresh)
            front_ = middle_.exchange(front_, std::memory_order_acq_rel) & 3;
        return slots_[front_];
    }

  private:
    static constexpr uint8_t kFresh = 4;
    std::array<T, 3> slots_{};
    uint8_t back_ = 0;
    uint8_t front_ = 1;
    std::atomic<uint8_t> middle_{2};
};

}  // namespace kst
