#pragma once
// The solid shapes robots are built from: their signed distance functions,
// bounding spheres and boxes, and the ray-march that finds a shape's surface.
#include <optional>

#include "gen/geometry.h"

namespace kst::gen {

enum ShapeKind : int {
    RBOX = 0,
    ELLIPSOID = 1,
    CAPSULE = 2,
    CYLINDER = 3,
    CONE = 4,
    RCONE = 5,
    WEDGE = 6,
    TBOX = 7,
    PRISM = 8,
};

inline constexpr int kShapeKindCount = 9;
// What an unknown kind measures: never hit.
inline constexpr double kFarAway = 1e9;

struct Shape {
    int kind = RBOX;
    double a = 0, b = 0, c = 0, r = 0;
    std::optional<double> k;
    bool operator==(const Shape&) const = default;
};

// k with the kind's default when absent.
double shapeK(const Shape& s);
double shapeDistance(const Shape& s, const Vec3& p);
double boundingRadius(const Shape& s);
Vec3 halfExtents(const Shape& s);

struct MarchHit {
    bool hit = false;
    double t = 0;
    Vec3 p;
    Vec3 n;
};

// Ray origin o and unit direction v in the shape's own frame.
MarchHit marchShape(const Shape& s, const Vec3& o, const Vec3& v);

// Authoring forms used by robot definitions.
Shape rbox(double a, double b, double c, double r = 1);
Shape ellipsoid(double a, double b, double c);
inline Shape ellipsoid(double a) {
    return ellipsoid(a, a, a);
}
Shape capsule(double a, double r);
Shape cylinder(double a, double r, double c = 0.6);
Shape cone(double a, double r, double b);
Shape rcone(double a, double r, double b);
Shape wedge(double a, double b, double c, double k = 0, double r = 0.4);
Shape tbox(double a, double b, double c, double k, double r = 1);
Shape prism(double a, double r, double b, int n = 6, double c = 1);
inline Shape prism(double a, double r) {
    return prism(a, r, r);
}

}  // namespace kst::gen
