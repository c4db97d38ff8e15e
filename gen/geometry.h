#pragma once
// Vectors, 3 x 3 rotations and rigid transforms of the generator's model space.
// Everything is plain double arithmetic (no fused multiply-add) and every sine,
// cosine, arc tangent and arc cosine comes from the project's own fdlibm port, so
// a robot draws to the same pixels on every machine.
#include <cmath>

#include "core/fdlibm.h"

namespace kst::gen {

inline constexpr double kPi = 3.14159265358979323846;

inline double radians(double deg) {
    return deg * (kPi / 180.0);
}
inline double degrees(double rad) {
    return rad * (180.0 / kPi);
}

struct Vec2 {
    double x = 0, y = 0;
};

struct Vec3 {
    double x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
};

inline double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double length(const Vec3& a) {
    return std::sqrt(dot(a, a));
}
inline double length2(double x, double y) {
    return std::sqrt(x * x + y * y);
}
inline double length3(double x, double y, double z) {
    return std::sqrt(x * x + y * y + z * z);
}
// A zero vector stays zero rather than turning into NaNs.
inline Vec3 normalise(const Vec3& a) {
    double l = length(a);
    return l > 0 ? Vec3{a.x / l, a.y / l, a.z / l} : Vec3{};
}

// Row-major 3 x 3 matrix.
struct Mat3 {
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool operator==(const Mat3&) const = default;
};

inline Mat3 operator*(const Mat3& a, const Mat3& b) {
    Mat3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i * 3 + j] = a.m[i * 3] * b.m[j] + a.m[i * 3 + 1] * b.m[3 + j] + a.m[i * 3 + 2] * b.m[6 + j];
        }
    }
    return r;
}
inline Vec3 operator*(const Mat3& a, const Vec3& v) {
    return {a.m[0] * v.x + a.m[1] * v.y + a.m[2] * v.z, a.m[3] * v.x + a.m[4] * v.y + a.m[5] * v.z,
            a.m[6] * v.x + a.m[7] * v.y + a.m[8] * v.z};
}
inline Mat3 transpose(const Mat3& a) {
    return {{a.m[0], a.m[3], a.m[6], a.m[1], a.m[4], a.m[7], a.m[2], a.m[5], a.m[8]}};
}

// Euler angles in degrees [x, y, z]; the matrix is Ry(y) * Rx(x) * Rz(z).
Mat3 eulerMatrix(const Vec3& deg);

struct Transform {
    Mat3 rot;
    Vec3 pos;
};

// The child transform applied inside the parent.
inline Transform compose(const Transform& parent, const Transform& child) {
    return {parent.rot * child.rot, parent.rot * child.pos + parent.pos};
}

}  // namespace kst::gen
