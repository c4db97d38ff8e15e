#pragma once
// What the game state and scene objects draw into each frame. The renderer's
// draw list implements it; tests record the calls.
#include <cstddef>

#include "core/hud_bar.h"
#include "core/surface.h"

namespace kst {

// Draw-list tags: which part of the picture a command belongs to.
inline constexpr int kTagScenery = 0;
inline constexpr int kTagBackground = 1;
inline constexpr int kTagFighters = 2;
inline constexpr int kTagOverlay = 3;

// Frame-buffer option bit 1: resolve without remaps and tints (the credits).
inline constexpr int kFramebufferNoRemaps = 1;

class DrawTarget {
  public:
    virtual ~DrawTarget() = default;

    // Starts a frame; the target offset and the tag persist.
    virtual void begin() = 0;
    // The interpolation factor of this frame, -1 for none.
    virtual void setInterpolation(double alpha) = 0;
    virtual double interpolation() const = 0;
    virtual void setTag(int tag) = 0;
    // 1: the arena may draw its widened background.
    virtual void setWideStyle(int style) = 0;
    virtual void setFramebufferOption(int bit, bool on) = 0;
    // The screen-shake offset in native pixels.
    virtual void moveTarget(int dx, int dy) = 0;

    virtual void draw(const Surface& s, int x, int y) = 0;
    virtual void drawFull(const Surface& s, int x, int y, int w, int h, int remapOffset, int remapRounds,
                          int palOffset, int palLimit, int opacity, int flip, int options) = 0;

    // Commands recorded so far this frame, and the HUD bar those from `first`
    // on draw: the remastered look redraws bars from these records.
    virtual size_t commandCount() const { return 0; }
    virtual void pushBar(const HudBar& bar, size_t first) {
        (void)bar;
        (void)first;
    }
};

}  // namespace kst
