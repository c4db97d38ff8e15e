/*
 * Forwards each DrawTarget call one to one to a DrawList held by reference, so the list has to
 * outlive the target. The game loop fills the list through this interface, and the renderers read
 * it through list().
 */
#pragma once
// The renderer's draw list as the game loop's draw target.
#include "core/draw_target.h"
#include "render/draw_list.h"

namespace kst {

class DrawListTarget : public DrawTarget {
  public:
    explicit DrawListTarget(DrawList& list) : list_(list) {}

    void begin() override { list_.begin(); }
    // Only alpha changes; the sub-pixel offsets already in the list are passed back unchanged.
    void setInterpolation(double alpha) override {
        list_.setInterpolation(alpha, list_.subX(), list_.subY());
    }
    double interpolation() const override { return list_.interpAlpha(); }
    void setTag(int tag) override { list_.setTag(tag); }
    void setWideStyle(int style) override { list_.setWideStyle(style); }
    void setFramebufferOption(int bit, bool on) override { list_.setFramebufferOption(bit, on); }
    void moveTarget(int dx, int dy) override { list_.moveTarget(dx, dy); }
    void draw(const Surface& s, int x, int y) override { list_.draw(s, x, y); }
    void drawFull(const Surface& s, int x, int y, int w, int h, int remapOffset, int remapRounds,
                  int palOffset, int palLimit, int opacity, int flip, int options) override {
        list_.drawFull(s, x, y, w, h, remapOffset, remapRounds, palOffset, palLimit, opacity, flip, options);
    }
    // The live command count, which is the firstCommand a caller passes to pushBar for the
    // commands it adds next.
    size_t commandCount() const override { return list_.commands().size(); }
    void pushBar(const HudBar& bar, size_t first) override { list_.pushBar(bar, first); }
    DrawList& list() { return list_; }

  private:
    DrawList& list_;
};

}  // namespace kst
