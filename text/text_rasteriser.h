#pragma once
// What the layout needs from a system text rasteriser (fontconfig, FreeType and
// HarfBuzz on the desktop host): picking a typeface, measuring and drawing a
// shaped run. Sizes are pixels; y grows downward from the baseline.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kst {

struct RunMeasure {
    double advance = 0;
    // Ink box relative to the pen origin on the baseline; empty when nothing has ink.
    double inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    bool hasInk = false;
};

class TextRasteriser {
  public:
    virtual ~TextRasteriser() = default;
    // The first installed face of the preferences (the last is a generic family).
    virtual std::string typeface(std::span<const std::string_view> preferences) = 0;
    // Bold (weight 700) text at `size` pixels, shaped right-to-left when asked.
    virtual std::optional<RunMeasure> measure(const std::string& typeface, std::u32string_view text,
                                              double size, bool rtl) = 0;
    // Coverage 0-255 of the same text in a w x h canvas, pen origin at (x, baseline).
    virtual std::vector<uint8_t> draw(const std::string& typeface, std::u32string_view text, double size,
                                      bool rtl, double x, double baseline, int w, int h) = 0;
};

}  // namespace kst
