#pragma once
// Text onto a draw target: a glyph's ink (index 1) is moved to the text colour by
// the palette offset, so one glyph surface serves every colour.
#include "core/draw_target.h"
#include "text/text_block.h"

namespace kst {

class DrawGlyphSink : public GlyphSink {
  public:
    explicit DrawGlyphSink(DrawTarget& draw) : draw_(draw) {}

    void drawGlyph(const Surface& surf, int x, int y, int w, int h, int color, int opacity) override {
        draw_.drawFull(surf, x, y, w, h, 0, 0, color - 1, 255, opacity, 0, 0);
    }

  private:
    DrawTarget& draw_;
};

}  // namespace kst
