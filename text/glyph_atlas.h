#pragma once
// The distance-field atlas of the remastered typeface: every classic glyph drawn
// by a TrueType face (fonts/Orbitron.ttf) into a 144 x 144 tile, matched to the
// bitmap glyph's ink, and stored as a signed distance field. Built on a worker
// thread from copies of the fonts; without the typeface there is no atlas.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "text/bitmap_font.h"

namespace kst {

struct GlyphAtlas {
    static constexpr int kScale = 12;  // atlas pixels per font pixel
    static constexpr int kTile = 144;
    static constexpr int kTilesPerRow = 16;
    static constexpr int kWidth = kTile * kTilesPerRow;

    int w = 0, h = 0;
    std::vector<uint8_t> pixels;                       // one byte a pixel, see signedDistanceField
    std::map<std::string, std::pair<int, int>> tiles;  // key to the tile's top-left corner
    std::set<std::string> halftone;
};

// Ink box of a face glyph in pixels at a size: x from the pen, y down from the baseline.
struct FaceInk {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// A TrueType face as the atlas needs it (FreeType on the desktop host).
class AtlasTypeface {
  public:
    virtual ~AtlasTypeface() = default;
    virtual void setWeight(int weight) = 0;
    virtual double ascender(double size) = 0;
    virtual std::optional<FaceInk> ink(char32_t c, double size) = 0;
    // Adds (by maximum) the coverage of c, its outline scaled by (sx, sy) about the
    // pen at (x, baseline), into the rows [clipTop, clipBottom) of a w x h image.
    virtual void draw(char32_t c, double size, double x, double baseline, double sx, double sy, int clipTop,
                      int clipBottom, std::span<float> coverage, int w, int h) = 0;
};

// Loads a face from the bytes of a TrueType file; nullptr when it cannot.
using TypefaceLoader = std::function<std::unique_ptr<AtlasTypeface>(std::vector<uint8_t> file)>;

struct AtlasGlyph {
    enum Kind : uint8_t { CHARACTER, SOLID, HALFTONE };
    std::string key;  // "small/65", "big/u00C0"
    FontId font = FontId::SMALL;
    Glyph glyph;
    char32_t ch = 0;  // the character the face draws
    Kind kind = CHARACTER;
    bool accentedCapital = false;
};

// The tiles of both fonts, in atlas order.
std::vector<AtlasGlyph> atlasGlyphList(const BitmapFont& small, const BitmapFont& big);

GlyphAtlas buildGlyphAtlas(const std::vector<AtlasGlyph>& glyphs, AtlasTypeface& face);

// Builds the atlas once on a worker thread; the game thread polls for it.
class GlyphAtlasBuilder {
  public:
    enum class State { IDLE, BUILDING, READY, NONE };

    explicit GlyphAtlasBuilder(TypefaceLoader loader) : loader_(std::move(loader)) {}
    ~GlyphAtlasBuilder();
    GlyphAtlasBuilder(const GlyphAtlasBuilder&) = delete;
    GlyphAtlasBuilder& operator=(const GlyphAtlasBuilder&) = delete;

    // `file` is fonts/Orbitron.ttf, or nothing when it is absent (then there is no atlas).
    void start(std::optional<std::vector<uint8_t>> file, const BitmapFont& small, const BitmapFont& big);
    // On the game thread. When the worker failed, the build runs here instead.
    State poll();
    std::shared_ptr<const GlyphAtlas> atlas() const { return atlas_; }

  private:
    std::shared_ptr<const GlyphAtlas> buildNow();

    TypefaceLoader loader_;
    State state_ = State::IDLE;
    std::vector<uint8_t> file_;
    std::vector<AtlasGlyph> glyphs_;
    std::thread worker_;
    std::mutex mutex_;
    std::atomic<bool> done_{false};
    bool failed_ = false;
    std::shared_ptr<const GlyphAtlas> result_, atlas_;
};

}  // namespace kst
