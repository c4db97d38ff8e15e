/*
 * Builds a rotation matrix from Euler angles in degrees using fdlibm sine and cosine.
 */
#include "gen/geometry.h"

namespace kst::gen {

Mat3 eulerMatrix(const Vec3& deg) {
    double ax = radians(deg.x), ay = radians(deg.y), az = radians(deg.z);
    double cx = fdlibm::cos(ax), sx = fdlibm::sin(ax);
    double cy = fdlibm::cos(ay), sy = fdlibm::sin(ay);
    double cz = fdlibm::cos(az), sz = fdlibm::sin(az);
    Mat3 ry{{cy, 0, sy, 0, 1, 0, -sy, 0, cy}};
    Mat3 rx{{1, 0, 0, 0, cx, -sx, 0, sx, cx}};
    Mat3 rz{{cz, -sz, 0, sz, cz, 0, 0, 0, 1}};
    // Applied to a column vector, the z turn comes first, then x, then y.
    return (ry * rx) * rz;
}

}  // namespace kst::gen
