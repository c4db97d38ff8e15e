#pragma once
// The play cursor each scene object owns over its animation script. Ticks are
// unsigned 32-bit and wrap, as the classic player's did: stepping back from tick 0
// or seeking to a negative tick lands at 2^31 or above, where no frame is current.
#include <cstdint>
#include <memory>

#include "formats/anim_script.h"

namespace kst {

class ScriptReader {
  public:
    // previousTick when there was no previous step.
    static constexpr uint32_t kNoTick = 0xFFFFFFFFu;

    const std::shared_ptr<const AnimationScript>& script() const { return script_; }
    uint32_t tick() const { return tick_; }
    uint32_t previousTick() const { return previousTick_; }

    // Takes the script (or none) and resets.
    void load(std::shared_ptr<const AnimationScript> script);
    void reset();
    // Puts back a reader as it was saved.
    void restore(std::shared_ptr<const AnimationScript> script, uint32_t tick, uint32_t previousTick) {
        script_ = std::move(script);
        tick_ = tick;
        previousTick_ = previousTick;
    }
    // tick = t taken modulo 2^32.
    void seek(int64_t t) { tick_ = static_cast<uint32_t>(t); }
    void advance(int32_t d) { tick_ += static_cast<uint32_t>(d); }
    void markPrevious() { previousTick_ = tick_; }
    // previousTick = tick - 1, so that the current frame counts as just entered.
    void markEntered() { previousTick_ = tick_ - 1u; }

    // The frame at the current tick; nullptr without a script or at a tick of 2^31 or more.
    const AnimationFrame* frame() const { return frameAtTick(tick_); }
    bool isSet(AnimTag tag) const;
    int get(AnimTag tag) const;
    // Whether the step from previousTick to tick entered another frame.
    bool frameChanged() const;

  private:
    const AnimationFrame* frameAtTick(uint32_t t) const;

    std::shared_ptr<const AnimationScript> script_;
    uint32_t tick_ = 0;
    uint32_t previousTick_ = kNoTick;
};

}  // namespace kst
