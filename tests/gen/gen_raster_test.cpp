/*
 * Exercises the rasteriser and the hit-point extractor on small scenes. A scene is placed shapes,
 * each with a material and an owning joint. draw turns the scene into a Picture: an offset,
 * palette-index pixels, and a per-pixel owner joint, with 0 and -1 meaning empty. hitPoints reads
 * the owner map, and cutToRect re-frames a picture on a background colour.
 */
#include <gtest/gtest.h>

#include <set>

#include "gen/hit_points.h"
#include "gen/raster.h"

namespace kst::gen {
namespace {

// Gives a shape a default Mat3, a position, a material and a joint. The bounding radius is taken
// from the shape itself, so culling matches the shape.
PlacedShape placed(Shape s, Vec3 pos, Material m, int joint) {
    return {s, Mat3{}, pos, m, boundingRadius(s), joint};
}

// An empty scene still yields a valid 1x1 picture at the origin, transparent and owned by no
// joint.
TEST(GenRaster, NoShapesIsOneTransparentPixel) {
    Picture p = draw({}, 1, 1.2);
    EXPECT_EQ(p.w, 1);
    EXPECT_EQ(p.h, 1);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.data, std::vector<uint8_t>{0});
    EXPECT_EQ(p.owner, std::vector<int>{-1});
}

// Material 2 shades into the 16-entry ramp 32 to 47, that is 2 * 16 to 2 * 16 + 15. Every covered
// pixel must be owned by joint 3, and every empty one by -1.
TEST(GenRaster, RampIndicesAndOwners) {
    Picture p = draw({placed(ellipsoid(6), {0, 10, 0}, mat(2), 3)}, 1, 1.2);
    int covered = 0;
    for (size_t i = 0; i < p.data.size(); ++i) {
        if (!p.data[i]) {
            EXPECT_EQ(p.owner[i], -1);
            continue;
        }
        ++covered;
        EXPECT_GE(p.data[i], 32);
        EXPECT_LE(p.data[i], 47);
        EXPECT_EQ(p.owner[i], 3);
    }
    EXPECT_GT(covered, 60);
    // Rows are 1.2 units: the sphere is wider than tall in pixels.
    EXPECT_LT(p.y, 0);
}

// A glow material draws one flat index instead of a shaded ramp. The "fire" effect material stays
// inside indices 240 to 243.
TEST(GenRaster, GlowIsFlatAndEffectUsesItsRange) {
    Picture glow = draw({placed(rbox(4, 4, 4, 0), {0, 0, 0}, mat(1, 0, 0.5, true), 0)}, 1, 1.2);
    std::set<uint8_t> seen;
    for (uint8_t v : glow.data) {
        if (v) seen.insert(v);
    }
    EXPECT_EQ(seen, std::set<uint8_t>{static_cast<uint8_t>(16 + 13)});  // 16 + round(15 * 0.85)
    Picture fx = draw({placed(ellipsoid(5), {0, 0, 0}, effectMat("fire"), -1)}, 1, 1.2);
    for (uint8_t v : fx.data) {
        if (v) {
            EXPECT_GE(v, 240);
            EXPECT_LE(v, 243);
        }
    }
}

// A part 3 units nearer darkens the pixels beside it; one 2 units nearer does not.
TEST(GenRaster, SeamOnlyBehindNearerParts) {
    // A 10x10 back plate with a 3x3 part at depth `gap` in front of it. The function sums the back
    // plate's pixels that touch the part's pixels on one of their four sides, and sets `count` to
    // how many there are.
    auto ring = [](double gap, int& count) {
        std::vector<PlacedShape> s{placed(rbox(10, 10, 1, 0), {0, 0, 0}, mat(0), 0),
                                   placed(rbox(3, 3, 1, 0), {0, 0, gap}, mat(0), 1)};
        Picture p = draw(s, 1, 1.2);
        int sum = 0;
        count = 0;
        for (int m = 1; m + 1 < p.h; ++m) {
            for (int n = 1; n + 1 < p.w; ++n) {
                size_t i = static_cast<size_t>(m) * p.w + n;
                if (p.owner[i] != 0) continue;
                if (p.owner[i - 1] == 1 || p.owner[i + 1] == 1 || p.owner[i - p.w] == 1 ||
                    p.owner[i + p.w] == 1) {
                    sum += p.data[i];
                    ++count;
                }
            }
        }
        return sum;
    };
    int near = 0, far = 0;
    int flush = ring(2.0, near);
    int seamed = ring(3.0, far);
    // The same border pixels are compared in both scenes, so the two sums can be compared
    // directly.
    ASSERT_EQ(near, far);
    ASSERT_GT(near, 10);
    // Averaged over the border, the 3-unit gap must darken each pixel by more than half a palette
    // step.
    EXPECT_GT(flush - seamed, near / 2);
}

// hitPoints takes the joints that hit, a vertical offset and a frame id. It keeps at most 24
// outline pixels of those joints.
TEST(GenHitPoints, OutlineOfTheHittingJointsOnly) {
    Picture p = draw(
        {placed(ellipsoid(20), {0, 0, 0}, mat(0), 5), placed(ellipsoid(3), {40, 0, 0}, mat(0), 6)}, 1, 1.2);
    auto big = hitPoints(p, {5}, 0, 2);
    EXPECT_EQ(big.size(), 24u);  // thinned from many more outline pixels
    for (const HitPoint& h : big) {
        // The big sphere has radius 20 at the origin, so its outline stays left of x = 22 and the
        // small sphere at x = 40 is not included.
        EXPECT_LT(h.x, 22);
        EXPECT_EQ(h.frameId, 2);
        EXPECT_EQ(h.nullValue, 0);
    }
    auto small = hitPoints(p, {6}, 60, 0);
    ASSERT_FALSE(small.empty());
    EXPECT_LE(small.size(), 24u);
    // The 60 passed in is added to each y, so points near the small sphere's centre row land above
    // 50.
    for (const HitPoint& h : small) EXPECT_GT(h.y, 50);  // the move's offset is added
    // Joints that draw no pixels, or an empty joint set, yield no points.
    EXPECT_TRUE(hitPoints(p, {9}, 0, 0).empty());        // joint not visible
    EXPECT_TRUE(hitPoints(p, {}, 0, 0).empty());
}

// The cut starts at model point (-2,-2) and is 10x8 pixels. Places with no shape get 208 and owner
// -1.
TEST(GenRaster, CutToRectangleOnBackground) {
    Picture p = draw({placed(ellipsoid(4), {0, 0, 0}, mat(0), 2)}, 1, 1.2);
    Picture c = cutToRect(p, -2, -2, 10, 8, 208);
    EXPECT_EQ(c.w, 10);
    EXPECT_EQ(c.h, 8);
    EXPECT_EQ(c.data[9], 208);  // top-right corner lies outside the sphere
    EXPECT_EQ(c.owner[9], -1);
    // The model origin (0,0) sits 2 pixels right of and 2 rows below the cut's corner, at index 2
    // * 10 + 2.
    EXPECT_NE(c.data[2 * 10 + 2], 208);  // the model's origin is inside it
    EXPECT_EQ(c.owner[2 * 10 + 2], 2);
}

}  // namespace
}  // namespace kst::gen
