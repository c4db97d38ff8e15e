#pragma once
// Text drawn into the frame: each glyph's ink (index 1) is shifted to the
// text's colour by the palette offset.
#include "core/draw_target.h"
#include "text/text_block.h"

namespace kst {

class DrawTargetGlyphSink : public GlyphSink {
  public:
    explicit DrawTargetGlyphSink(DrawTarget& draw) : draw_(draw) {}
    void drawGlyph(const Surface& surf, int x, int y, int w, int h, int color, int opacity) override {
        draw_.drawFull(surf, x, y, w, h, 0, 0, color - 1, 255, opacity, 0, 0);
    }

  private:
    DrawTarget& draw_;
};

}  // namespace kst
