// The remastered typeface the set-up fetches (fonts/Orbitron.ttf): FreeType loads it,
// its weight axis works, and the distance-field atlas builds from it. Without the
// file there is no atlas, which is not a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "host/text_raster.h"
#include "text/glyph_atlas.h"

namespace kst {
namespace {

std::optional<std::vector<uint8_t>> typefaceFile() {
    std::ifstream f(std::filesystem::path(KESTROM_SOURCE_DIR) / "fonts" / "Orbitron.ttf", std::ios::binary);
    if (!f) return std::nullopt;
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(f), {}};
}

// Every printable character a box of ink, one column and row in from the edges.
BitmapFont boxFont(FontId id) {
    const int size = BitmapFont::sizeOf(id);
    std::vector<uint8_t> bytes(static_cast<size_t>(BitmapFont::kGlyphCount) * size, 0);
    for (int g = 1; g < 95; ++g) {
        for (int row = 1; row < size - 1; ++row) {
            bytes[static_cast<size_t>(g) * size + row] = static_cast<uint8_t>(((1 << (size - 1)) - 1) & ~1);
        }
    }
    return BitmapFont::read(bytes, id);
}

TEST(OrbitronAtlas, TypefaceLoadsWithItsWeightsAndBuildsTheAtlas) {
    auto file = typefaceFile();
    if (!file) GTEST_SKIP() << "fonts/Orbitron.ttf is not there (tools/setup.sh fetches it)";
    auto face = loadAtlasTypeface(*file);
    ASSERT_NE(face, nullptr);

    face->setWeight(400);
    auto light = face->ink(U'I', 100);
    face->setWeight(900);
    auto heavy = face->ink(U'I', 100);
    ASSERT_TRUE(light && heavy);
    EXPECT_GT(heavy->right - heavy->left, (light->right - light->left) * 1.3)
        << "the weight axis has no effect";

    const BitmapFont small = boxFont(FontId::SMALL), big = boxFont(FontId::BIG);
    const auto glyphs = atlasGlyphList(small, big);
    const GlyphAtlas atlas = buildGlyphAtlas(glyphs, *face);
    EXPECT_EQ(atlas.w, GlyphAtlas::kWidth);
    EXPECT_EQ(atlas.pixels.size(), static_cast<size_t>(atlas.w) * atlas.h);
    EXPECT_EQ(atlas.tiles.size(), glyphs.size());
    // Each character tile (keys are glyph numbers: A, H, g) holds ink: texels inside the
    // outline lie above the edge value 128.
    for (const char* key : {"small/33", "big/40", "big/71"}) {
        auto it = atlas.tiles.find(key);
        ASSERT_NE(it, atlas.tiles.end()) << key;
        const auto [tx, ty] = it->second;
        int inside = 0;
        for (int y = 0; y < GlyphAtlas::kTile; ++y)
            for (int x = 0; x < GlyphAtlas::kTile; ++x)
                inside += atlas.pixels[static_cast<size_t>(ty + y) * atlas.w + tx + x] > 128;
        EXPECT_GT(inside, 200) << key;
    }
}

TEST(OrbitronAtlas, NoTypefaceFileMeansNoAtlas) {
    EXPECT_EQ(loadAtlasTypeface({}), nullptr);
    EXPECT_EQ(loadAtlasTypeface(std::vector<uint8_t>(64, 0x41)), nullptr);
}

}  // namespace
}  // namespace kst
