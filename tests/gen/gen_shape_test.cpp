/*
 * Checks the signed distance functions of each shape kind: negative inside, zero on the surface,
 * positive outside. It also checks that the bounding sphere and half-extents enclose the solid,
 * and that ray marching finds a hit with the right distance and normal.
 */
#include <gtest/gtest.h>

#include "gen/shape.h"

namespace kst::gen {
namespace {

// A point, a shape, and the exact signed distance expected there.
struct DistanceCase {
    const char* what;
    Shape shape;
    Vec3 p;
    double d;
};

// Cases are worked by hand. ellipsoid(3) at (0,5,0) gives 5 - 3 = 2. The unit box rbox(1,1,1,0) at
// (2,2,1) overshoots by (1,1,0), giving sqrt(2). An unknown kind returns kFarAway.
TEST(GenShape, DistancesPerKind) {
    const DistanceCase cases[] = {
        {"box face", rbox(2, 3, 4, 1), {5, 0, 0}, 2},
        {"box inside", rbox(2, 3, 4, 1), {0, 0, 0}, -3},
        {"box corner", rbox(1, 1, 1, 0), {2, 2, 1}, std::sqrt(2.0)},
        {"sphere", ellipsoid(3), {0, 5, 0}, 2},
        {"ellipsoid centre", ellipsoid(2, 3, 4), {0, 0, 0}, -2},
        {"capsule side", capsule(4, 1), {3, 2, 0}, 2},
        {"capsule cap", capsule(4, 1), {0, 7, 0}, 2},
        {"cylinder side", cylinder(3, 2, 0), {5, 0, 0}, 3},
        {"cylinder top", cylinder(3, 2, 0), {0, 4, 0}, 1},
        {"cone base", cone(2, 3, 1), {0, -4, 0}, 2},
        {"cone inside", cone(2, 3, 1), {0, 0, 0}, -8 / std::sqrt(20.0)},
        {"round cone bottom", rcone(3, 2, 1), {0, -6, 0}, 1},
        {"round cone top", rcone(3, 2, 1), {0, 6, 0}, 2},
        {"wedge front", wedge(2, 2, 1, 0, 0), {0, 0, 3}, 2},
        {"wedge base", wedge(2, 2, 1, 0, 0), {0, -4, 0}, 2},
        {"tapered box top", tbox(2, 2, 2, 0.5, 0), {0, 4, 0}, 0.8 * 2},
        {"tapered box side", tbox(2, 2, 2, 1, 0), {4, 0, 0}, 0.8 * 2},
        {"prism apothem", prism(2, 3, 3, 6, 1), {5, 0, 0}, 2},
        {"prism top", prism(2, 3, 3, 6, 1), {0, 5, 0}, 3},
        {"unknown kind", Shape{42, 1, 1, 1, 1, std::nullopt}, {0, 0, 0}, kFarAway},
    };
    for (const DistanceCase& c : cases) {
        // A tolerance of 1e-9 means these are exact formulas, not marched approximations.
        EXPECT_NEAR(shapeDistance(c.shape, c.p), c.d, 1e-9) << c.what;
    }
}

// The bounding sphere and box must hold every surface point, or culling cuts shapes.
TEST(GenShape, BoundsHoldTheShape) {
    const Shape shapes[] = {rbox(2, 3, 4, 1),   ellipsoid(2, 3, 4), capsule(4, 1),
                            cylinder(3, 2),     cone(2, 3, 1),      rcone(3, 2, 1),
                            wedge(2, 3, 1, -3), tbox(2, 3, 2, 1.4), prism(3, 2, 4, 5, 1.5)};
    for (const Shape& s : shapes) {
        double r = boundingRadius(s);
        Vec3 e = halfExtents(s);
        // Samples a 41x41x41 grid spaced 0.4 apart, covering -8 to 8 on each axis.
        for (int i = -20; i <= 20; ++i) {
            for (int j = -20; j <= 20; ++j) {
                for (int k = -20; k <= 20; ++k) {
                    Vec3 p{i * 0.4, j * 0.4, k * 0.4};
                    // Only points inside or on the shape are tested, since those must fit inside
                    // both bounds.
                    if (shapeDistance(s, p) > 0) continue;
                    EXPECT_LE(length(p), r + 1e-9) << "kind " << s.kind;
                    EXPECT_LE(std::fabs(p.x), e.x + 1e-9) << "kind " << s.kind;
                    EXPECT_LE(std::fabs(p.y), e.y + 1e-9) << "kind " << s.kind;
                    EXPECT_LE(std::fabs(p.z), e.z + 1e-9) << "kind " << s.kind;
                }
            }
        }
    }
}

TEST(GenShape, MarchFindsSurfaceAndNormal) {
    // The march starts 1000 units out along +z and heads toward the origin, so a sphere of radius
    // 3 is met at t = 997 with a normal pointing along +z.
    MarchHit h = marchShape(ellipsoid(3), {0, 0, 1000}, {0, 0, -1});
    ASSERT_TRUE(h.hit);
    EXPECT_NEAR(h.t, 997, 0.011);
    EXPECT_NEAR(h.n.z, 1, 1e-6);
    // x = 3.2 lies outside the radius of 3, so the ray misses.
    EXPECT_FALSE(marchShape(ellipsoid(3), {3.2, 0, 1000}, {0, 0, -1}).hit);
    // A box is clipped by its slabs: a ray parallel to an axis outside it misses at once.
    EXPECT_FALSE(marchShape(rbox(1, 1, 1, 0), {1.5, 0, 1000}, {0, 0, -1}).hit);
    // (0.9, 0.9) lies inside the unit box's x and y slabs, so this ray hits.
    EXPECT_TRUE(marchShape(rbox(1, 1, 1, 0), {0.9, 0.9, 1000}, {0, 0, -1}).hit);
}

}  // namespace
}  // namespace kst::gen
