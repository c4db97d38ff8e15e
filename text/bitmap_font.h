#pragma once
// The two classic bitmap fonts (CHARSMAL.DAT 6 x 6, GRAPHCHR.DAT 8 x 8): 224 glyphs
// for the code page 437 codes 32-255, plus the look-up that finds a glyph for any
// character, composing accented Latin letters the fonts lack.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/surface.h"

namespace kst {

enum class FontId : uint8_t { NONE = 0, BIG = 1, SMALL = 2 };

// size x size pixels, 0 or 1, row-major from the top.
struct Glyph {
    int size = 0;
    std::vector<uint8_t> px;

    explicit Glyph(int s = 0) : size(s), px(static_cast<size_t>(s) * s, 0) {}
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < size && y < size && px[static_cast<size_t>(y) * size + x] != 0;
    }
    // Writes outside the cell are dropped: generated shapes are clipped to the glyph.
    void set(int x, int y, bool v = true) {
        if (x >= 0 && y >= 0 && x < size && y < size) px[static_cast<size_t>(y) * size + x] = v ? 1 : 0;
    }
    bool hasInk() const;
    bool rowHasInk(int y) const;
    // Ink columns [lo, hi) and rows [top, bottom); lo == hi when there is no ink.
    int inkLo() const;
    int inkHi() const;
    int inkTop() const;
    int inkBottom() const;
    // Blank columns at the right edge of the cell.
    int blankRight() const;
    bool operator==(const Glyph&) const = default;
};

class BitmapFont {
  public:
    static constexpr int kGlyphCount = 224;
    static constexpr int kSoftHyphenGlyph = 13;
    static constexpr int kHalftoneGlyph = 92;
    static constexpr int kSolidGlyph = 95;

    BitmapFont(FontId id, std::vector<Glyph> glyphs);

    // CHARSMAL.DAT is read as FontId::SMALL (6 x 6), GRAPHCHR.DAT as FontId::BIG (8 x 8).
    static BitmapFont read(std::span<const uint8_t> bytes, FontId id);
    std::vector<uint8_t> write() const;

    static int sizeOf(FontId id) { return id == FontId::BIG ? 8 : 6; }

    FontId id() const { return id_; }
    int size() const { return size_; }
    bool small() const { return id_ != FontId::BIG; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }

    // The glyph for one character, or nullptr. Generated glyphs are cached per character.
    const Glyph* lookup(char32_t c) const;

    // The glyph as a surface of size x size: ink is index 1, the rest transparent 0.
    std::shared_ptr<const Surface> surface(const Glyph* g) const;

  private:
    const Glyph* lookupUncached(char32_t c) const;
    Glyph* keep(char32_t c, Glyph g) const;

    FontId id_;
    int size_;
    std::vector<Glyph> glyphs_;
    mutable std::unordered_map<char32_t, std::unique_ptr<Glyph>> generated_;
    mutable std::unordered_map<char32_t, const Glyph*> lookups_;
    mutable std::unordered_map<const Glyph*, std::shared_ptr<const Surface>> surfaces_;
};

}  // namespace kst
