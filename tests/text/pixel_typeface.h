/*
 * Renders each character as the big bitmap font's 8 by 8 glyph scaled to the requested size, one
 * square per lit pixel. ink and draw both look the glyph up in the held font and use a unit of
 * size / 8, placing glyph row r between r - 7 and r - 6 units from the baseline. draw only raises
 * coverage values, so squares that share a pixel never push it past 1.
 */
#pragma once
// A stand-in TrueType face for tests and benchmarks: each character is the big
// bitmap font's glyph, its pixels as squares; baseline under row 7.
#include <algorithm>
#include <cmath>

#include "text/glyph_atlas.h"

namespace kst::testing {

class PixelTypeface : public AtlasTypeface {
  public:
    explicit PixelTypeface(const BitmapFont& big) : big_(FontId::BIG, big.glyphs()) {}

    void setWeight(int) override {}
    // Seven of the eight rows lie above the baseline, so for size 16 the ascender is 14.
    double ascender(double size) override { return size * 7 / 8; }
    std::optional<FaceInk> ink(char32_t c, double size) override {
        const Glyph* g = big_.lookup(c);
        // Characters the font lacks, and glyphs with no ink, have no ink box.
        if (!g || !g->hasInk()) return std::nullopt;
        double u = size / 8;
        // With size 16 the unit is 2, so an inkTop of 1 gives a top of (1 - 7) * 2 = -12, above
        // the baseline.
        return FaceInk{g->inkLo() * u, (g->inkTop() - 7) * u, g->inkHi() * u, (g->inkBottom() - 7) * u};
    }
    void draw(char32_t c, double size, double x, double baseline, double sx, double sy, int clipTop,
              int clipBottom, std::span<float> coverage, int w, int h) override {
        const Glyph* g = big_.lookup(c);
        if (!g) return;
        double u = size / 8;
        for (int r = 0; r < 8; ++r)
            for (int col = 0; col < 8; ++col) {
                if (!g->at(col, r)) continue;
                double x0 = x + col * u * sx, x1 = x + (col + 1) * u * sx;
                double y0 = baseline + (r - 7) * u * sy, y1 = baseline + (r - 6) * u * sy;
                // Only rows inside the surface and the clip band are visited; flooring and ceiling
                // the square's edges includes partly covered pixels.
                for (int py = std::max({0, clipTop, static_cast<int>(std::floor(y0))});
                     py < std::min({h, clipBottom, static_cast<int>(std::ceil(y1))}); ++py)
                    for (int px = std::max(0, static_cast<int>(std::floor(x0)));
                         px < std::min(w, static_cast<int>(std::ceil(x1))); ++px) {
                        // Coverage is the square's overlap with the pixel, each axis clamped to
                        // 0..1: a square from x 2.5 to 4.0 covers pixel 2 by 0.5 and pixel 3 by 1.
                        double a = std::clamp(std::min(px + 1.0, x1) - std::max<double>(px, x0), 0.0, 1.0) *
                                   std::clamp(std::min(py + 1.0, y1) - std::max<double>(py, y0), 0.0, 1.0);
                        float& v = coverage[static_cast<size_t>(py) * w + px];
                        v = std::max(v, static_cast<float>(a));
                    }
            }
    }

  private:
    BitmapFont big_;
};

}  // namespace kst::testing
