/*
 * Gives the menu tests fonts whose few inked glyphs are known, set into a context that also serves
 * an Arabic language file. renderList turns a draw list into a frame of palette indices by reading
 * the red channel of the reference renderer's output.
 */
#include "menu_fixtures.h"

#include "../text/text_fixtures.h"

namespace kst::testing {

namespace {

std::vector<Glyph> blankGlyphs(int size) {
    return std::vector<Glyph>(BitmapFont::kGlyphCount, Glyph(size));
}

}  // namespace

std::unique_ptr<TextContext> makeMenuTextContext() {
    std::vector<Glyph> big = blankGlyphs(8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The vectors are indexed by code minus 32. 'A' inks columns 0 to 3, code 127 is
            // solid, and code 124 inks the cells where x + y is even.
            if (x < 4) big['A' - 32].set(x, y);
            big[127 - 32].set(x, y);
            if ((x + y) % 2 == 0) big[124 - 32].set(x, y);
        }
    std::vector<Glyph> small = blankGlyphs(6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) small['H' - 32].set(x, y);
    // Arabic has a pack of its own, so menus can be laid out right to left.
    auto ctx = makeContext({{"lang/ui/ar.json", "{}"}});
    // These fonts replace the default test fonts that makeContext loaded.
    ctx->setFonts(BitmapFont(FontId::SMALL, std::move(small)), BitmapFont(FontId::BIG, std::move(big)));
    return ctx;
}

std::vector<std::pair<int, int>> MenuRig::played() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& p : sounds.played) out.emplace_back(p.id, p.params.panning);
    return out;
}

IndexFrame renderList(const DrawList& list) {
    // Red = index; remap table 4 sends the low indices to kShaded.
    Palette palette;
    for (int i = 0; i < 256; ++i) palette.set(i, static_cast<uint8_t>(i), 0, 0);
    RemapTables remaps;
    // Indices below 100 map to kShaded under table 4; the rest map to themselves.
    for (int i = 0; i < 256; ++i) remaps.tables[4][i] = static_cast<uint8_t>(i < 100 ? kShaded : i);
    RgbaImage rgba = renderClassicReference(list, palette, remaps);
    IndexFrame f{rgba.w, rgba.h, std::vector<int>(static_cast<size_t>(rgba.w) * rgba.h)};
    // The red channel is the first of each pixel's four bytes.
    for (size_t i = 0; i < f.px.size(); ++i) f.px[i] = rgba.px[i * 4];
    return f;
}

}  // namespace kst::testing
