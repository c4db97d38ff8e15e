/*
 * Stores the two classic bitmap fonts. Glyph ink queries scan the cell's pixels. read unpacks one
 * byte per row, with the leftmost pixel in the highest used bit, and write packs the glyphs back
 * the same way. The constructor checks the glyph count and the cell size. lookup remembers the
 * lookupUncached result for each character, nullptr included. keep holds generated glyphs on the
 * heap, and surface caches one Surface per glyph pointer; these caches are mutable so const
 * methods can fill them.
 */
#include "text/bitmap_font.h"

#include <string>

#include "core/error.h"

namespace kst {

bool Glyph::hasInk() const {
    for (auto p : px)
        if (p) return true;
    return false;
}

bool Glyph::rowHasInk(int y) const {
    for (int x = 0; x < size; ++x)
        if (at(x, y)) return true;
    return false;
}

int Glyph::inkLo() const {
    // Scans column by column, so the first column with any ink wins. An empty glyph gives 0, as
    // inkHi does, so lo equals hi.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (at(x, y)) return x;
    return 0;
}

int Glyph::inkHi() const {
    // Returns one past the last ink column. In a 6-wide glyph whose last ink is in column 3, this
    // gives 4.
    for (int x = size - 1; x >= 0; --x)
        for (int y = 0; y < size; ++y)
            if (at(x, y)) return x + 1;
    return 0;
}

int Glyph::inkTop() const {
    for (int y = 0; y < size; ++y)
        if (rowHasInk(y)) return y;
    return 0;
}

int Glyph::inkBottom() const {
    for (int y = size - 1; y >= 0; --y)
        if (rowHasInk(y)) return y + 1;
    return 0;
}

int Glyph::blankRight() const {
    // With ink in columns 1 to 3 of a 6-wide cell, inkHi is 4 and this gives 2. An empty glyph
    // counts the whole width, 6.
    return hasInk() ? size - inkHi() : size;
}

BitmapFont::BitmapFont(FontId id, std::vector<Glyph> glyphs)
    : id_(id == FontId::NONE ? FontId::SMALL : id), size_(sizeOf(id_)), glyphs_(std::move(glyphs)) {
    if (glyphs_.size() != kGlyphCount) throw Error("Font: expected 224 glyphs");
    for (auto& g : glyphs_)
        if (g.size != size_) throw Error("Font: glyph size does not match the font");
}

BitmapFont BitmapFont::read(std::span<const uint8_t> bytes, FontId id) {
    int s = sizeOf(id);
    // Needs 224 × 6 = 1344 bytes for the small font or 224 × 8 = 1792 for the big one. Any bytes
    // past that are ignored.
    size_t need = static_cast<size_t>(kGlyphCount) * s;
    if (bytes.size() < need)
        throw Error("Font: file too small (" + std::to_string(bytes.size()) + " < " + std::to_string(need) +
                    ")");
    std::vector<Glyph> glyphs;
    glyphs.reserve(kGlyphCount);
    for (int g = 0; g < kGlyphCount; ++g) {
        Glyph glyph(s);
        for (int y = 0; y < s; ++y) {
            uint8_t row = bytes[static_cast<size_t>(g) * s + y];
            // Only the low `size` bits are pixels; higher bits would land left of the cell.
            for (int x = 0; x < s; ++x) glyph.set(x, y, (row >> (s - 1 - x)) & 1);
        }
        glyphs.push_back(std::move(glyph));
    }
    return BitmapFont(id, std::move(glyphs));
}

std::vector<uint8_t> BitmapFont::write() const {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(kGlyphCount) * size_);
    for (auto& g : glyphs_) {
        for (int y = 0; y < size_; ++y) {
            uint8_t row = 0;
            for (int x = 0; x < size_; ++x)
                if (g.at(x, y)) row |= static_cast<uint8_t>(1 << (size_ - 1 - x));
            out.push_back(row);
        }
    }
    return out;
}

const Glyph* BitmapFont::lookup(char32_t c) const {
    auto it = lookups_.find(c);
    if (it != lookups_.end()) return it->second;
    const Glyph* g = lookupUncached(c);
    // nullptr is cached too, so a character with no glyph is looked up only once.
    lookups_.emplace(c, g);
    return g;
}

Glyph* BitmapFont::keep(char32_t c, Glyph g) const {
    auto& slot = generated_[c];
    slot = std::make_unique<Glyph>(std::move(g));
    return slot.get();
}

std::shared_ptr<const Surface> BitmapFont::surface(const Glyph* g) const {
    if (!g) return nullptr;
    auto it = surfaces_.find(g);
    if (it != surfaces_.end()) return it->second;
    // Keyed by the glyph's address, so the cache depends on glyphs_ and generated_ not moving
    // their glyphs.
    auto s = std::make_shared<Surface>(g->size, g->size, g->px, 0);
    s->source = {"generated", "font"};
    surfaces_.emplace(g, s);
    return s;
}

}  // namespace kst
