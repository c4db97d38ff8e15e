/*
 * Checks the glyph atlas built from distance fields. The squared distance transform is compared
 * with a brute-force search, and the signed field's byte scale is checked at an edge. Further
 * checks cover the list of glyphs to tile with their keys, the layout of tiles built from a test
 * typeface, and the worker that builds the atlas. That worker reports NONE when there is no usable
 * typeface and READY once an atlas exists.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/text/pixel_typeface.h"
#include "tests/text/text_fixtures.h"
#include "text/distance_field.h"
#include "text/glyph_atlas.h"

using namespace kst;
using namespace kst::testing;

TEST(TextDistance, MatchesBruteForceOnSmallMasks) {
    // A fixed seed keeps the 30 random masks the same on every run. Each mask is 1 to 9 cells wide
    // and high, so the brute force stays small.
    std::mt19937 rng(7);
    for (int round = 0; round < 30; ++round) {
        int w = 1 + static_cast<int>(rng() % 9), h = 1 + static_cast<int>(rng() % 9);
        std::vector<double> f(static_cast<size_t>(w) * h);
        for (auto& v : f) {
            int kind = static_cast<int>(rng() % 4);
            // A quarter of the cells are 0, a quarter take a small value from 0 to 99/400 =
            // 0.2475, and the other half are infinite, so masks with no finite cell occur too.
            v = kind == 0 ? 0 : kind == 1 ? (rng() % 100) / 400.0 : kDistanceInfinity;
        }
        std::vector<double> brute(f.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The start lies above any sum the loop can reach, so a cell with no finite source
                // keeps a value at or above kDistanceInfinity.
                double best = kDistanceInfinity * 4;
                for (int qy = 0; qy < h; ++qy)
                    for (int qx = 0; qx < w; ++qx)
                        best = std::min(best, (x - qx) * (x - qx) + (y - qy) * (y - qy) + f[qy * w + qx]);
                brute[y * w + x] = best;
            }
        // The transform works in place: f now holds, for each cell, the least squared distance to
        // any cell plus that cell's own value.
        squaredDistanceTransform(f, w, h);
        for (size_t i = 0; i < f.size(); ++i) {
            // Cells with no finite source are only required to stay infinite, since their exact
            // value differs between the two methods.
            if (brute[i] >= kDistanceInfinity)
                EXPECT_GE(f[i], kDistanceInfinity) << round;
            else
                EXPECT_NEAR(f[i], brute[i], 1e-9) << round << " at " << i;
        }
    }
}

TEST(TextDistance, FieldIsHighInsideAndHalfOnTheEdge) {
    // A 24-pixel-wide band, fully covered in columns 12..35, half covered at 36.
    int w = 60, h = 4;
    std::vector<float> cov(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 12; x < 36; ++x) cov[y * w + x] = 1;
        cov[y * w + 36] = 0.5f;
    }
    auto field = signedDistanceField(cov, w, h);
    // A half-covered pixel sits on the edge and gets the middle value, 128.
    EXPECT_EQ(field[1 * w + 36], 128);
    // 12 atlas pixels (one font pixel) from the edge: 128 + 127 / 2.5, rounded.
    EXPECT_EQ(field[1 * w + 24], 179);
    // Twelve pixels outside the edge mirror the inside case: 128 - 127 / 2.5 = 77.2, which rounds
    // to 77.
    EXPECT_EQ(field[1 * w + 48], 77);
}

TEST(TextAtlas, TileListKeys) {
    auto ctx = makeContext();
    auto list = atlasGlyphList(*ctx->font(FontId::SMALL), *ctx->font(FontId::BIG));
    std::map<std::string, const AtlasGlyph*> byKey;
    for (auto& g : list) byKey[g.key] = &g;
    // The map holding as many entries as the list shows that no two tiles share a key.
    EXPECT_EQ(byKey.size(), list.size());
    ASSERT_TRUE(byKey.count("small/95"));
    EXPECT_EQ(byKey["small/95"]->kind, AtlasGlyph::SOLID);
    EXPECT_EQ(byKey["big/92"]->kind, AtlasGlyph::HALFTONE);
    EXPECT_TRUE(byKey.count("big/33"));  // A
    // The key with a trailing space is absent, so keys are matched exactly rather than by prefix.
    EXPECT_FALSE(byKey.count("big/92 "));
    EXPECT_FALSE(byKey.count("small/0"));   // the space has no ink
    EXPECT_TRUE(byKey.count("big/98"));     // the big font's own é
    EXPECT_FALSE(byKey.count("small/98"));  // blank in the small font
    EXPECT_TRUE(byKey.count("big/u00C1"));
    ASSERT_TRUE(byKey.count("big/u00F3"));    // ó is composed in the big font
    // Keys take the form font/index for the font's own glyphs and font/uXXXX for composed ones. A
    // small accented letter is listed once, under its capital's code point, and flagged
    // accentedCapital.
    ASSERT_TRUE(byKey.count("small/u00C1"));  // small keys use the capital
    EXPECT_FALSE(byKey.count("small/u00E1"));
    EXPECT_TRUE(byKey["small/u00C1"]->accentedCapital);
    EXPECT_FALSE(byKey["big/u00F3"]->accentedCapital);
}

TEST(TextAtlas, BuildsTilesIntoTheAtlas) {
    auto ctx = makeContext();
    auto list = atlasGlyphList(*ctx->font(FontId::SMALL), *ctx->font(FontId::BIG));
    PixelTypeface face(*ctx->font(FontId::BIG));
    auto atlas = buildGlyphAtlas(list, face);
    // 2304 is 16 tiles of 144 pixels, so there are 16 tiles to a row. Rows are added for the list
    // size rounded up to a multiple of 16.
    EXPECT_EQ(atlas.w, 2304);
    EXPECT_EQ(atlas.h, 144 * static_cast<int>((list.size() + 15) / 16));
    EXPECT_EQ(atlas.tiles.size(), list.size());
    EXPECT_TRUE(atlas.halftone.count("small/92"));
    auto [sx, sy] = atlas.tiles.at("big/95");
    auto at = [&](int x, int y) { return atlas.pixels[static_cast<size_t>(y) * atlas.w + x]; };
    // Pixel (72, 72) is the tile's middle, inside the solid square, so its field value is high. A
    // pixel near the tile border is far outside the ink and comes out low.
    EXPECT_GT(at(sx + 72, sy + 72), 200);  // the middle of the solid square
    EXPECT_LT(at(sx + 2, sy + 2), 60);     // the border
    auto [ax, ay] = atlas.tiles.at("big/33");
    int ink = 0;
    for (int y = 0; y < 144; ++y)
        for (int x = 0; x < 144; ++x) ink += at(ax + x, ay + y) > 128;
    // Counting pixels above the 128 edge value checks that the 'A' tile actually holds a sizable
    // inked area.
    EXPECT_GT(ink, 500);
}

TEST(TextAtlas, BuilderRunsOnAWorkerAndFallsBack) {
    auto ctx = makeContext();
    const BitmapFont& small = *ctx->font(FontId::SMALL);
    const BitmapFont& big = *ctx->font(FontId::BIG);
    // Polls every 5 ms, for at most 2000 rounds (10 seconds), until the state leaves BUILDING.
    auto wait = [](GlyphAtlasBuilder& b) {
        for (int i = 0; i < 2000 && b.poll() == GlyphAtlasBuilder::State::BUILDING; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return b.poll();
    };

    GlyphAtlasBuilder none([](std::vector<uint8_t>) { return std::unique_ptr<AtlasTypeface>(); });
    none.start(std::nullopt, small, big);
    // Without a file the builder reports NONE at once, before any worker is involved.
    EXPECT_EQ(none.poll(), GlyphAtlasBuilder::State::NONE);

    GlyphAtlasBuilder unreadable([](std::vector<uint8_t>) { return std::unique_ptr<AtlasTypeface>(); });
    unreadable.start(std::vector<uint8_t>{1, 2, 3}, small, big);
    EXPECT_EQ(wait(unreadable), GlyphAtlasBuilder::State::NONE);
    EXPECT_EQ(unreadable.atlas(), nullptr);

    // The counter is atomic because the factory runs on the builder's worker thread while the test
    // reads it.
    std::atomic<int> calls{0};
    GlyphAtlasBuilder flaky([&](std::vector<uint8_t> file) -> std::unique_ptr<AtlasTypeface> {
        EXPECT_EQ(file.size(), 3u);
        if (calls++ == 0) throw std::runtime_error("worker failed");
        return std::make_unique<PixelTypeface>(BitmapFont::read(bigFontFile(), FontId::BIG));
    });
    flaky.start(std::vector<uint8_t>{1, 2, 3}, small, big);
    EXPECT_EQ(wait(flaky), GlyphAtlasBuilder::State::READY);
    // The factory received the same 3-byte file both times. After the first call threw, a second
    // call was made and its typeface built the atlas.
    EXPECT_EQ(calls, 2);
    ASSERT_NE(flaky.atlas(), nullptr);
    EXPECT_GT(flaky.atlas()->tiles.size(), 100u);
}
