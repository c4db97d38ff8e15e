/*
 * Checks where a window of a given size places the native picture, 320x200 pixels shown at 4:3
 * aspect. It checks the position and size, the horizontal and vertical scale, and how many extra
 * native columns widening adds on each side. It also checks that canvasToNative maps window points
 * back to native coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/viewport.h"

using namespace kst;

TEST(RenderViewport, WindowSizes) {
    struct Case {
        int W, H;
        bool widen;
        int x, y, w, h;
        double sx, sy, ext;
    };
    // For 1920x1080 the scale is 1080/200 = 5.4 tall and 4.5 wide, giving 320 * 4.5 = 1440 wide
    // and (1920 - 1440) / 2 = 240 bars. Widening fills them: 1920 / 4.5 = 426.67 columns, minus
    // 320, halved, gives 160/3 per side.
    const Case cases[] = {
        // 16:9 without widening: pillar bars of 240 pixels.
        {1920, 1080, false, 240, 0, 1440, 1080, 4.5, 5.4, 0},
        // With widening the extra columns fill the width.
        {1920, 1080, true, 0, 0, 1920, 1080, 4.5, 5.4, 160.0 / 3.0},
        // Exactly 4:3 of native pixels.
        {1280, 960, true, 0, 0, 1280, 960, 4.0, 4.8, 0},
        // Tall window: limited by the width, letterboxed.
        {640, 1000, false, 0, 260, 640, 480, 2.0, 2.4, 0},
        // Very wide window: widening stops at 128 columns per side.
        {4000, 600, true, 1280, 0, 1440, 600, 2.5, 3.0, 128},
        // The default window.
        {1280, 800, false, 106, 0, 1067, 800, 10.0 / 3.0, 4.0, 0},
    };
    for (const auto& c : cases) {
        Viewport v = viewport(c.W, c.H, c.widen);
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << (c.widen ? " wide" : ""));
        EXPECT_EQ(v.x, c.x);
        EXPECT_EQ(v.y, c.y);
        EXPECT_EQ(v.w, c.w);
        EXPECT_EQ(v.h, c.h);
        EXPECT_NEAR(v.sx, c.sx, 1e-12);
        EXPECT_NEAR(v.sy, c.sy, 1e-12);
        EXPECT_NEAR(v.ext, c.ext, 1e-12);
    }
}

TEST(RenderViewport, DegenerateWindowStaysFinite) {
    // A zero-sized window must still give a positive scale, so the division in canvasToNative
    // stays finite.
    Viewport v = viewport(0, 0, true);
    EXPECT_GT(v.sx, 0);
    EXPECT_GE(v.w, 0);
    NativePoint p = canvasToNative(v, 0, 0);
    EXPECT_TRUE(std::isfinite(p.x));
}

TEST(RenderViewport, CanvasToNativeInvertsThePlacement) {
    Viewport v = viewport(1920, 1080, true);
    NativePoint p = canvasToNative(v, 0, 0);
    EXPECT_NEAR(p.x, -v.ext, 1e-9);
    EXPECT_NEAR(p.y, 0, 1e-9);
    // The expected mapping is native x = (cx - v.x) / sx - ext and native y = (cy - v.y) / sy, so
    // canvas x 0 lands at -ext in the widened view.
    p = canvasToNative(v, v.x + (160 + v.ext) * v.sx, 540);
    EXPECT_NEAR(p.x, 160, 1e-9);
    EXPECT_NEAR(p.y, 100, 1e-9);
    Viewport narrow = viewport(1920, 1080, false);
    p = canvasToNative(narrow, 240, 1079);
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 1079 / 5.4, 1e-9);
}
