/*
 * Records draw commands into a vector that is reused across frames: count_ marks how many slots
 * are live, and older slots are overwritten rather than freed. Bars work the same way through
 * barCount_. mark and restore let a caller append commands and trim them off again.
 */
#include "render/draw_list.h"

namespace kst {

// Slots stay allocated. targetMove and currentTag are left as they are.
void DrawList::begin() {
    count_ = 0;
    barCount_ = 0;
    framebufferOptions_ = 0;
    wideStyle_ = 0;
    wideBackground_ = nullptr;
    interpAlpha_ = -1;
    subX_ = 0;
    subY_ = 0;
}

// A new slot is appended only when every existing one is live; a reused slot still holds an old
// command, so drawFull has to set every field.
DrawCommand& DrawList::next() {
    if (count_ == commands_.size()) commands_.emplace_back();
    return commands_[count_++];
}

// The surface's render size is the drawn size, with no palette shift, full opacity and no remap.
void DrawList::draw(const Surface& s, int x, int y) {
    drawFull(s, x, y, s.renderW, s.renderH, 0, 0, 0, 255, 255, 0, 0);
}

void DrawList::drawOffset(const Surface& s, int x, int y, int palOffset, int palLimit) {
    drawFull(s, x, y, s.renderW, s.renderH, 0, 0, palOffset, palLimit, 255, 0, 0);
}

void DrawList::drawSize(const Surface& s, int x, int y, int w, int h) {
    drawFull(s, x, y, w, h, 0, 0, 0, 255, 255, 0, 0);
}

void DrawList::drawRemap(const Surface& s, int x, int y, int remapOffset, int remapRounds, int options) {
    drawFull(s, x, y, s.renderW, s.renderH, remapOffset, remapRounds, 0, 255, 255, 0, options);
}

void DrawList::drawFull(const Surface& s, int x, int y, int w, int h, int remapOffset, int remapRounds,
                        int palOffset, int palLimit, int opacity, int flip, int options) {
    // A zero or negative size records nothing.
    if (w <= 0 || h <= 0) return;
    DrawCommand& c = next();
    c.surf = &s;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.remapOffset = remapOffset;
    c.remapRounds = remapRounds;
    c.palOffset = palOffset;
    c.palLimit = palLimit;
    c.opacity = opacity;
    c.flip = flip;
    c.options = options;
    c.mode = blendModeOf(options, remapRounds);
    c.tag = currentTag_;
    // The sub-pixel offsets come from the latest setInterpolation.
    c.fx = x + subX_;
    c.fy = y + subY_;
    // Reset because a reused slot may carry an old bar mark; pushBar sets it afterwards.
    c.bar = kNoBar;
}

// With firstCommand 5, count 8 and barCount 2, command 5 gets bar 2 and commands 6 and 7 get
// kBarContinued. A firstCommand at or past the end records the bar with no command marking it.
void DrawList::pushBar(const HudBar& bar, size_t firstCommand) {
    if (barCount_ == bars_.size()) bars_.emplace_back();
    bars_[barCount_] = bar;
    for (size_t i = firstCommand; i < count_; ++i)
        commands_[i].bar = i == firstCommand ? static_cast<int>(barCount_) : kBarContinued;
    ++barCount_;
}

void DrawList::restore(const Mark& m) {
    // The counts only shrink, so a mark newer than the list leaves the commands as they are; the
    // tag and options are restored either way.
    if (m.count < count_) count_ = m.count;
    if (m.bars < barCount_) barCount_ = m.bars;
    currentTag_ = m.tag;
    framebufferOptions_ = m.framebufferOptions;
}

}  // namespace kst
