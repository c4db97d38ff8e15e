#pragma once
// The per-frame list of draw commands both renderers execute, with the frame-wide
// state the game sets while it fills it.
#include <cstddef>
#include <span>
#include <vector>

#include "core/hud_bar.h"
#include "core/surface.h"
#include "render/blend_mode.h"

namespace kst {

// What a command was drawn as; the classic renderer ignores it, the remastered one uses it.
enum DrawTag : int { TAG_SCENERY = 0, TAG_BACKGROUND = 1, TAG_FIGHTERS = 2, TAG_HUD = 3, TAG_MENU = 4 };

inline constexpr int kFlipX = 1;
inline constexpr int kFlipY = 2;

// Frame-wide option bit: resolve without remaps and tints (the credits use it).
inline constexpr int kFramebufferPlainResolve = 1;

inline constexpr int kNoBar = -1;
inline constexpr int kBarContinued = -2;

struct DrawCommand {
    const Surface* surf = nullptr;
    int x = 0, y = 0;  // native pixel position of the top-left corner
    int w = 0, h = 0;  // drawn size
    int remapOffset = 0;
    int remapRounds = 0;
    int palOffset = 0;
    int palLimit = 255;
    int opacity = 255;
    int flip = 0;
    int options = 0;
    BlendMode mode = BlendMode::SET;
    int tag = TAG_SCENERY;
    double fx = 0, fy = 0;  // x, y plus the sub-pixel offsets, for interpolated drawing
    int bar = kNoBar;       // index of the HUD bar this command starts, or kBarContinued
};

class DrawList {
  public:
    // Starts a frame: commands, bars and the per-frame options go; the target offset and tag stay.
    void begin();

    void draw(const Surface& s, int x, int y);
    void drawOffset(const Surface& s, int x, int y, int palOffset, int palLimit);
    void drawSize(const Surface& s, int x, int y, int w, int h);
    void drawRemap(const Surface& s, int x, int y, int remapOffset, int remapRounds, int options);
    void drawFull(const Surface& s, int x, int y, int w, int h, int remapOffset, int remapRounds,
                  int palOffset, int palLimit, int opacity, int flip, int options);

    // Marks the commands from `firstCommand` to the end as the bar's and records the bar.
    void pushBar(const HudBar& bar, size_t firstCommand);

    void moveTarget(int dx, int dy) {
        targetMoveX_ = dx;
        targetMoveY_ = dy;
    }
    void setFramebufferOptions(int bits) { framebufferOptions_ = bits; }
    void setFramebufferOption(int bit, bool on) {
        framebufferOptions_ = on ? (framebufferOptions_ | bit) : (framebufferOptions_ & ~bit);
    }
    void setTag(int tag) { currentTag_ = tag; }
    void setWideStyle(int style) { wideStyle_ = style; }
    // The widened variant of this frame's background (reset by begin).
    void setWideBackground(const Surface* wide) { wideBackground_ = wide; }
    void setInterpolation(double alpha, double subX, double subY) {
        interpAlpha_ = alpha;
        subX_ = subX;
        subY_ = subY;
    }

    std::span<const DrawCommand> commands() const { return {commands_.data(), count_}; }
    std::span<const HudBar> bars() const { return {bars_.data(), barCount_}; }
    size_t count() const { return count_; }
    int framebufferOptions() const { return framebufferOptions_; }
    int targetMoveX() const { return targetMoveX_; }
    int targetMoveY() const { return targetMoveY_; }
    int currentTag() const { return currentTag_; }
    int wideStyle() const { return wideStyle_; }
    const Surface* wideBackground() const { return wideBackground_; }
    double interpAlpha() const { return interpAlpha_; }
    double subX() const { return subX_; }
    double subY() const { return subY_; }

    // A frame capture draws, reads what was added, then takes it out again.
    struct Mark {
        size_t count = 0, bars = 0;
        int tag = 0, framebufferOptions = 0;
    };
    Mark mark() const { return {count_, barCount_, currentTag_, framebufferOptions_}; }
    void restore(const Mark& m);

  private:
    DrawCommand& next();

    std::vector<DrawCommand> commands_;  // reused between frames, only count_ is reset
    size_t count_ = 0;
    std::vector<HudBar> bars_;
    size_t barCount_ = 0;
    int framebufferOptions_ = 0;
    int targetMoveX_ = 0, targetMoveY_ = 0;
    int currentTag_ = TAG_SCENERY;
    int wideStyle_ = 0;
    const Surface* wideBackground_ = nullptr;
    double interpAlpha_ = -1;
    double subX_ = 0, subY_ = 0;
};

}  // namespace kst
