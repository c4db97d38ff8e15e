#pragma once
// Script runs: text the bitmap fonts cannot draw (Cyrillic, Greek, Arabic,
// Devanagari, Bengali, CJK, Hangul, symbols), rasterised by a system typeface into
// one-bit masks at four times the font's resolution, sized so each script fills
// the font's rows, and kept in a least-recently-used cache.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/surface.h"
#include "text/bitmap_font.h"
#include "text/script.h"
#include "text/text_rasteriser.h"

namespace kst {

inline constexpr int kRunScale = 4;
inline constexpr size_t kRunCacheSize = 6000;

struct ScriptGlyphRun {
    int advance = 1;     // font pixels, at least 1
    int dx = 0, dy = 0;  // box offset from the pen and the row top, font pixels
    int w = 0, h = 0;    // box size, font pixels
    // The mask at kRunScale times the box (ink 1, transparent 0; renderW/H = w/h);
    // null for a blank run.
    std::shared_ptr<const Surface> surf;
};

class ScriptRuns {
  public:
    explicit ScriptRuns(std::shared_ptr<TextRasteriser> rasteriser) : rasteriser_(std::move(rasteriser)) {}

    // The language picks the han typeface and the upper-casing rules.
    void setLanguage(std::string_view code) { language_ = code; }
    bool hasRasteriser() const { return rasteriser_ != nullptr; }

    // rotation: 0 upright, -90 turned left, 90 turned right (vertical text).
    std::shared_ptr<const ScriptGlyphRun> run(std::u32string_view text, Script script, FontId font,
                                              int rotation);

    // The run's coverage again at another scale (remastered renderer): bytes of
    // (w * scale) x (h * scale), 0-255; empty without a rasteriser.
    std::vector<uint8_t> coverage(std::u32string_view text, Script script, FontId font, int scale);

    size_t cachedRuns() const { return lru_.size(); }

  private:
    struct Metrics {
        double size = 0, baseline = 0;
    };
    struct Prepared {
        std::u32string text;
        std::string face;
        Metrics metrics;
        RunMeasure measure;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0, advance = 1;
    };
    std::optional<Prepared> prepare(std::u32string_view text, Script script, FontId font);
    const std::string& faceFor(Script script);
    const Metrics& metrics(Script script, FontId font, const std::string& face);
    ScriptGlyphRun blank(std::u32string_view text, Script script, FontId font) const;
    ScriptGlyphRun render(std::u32string_view text, Script script, FontId font, int rotation);

    std::shared_ptr<TextRasteriser> rasteriser_;
    std::string language_ = "en";
    std::map<std::string, Metrics> metrics_;
    std::map<std::string, std::string> faces_;
    using Entry = std::pair<std::string, std::shared_ptr<const ScriptGlyphRun>>;
    std::list<Entry> lru_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace kst
