#include "render/loading_screen_image.h"

#include <gtest/gtest.h>

namespace kst {
namespace {

// The bar's row: how many pixels of it are lit (the fill colour) and how many are the track.
std::pair<int, int> barPixels(const RgbaImage& img) {
    const int y = static_cast<int>(img.h * 0.6) + 1;
    int lit = 0, track = 0;
    for (int x = 0; x < img.w; ++x) {
        const uint8_t* p = &img.px[(static_cast<size_t>(y) * img.w + x) * 4];
        if (p[0] == 0x5A && p[1] == 0x8C && p[2] == 0xFF) ++lit;
        if (p[0] == 0x1A && p[1] == 0x20 && p[2] == 0x50) ++track;
    }
    return {lit, track};
}

TEST(LoadingScreenImage, TheBarShowsTheProgressAndTheErrorStyleHidesIt) {
    LoadingScreenImage image(nullptr, "");
    LoadingScreenView v;
    v.status = "LOADING GAME DATA";
    v.progress = 0.25;
    const RgbaImage& a = image.draw(v, {}, 800, 500);
    auto [lit, track] = barPixels(a);
    EXPECT_GT(lit, 0);
    EXPECT_NEAR(static_cast<double>(lit) / (lit + track), 0.25, 0.01);
    // The same view at the same size is not drawn again.
    image.draw(v, {}, 800, 500);
    EXPECT_FALSE(image.changed());

    v.error = true;
    const RgbaImage& b = image.draw(v, {}, 800, 500);
    EXPECT_TRUE(image.changed());
    EXPECT_EQ(barPixels(b), std::pair(0, 0));
}

TEST(LoadingScreenImage, FadingPremultipliesTheWholePicture) {
    LoadingScreenImage image(nullptr, "");
    LoadingScreenView v;
    v.alpha = 0.5;
    const RgbaImage& img = image.draw(v, {}, 64, 40);
    // The background, premultiplied: half its colour and half opaque.
    EXPECT_EQ(img.px[3], 128);
    EXPECT_EQ(img.px[2], 13);  // 0x1A halved
}

}  // namespace
}  // namespace kst
