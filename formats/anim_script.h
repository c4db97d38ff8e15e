#pragma once
// The parsed form of an animation string: frames with their sprite letter, length
// in ticks and tags, and the queries that players and tools ask of them. A script
// never changes after it is built, so every object playing the same text shares one.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/anim_tags.h"

namespace kst {

// One tag occurrence on a frame.
struct AnimationTag {
    AnimTag key = AnimTag::INVALID;
    bool hasParam = false;
    // The number after the tag (-32768..32767), 0 for a tag without one, and for
    // INVALID the character code of the letter that was read.
    int16_t value = 0;

    friend bool operator==(const AnimationTag&, const AnimationTag&) = default;
};

class AnimationFrame {
  public:
    // sprite: 0..25 (the frame letter minus 'A'); tickLen may be 0 (a frame that is
    // never current) or negative (the following frames start earlier).
    AnimationFrame(int sprite, int tickLen, std::vector<AnimationTag> tags);

    int sprite() const { return sprite_; }
    int tickLen() const { return tickLen_; }
    // In the order written, duplicates kept.
    const std::vector<AnimationTag>& tags() const { return tags_; }

    bool has(AnimTag tag) const {
        auto id = static_cast<uint8_t>(tag);
        return (present_[id >> 6] >> (id & 63)) & 1;
    }
    // The value of the last occurrence of the tag, 0 when absent.
    int get(AnimTag tag) const;

    friend bool operator==(const AnimationFrame& a, const AnimationFrame& b) {
        return a.sprite_ == b.sprite_ && a.tickLen_ == b.tickLen_ && a.tags_ == b.tags_;
    }

  private:
    int sprite_;
    int tickLen_;
    std::vector<AnimationTag> tags_;
    std::array<uint64_t, 4> present_{};  // one bit per tag id, INVALID included
};

class AnimationScript {
  public:
    AnimationScript(std::string source, std::vector<AnimationFrame> frames);

    // The text the script was parsed from.
    const std::string& source() const { return source_; }
    const std::vector<AnimationFrame>& frames() const { return frames_; }
    // The tick at which each frame begins. Starts and totals are 64-bit: a long
    // text of long (or negative) frames may sum beyond 32 bits.
    const std::vector<int64_t>& starts() const { return starts_; }
    int64_t totalTicks() const { return totalTicks_; }

    int frameCount() const { return static_cast<int>(frames_.size()); }
    // nullptr when the index is out of range.
    const AnimationFrame* frame(int64_t index) const;
    // Sum of the lengths of the frames before `index` (all of them past the end).
    int64_t tickPosAtFrame(int64_t index) const;
    // The first frame with start <= tick < start + tickLen; -1 when the tick is
    // negative or no frame covers it.
    int frameIndexAt(int64_t tick) const;
    const AnimationFrame* frameAt(int64_t tick) const;
    bool isFirstFrame(const AnimationFrame* frame) const;
    bool isLastFrame(const AnimationFrame* frame) const;
    // The first frame starting strictly after `tick` that shows `sprite` / carries
    // `tag`; -1 when none does, when `tick` lies beyond the end, or for a negative sprite.
    int nextFrameWithSprite(int sprite, int64_t tick) const;
    int nextFrameWithTag(AnimTag tag, int64_t tick) const;
    // Whether a and b are different ticks in different frames (or one in none).
    bool frameChanged(int64_t a, int64_t b) const;
    // The sprite of the frame at the last tick, 0 when there is none.
    int lastFrameSprite() const;

  private:
    std::string source_;
    std::vector<AnimationFrame> frames_;
    std::vector<int64_t> starts_;
    int64_t totalTicks_ = 0;
};

}  // namespace kst
