/*
 * Measures signed distances to the nine shape kinds, each in its own frame, and uses them to
 * ray-march a shape's surface. shapeDistance dispatches on kind to a closed-form distance, with
 * boxDistance and triangleDistance as shared helpers. boundingRadius and halfExtents give a sphere
 * and a box around each kind. marchShape clips the ray to the bounding sphere (and, for the two
 * box kinds, to the padded half-extent box), steps along it by the distance until within
 * tolerance, and takes the normal from central differences. The fields a, b, c, r and k mean
 * different things per kind, as the constructors at the end map them.
 */
#include "gen/shape.h"

#include <algorithm>

#include "core/numbers.h"

namespace kst::gen {
namespace {

// Distance below which the march counts a hit; also pads the bounding sphere and box so a surface
// lying on them is not clipped away.
constexpr double kTolerance = 0.01;
constexpr int kMaxSteps = 96;
// Smallest advance per step, so the march keeps moving when the distance is near zero or negative.
constexpr double kMinStep = 0.005;
constexpr double kNormalStep = 0.005;

double clampd(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Rounded box with inner half sizes a, b, c grown outward by r. Example a=b=c=1, r=0 at (3,0,0):
// q=(2,-1,-1), outside=2, inside=0, giving 2.
double boxDistance(double x, double y, double z, double a, double b, double c, double r) {
    double qx = std::fabs(x) - a, qy = std::fabs(y) - b, qz = std::fabs(z) - c;
    double outside = length3(std::max(qx, 0.0), std::max(qy, 0.0), std::max(qz, 0.0));
    double inside = std::min(std::max(qx, std::max(qy, qz)), 0.0);
    return outside + inside - r;
}

// Signed distance to a triangle in the plane, negative inside.
double triangleDistance(double px, double py, Vec2 p0, Vec2 p1, Vec2 p2) {
    // Each edge call gives the vector from the point to the nearest point of that edge, so dd is
    // the squared distance to the boundary. s is the triangle's winding, which lets the inside
    // test work for either vertex order: inside makes ds positive and the result negative.
    double e0x = p1.x - p0.x, e0y = p1.y - p0.y;
    double e1x = p2.x - p1.x, e1y = p2.y - p1.y;
    double e2x = p0.x - p2.x, e2y = p0.y - p2.y;
    double v0x = px - p0.x, v0y = py - p0.y;
    double v1x = px - p1.x, v1y = py - p1.y;
    double v2x = px - p2.x, v2y = py - p2.y;
    auto edge = [](double vx, double vy, double ex, double ey, double& qx, double& qy) {
        double ee = ex * ex + ey * ey;
        // An edge between two equal vertices has zero length, so h falls back to 0 and the nearest
        // point is its start.
        double h = ee > 0 ? clampd((vx * ex + vy * ey) / ee, 0, 1) : 0;
        qx = vx - ex * h;
        qy = vy - ey * h;
    };
    double q0x, q0y, q1x, q1y, q2x, q2y;
    edge(v0x, v0y, e0x, e0y, q0x, q0y);
    edge(v1x, v1y, e1x, e1y, q1x, q1y);
    edge(v2x, v2y, e2x, e2y, q2x, q2y);
    double cross = e0x * e2y - e0y * e2x;
    double s = cross > 0 ? 1.0 : (cross < 0 ? -1.0 : 0.0);
    double dd = std::min(std::min(q0x * q0x + q0y * q0y, q1x * q1x + q1y * q1y), q2x * q2x + q2y * q2y);
    double ds = std::min(std::min(s * (v0x * e0y - v0y * e0x), s * (v1x * e1y - v1y * e1x)),
                         s * (v2x * e2y - v2y * e2x));
    double sign = ds > 0 ? 1.0 : (ds < 0 ? -1.0 : 0.0);
    return -std::sqrt(dd) * sign;
}

int prismSides(const Shape& s) {
    // A k of 2 gives 3, the smallest polygon.
    return static_cast<int>(std::max<int64_t>(3, num::roundHalfUpInt(shapeK(s))));
}

double prismDepth(const Shape& s) {
    // A zero c would divide z by zero in shapeDistance, so it stands for depth 1, no stretch.
    return s.c == 0 ? 1.0 : s.c;
}

}  // namespace

double shapeK(const Shape& s) {
    // Without k, a tapered box gets factor 1 (no taper), a prism 6 sides, and every other kind 0,
    // which puts a wedge's apex over the centre of its base.
    if (s.k) return *s.k;
    switch (s.kind) {
        case TBOX:
            return 1;
        case PRISM:
            return 6;
        default:
            return 0;
    }
}

double shapeDistance(const Shape& s, const Vec3& p) {
    double x = p.x, y = p.y, z = p.z;
    switch (s.kind) {
        case RBOX:
            return boxDistance(x, y, z, s.a, s.b, s.c, s.r);
        case ELLIPSOID: {
            // Sphere of radius 2 at (4,0,0): k0=2, k1=1, result 2*1/1=2.
            double k0 = length3(x / s.a, y / s.b, z / s.c);
            double k1 = length3(x / (s.a * s.a), y / (s.b * s.b), z / (s.c * s.c));
            // At the centre k1 is 0, so the depth there is taken as the smallest semi-axis instead
            // of dividing by zero.
            if (k1 == 0) return -std::min(s.a, std::min(s.b, s.c));
            return k0 * (k0 - 1) / k1;
        }
        case CAPSULE:
            // The point is measured to the nearest point of the segment y in [-a, a]. Example a=3,
            // r=1 at (0,5,0): clamped y is 3, gap 2, result 1.
            return length3(x, y - clampd(y, -s.a, s.a), z) - s.r;
        case CYLINDER: {
            // Radius r and half-height a are both shrunk by the rounding c, measured as a 2D box
            // in (radial, y), then c is taken off to round the rim.
            double u = length2(x, z) - s.r + s.c;
            double v = std::fabs(y) - s.a + s.c;
            return std::min(std::max(u, v), 0.0) + length2(std::max(u, 0.0), std::max(v, 0.0)) - s.c;
        }
        case CONE: {
            // Radius r at y=-a and b at y=a: ca measures to the nearer cap, cb to the slanted side
            // clamped between the rims, and the point is inside only when inside both.
            double q = length2(x, z);
            double cax = q - std::min(q, y < 0 ? s.r : s.b);
            double cay = std::fabs(y) - s.a;
            double k1x = s.b, k1y = s.a;
            double k2x = s.b - s.r, k2y = 2 * s.a;
            double k22 = k2x * k2x + k2y * k2y;
            double h = k22 > 0 ? clampd(((k1x - q) * k2x + (k1y - y) * k2y) / k22, 0, 1) : 0;
            double cbx = q - k1x + k2x * h;
            double cby = y - k1y + k2y * h;
            double sign = (cbx < 0 && cay < 0) ? -1.0 : 1.0;
            return sign * std::sqrt(std::min(cax * cax + cay * cay, cbx * cbx + cby * cby));
        }
        case RCONE: {
            // A sphere of radius r at y=-a and one of radius b at y=a joined by tangent sides; m
            // and n are the side slope's sine and cosine. t below 0 is the bottom sphere's region,
            // above n*h the top one's.
            double h = 2 * s.a;
            double qx = length2(x, z), qy = y + s.a;
            double m = h > 0 ? (s.r - s.b) / h : 0;
            // The max with 0 keeps the root real when |r-b| exceeds the height.
            double n = std::sqrt(std::max(0.0, 1 - m * m));
            double t = qx * -m + qy * n;
            if (t < 0) return length2(qx, qy) - s.r;
            if (t > n * h) return length2(qx, qy - h) - s.b;
            return qx * n + qy * m - s.r;
        }
        case WEDGE: {
            double k = shapeK(s);
            // The triangle in x-y has its base from (-a,-b) to (a,-b) and apex at (k,b); it is
            // extruded to |z| <= c and rounded by r.
            double t = triangleDistance(x, y, {-s.a, -s.b}, {s.a, -s.b}, {k, s.b});
            double wx = t, wy = std::fabs(z) - s.c;
            return std::min(std::max(wx, wy), 0.0) + length2(std::max(wx, 0.0), std::max(wy, 0.0)) - s.r;
        }
        case TBOX: {
            double k = shapeK(s);
            // f runs linearly from 1 at y=-b to k at y=b. Example k=2, b=1 at y=0: f=1.5. The 0.8
            // shortens each march step on the distorted box.
            double f = s.b > 0 ? 1 + (k - 1) * (clampd(y, -s.b, s.b) + s.b) / (2 * s.b) : 1;
            return 0.8 * boxDistance(x, y, z, s.a * f, s.b, s.c * f, s.r);
        }
        case PRISM: {
            // z is divided by depth, the angle is folded to within half a sector of the nearest
            // face direction, and u is the distance along it. The face runs from u=r at y=-a to
            // u=b at y=a, normalised to a true distance and cut by the caps |y| <= a.
            int n = prismSides(s);
            double depth = prismDepth(s);
            double zz = z / depth;
            double sector = 2 * kPi / n;
            double ang = fdlibm::atan2(zz, x);
            double theta = ang - sector * num::roundHalfUp(ang / sector);
            double u = length2(x, zz) * fdlibm::cos(theta);
            double side = ((u - s.r) * (2 * s.a) - (s.b - s.r) * (y + s.a)) / length2(2 * s.a, s.b - s.r);
            return std::max(side, std::fabs(y) - s.a) * std::min(1.0, depth);
        }
        default:
            return kFarAway;
    }
}

double boundingRadius(const Shape& s) {
    switch (s.kind) {
        case RBOX:
            return length3(s.a, s.b, s.c) + s.r;
        case ELLIPSOID:
            return std::max(s.a, std::max(s.b, s.c));
        case CAPSULE:
            return s.a + s.r;
        case CYLINDER:
            return length2(s.a, s.r);
        case CONE:
            return length2(s.a, std::max(s.r, s.b));
        case RCONE:
            return s.a + std::max(s.r, s.b);
        case WEDGE:
            return length3(std::max(s.a, std::fabs(shapeK(s))), s.b, s.c) + s.r;
        case TBOX: {
            double g = std::max(1.0, shapeK(s));
            return length3(s.a * g, s.b, s.c * g) + s.r;
        }
        case PRISM: {
            // max(r,b) is a face distance; dividing by cos(pi/n) gives the corner radius. Example
            // n=4, r=b=1: about 1.414.
            double corner = std::max(s.r, s.b) / fdlibm::cos(kPi / prismSides(s));
            return length2(corner * std::max(1.0, prismDepth(s)), s.a);
        }
        default:
            return 0;
    }
}

Vec3 halfExtents(const Shape& s) {
    switch (s.kind) {
        case RBOX:
            return {s.a + s.r, s.b + s.r, s.c + s.r};
        case ELLIPSOID:
            return {s.a, s.b, s.c};
        case CAPSULE:
            return {s.r, s.a + s.r, s.r};
        case CYLINDER:
            return {s.r, s.a, s.r};
        case CONE: {
            double m = std::max(s.r, s.b);
            return {m, s.a, m};
        }
        case RCONE: {
            double m = std::max(s.r, s.b);
            return {m, s.a + m, m};
        }
        case WEDGE:
            return {std::max(s.a, std::fabs(shapeK(s))) + s.r, s.b + s.r, s.c + s.r};
        case TBOX: {
            double g = std::max(1.0, shapeK(s));
            return {s.a * g + s.r, s.b + s.r, s.c * g + s.r};
        }
        case PRISM: {
            double corner = std::max(s.r, s.b) / fdlibm::cos(kPi / prismSides(s));
            return {corner, s.a, corner * prismDepth(s)};
        }
        default:
            return {};
    }
}

MarchHit marchShape(const Shape& s, const Vec3& o, const Vec3& v) {
    MarchHit miss;
    // v is unit length, so the ray-sphere roots are -b ± root. Example o=(0,0,-10), v=(0,0,1),
    // bounding radius 1.99 (so 2): b=-10, q=96, disc=4, nearT=8, farT=12.
    double radius = boundingRadius(s) + kTolerance;
    double b = dot(o, v);
    double q = dot(o, o) - radius * radius;
    double disc = b * b - q;
    if (disc < 0) return miss;
    double root = std::sqrt(disc);
    // Clamped to 0 so a ray starting inside marches from its origin; a sphere wholly behind gives
    // farT < 0.
    double nearT = std::max(0.0, -b - root);
    double farT = -b + root;
    if (farT < 0) return miss;
    // The slab test narrows [nearT, farT] to the padded box; an axis the ray hardly moves along
    // misses when the origin is outside that slab.
    if (s.kind == RBOX || s.kind == TBOX) {
        Vec3 e = halfExtents(s);
        const double ext[3] = {e.x + kTolerance, e.y + kTolerance, e.z + kTolerance};
        const double oo[3] = {o.x, o.y, o.z};
        const double vv[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(vv[i]) < 1e-9) {
                if (std::fabs(oo[i]) > ext[i]) return miss;
                continue;
            }
            double t1 = (-ext[i] - oo[i]) / vv[i];
            double t2 = (ext[i] - oo[i]) / vv[i];
            if (t1 > t2) std::swap(t1, t2);
            nearT = std::max(nearT, t1);
            farT = std::min(farT, t2);
        }
        if (nearT > farT) return miss;
    }
    double t = nearT;
    for (int step = 0; step < kMaxSteps; ++step) {
        Vec3 p = o + v * t;
        double d = shapeDistance(s, p);
        if (d < kTolerance) {
            const double h = kNormalStep;
            Vec3 n{shapeDistance(s, {p.x + h, p.y, p.z}) - shapeDistance(s, {p.x - h, p.y, p.z}),
                   shapeDistance(s, {p.x, p.y + h, p.z}) - shapeDistance(s, {p.x, p.y - h, p.z}),
                   shapeDistance(s, {p.x, p.y, p.z + h}) - shapeDistance(s, {p.x, p.y, p.z - h})};
            return {true, t, p, normalise(n)};
        }
        // Stepping by the distance cannot overshoot while it is exact; passing farT or running out
        // of steps is a miss.
        t += std::max(d, kMinStep);
        if (t > farT) return miss;
    }
    return miss;
}

Shape rbox(double a, double b, double c, double r) {
    return {RBOX, a, b, c, r, std::nullopt};
}
Shape ellipsoid(double a, double b, double c) {
    return {ELLIPSOID, a, b, c, 0, std::nullopt};
}
Shape capsule(double a, double r) {
    return {CAPSULE, a, 0, 0, r, std::nullopt};
}
Shape cylinder(double a, double r, double c) {
    return {CYLINDER, a, 0, c, r, std::nullopt};
}
Shape cone(double a, double r, double b) {
    return {CONE, a, b, 0, r, std::nullopt};
}
Shape rcone(double a, double r, double b) {
    return {RCONE, a, b, 0, r, std::nullopt};
}
Shape wedge(double a, double b, double c, double k, double r) {
    return {WEDGE, a, b, c, r, k};
}
Shape tbox(double a, double b, double c, double k, double r) {
    return {TBOX, a, b, c, r, k};
}
// The side count rides in k, so prismSides rounds it back and floors it at 3.
Shape prism(double a, double r, double b, int n, double c) {
    return {PRISM, a, b, c, r, static_cast<double>(n)};
}

}  // namespace kst::gen
