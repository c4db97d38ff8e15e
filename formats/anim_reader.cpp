/*
 * Implements the cursor's queries over its shared AnimationScript: each looks up the frame at a
 * 32-bit tick, treating ticks of 2^31 or more, wrapped negatives and kNoTick among them, as
 * frameless.
 */
#include "formats/anim_reader.h"

#include <utility>

namespace kst {

void ScriptReader::load(std::shared_ptr<const AnimationScript> script) {
    script_ = std::move(script);
    reset();
}

void ScriptReader::reset() {
    tick_ = 0;
    previousTick_ = kNoTick;
}

const AnimationFrame* ScriptReader::frameAtTick(uint32_t t) const {
    // Without this cutoff, kNoTick or a wrapped negative tick would reach frameAt as a huge
    // positive tick.
    if (!script_ || t >= 0x80000000u) return nullptr;
    return script_->frameAt(t);
}

bool ScriptReader::isSet(AnimTag tag) const {
    const AnimationFrame* f = frame();
    return f != nullptr && f->has(tag);
}

int ScriptReader::get(AnimTag tag) const {
    const AnimationFrame* f = frame();
    return f ? f->get(tag) : 0;
}

bool ScriptReader::frameChanged() const {
    if (!script_ || previousTick_ == tick_) return false;
    // Right after reset previousTick is kNoTick, whose frame is nullptr, so a script with a frame
    // at tick 0 reports a change.
    return frameAtTick(previousTick_) != frame();
}

}  // namespace kst
