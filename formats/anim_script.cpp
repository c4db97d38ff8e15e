/*
 * Builds the frames of a script and answers position queries over them. A frame records which tags
 * it carries as a bit set, so has is a single bit test and get scans the tag list only for present
 * tags. A script precomputes each frame's start tick and the total once. Every tick lookup is then
 * a linear scan over those starts that takes the first covering frame. Nothing changes after
 * construction, so queries need no ordering.
 */
#include "formats/anim_script.h"

#include <utility>

namespace kst {

AnimationFrame::AnimationFrame(int sprite, int tickLen, std::vector<AnimationTag> tags)
    : sprite_(sprite), tickLen_(tickLen), tags_(std::move(tags)) {
    // One bit per tag id across four 64-bit words: ZZ (152) sets word 2, bit 24; INVALID (255)
    // sets word 3, bit 63.
    for (const auto& t : tags_) {
        auto id = static_cast<uint8_t>(t.key);
        present_[id >> 6] |= uint64_t{1} << (id & 63);
    }
}

int AnimationFrame::get(AnimTag tag) const {
    // The bit test skips the scan for the common case of an absent tag.
    if (!has(tag)) return 0;
    // Scanning from the back returns the last occurrence, so x+2x+5 reads as 5.
    for (auto it = tags_.rbegin(); it != tags_.rend(); ++it)
        if (it->key == tag) return it->value;
    return 0;
}

AnimationScript::AnimationScript(std::string source, std::vector<AnimationFrame> frames)
    : source_(std::move(source)), frames_(std::move(frames)) {
    // Example: lengths 3, 0 and 5 give starts 0, 3 and 3 and a total of 8; a negative length makes
    // later starts fall back, so ranges may overlap.
    starts_.reserve(frames_.size());
    for (const auto& f : frames_) {
        starts_.push_back(totalTicks_);
        totalTicks_ += f.tickLen();
    }
}

const AnimationFrame* AnimationScript::frame(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(frames_.size())) return nullptr;
    return &frames_[static_cast<size_t>(index)];
}

int64_t AnimationScript::tickPosAtFrame(int64_t index) const {
    // Index 0 and any negative index both start at tick 0.
    if (index <= 0) return 0;
    if (index >= static_cast<int64_t>(frames_.size())) return totalTicks_;
    return starts_[static_cast<size_t>(index)];
}

int AnimationScript::frameIndexAt(int64_t tick) const {
    if (tick < 0) return -1;
    // A zero-length frame never matches; with lengths 3, 0, 5 tick 3 gives frame 2. Where negative
    // lengths overlap ranges, the earlier frame wins.
    for (size_t i = 0; i < frames_.size(); ++i)
        if (starts_[i] <= tick && tick < starts_[i] + frames_[i].tickLen()) return static_cast<int>(i);
    return -1;
}

const AnimationFrame* AnimationScript::frameAt(int64_t tick) const {
    return frame(frameIndexAt(tick));
}

bool AnimationScript::isFirstFrame(const AnimationFrame* f) const {
    return f != nullptr && !frames_.empty() && f == &frames_.front();
}

bool AnimationScript::isLastFrame(const AnimationFrame* f) const {
    return f != nullptr && !frames_.empty() && f == &frames_.back();
}

int AnimationScript::nextFrameWithSprite(int sprite, int64_t tick) const {
    // A tick equal to totalTicks still searches, though no frame starts after it; only ticks past
    // the end return -1 early.
    if (sprite < 0 || tick > totalTicks_) return -1;
    for (size_t i = 0; i < frames_.size(); ++i)
        if (starts_[i] > tick && frames_[i].sprite() == sprite) return static_cast<int>(i);
    return -1;
}

int AnimationScript::nextFrameWithTag(AnimTag tag, int64_t tick) const {
    if (tick > totalTicks_) return -1;
    for (size_t i = 0; i < frames_.size(); ++i)
        if (starts_[i] > tick && frames_[i].has(tag)) return static_cast<int>(i);
    return -1;
}

bool AnimationScript::frameChanged(int64_t a, int64_t b) const {
    // Two ticks that no frame covers both give -1, so moving between them is no change.
    return a != b && frameIndexAt(a) != frameIndexAt(b);
}

int AnimationScript::lastFrameSprite() const {
    // An empty script has totalTicks 0, so this asks for tick -1 and gets nullptr; the fallback 0
    // is also the sprite of a frame written as A.
    const AnimationFrame* f = frameAt(totalTicks_ - 1);
    return f ? f->sprite() : 0;
}

}  // namespace kst
