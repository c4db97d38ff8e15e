/*
 * Shared painting helpers for the scenes: a perspective floor that maps each pixel below a horizon
 * to floor coordinates and passes them to a shader, a seeded random skyline, a braced truss, and a
 * generator of evenly spaced hit points.
 */
#include "content/art.h"

#include <algorithm>
#include <cmath>

namespace kst::kit {

void perspectiveFloor(Canvas& c, int horizon, double vanishX,
                      const std::function<Color(double, double, int, int)>& shader) {
    // v is 1 on row kFloorLine and grows toward the horizon. With horizon 142, atLine = 48.5, so
    // row 166 gets v = 48.5 / 24.5 ≈ 1.98, and one pixel there is 1.98/32 units of u wide.
    const double atLine = kFloorLine - horizon + 0.5;
    for (int y = std::max(0, horizon + 1); y < c.h; ++y) {
        double dy = y - horizon + 0.5;
        double v = atLine / dy;
        for (int x = 0; x < c.w; ++x) {
            double u = (x + 0.5 - vanishX) / 32.0 * v;
            c.blend(x, y, shader(u, v, x, y));
        }
    }
}

double gridDistance(double v) {
    // The fractional part folded at 0.5: 2.3 gives 0.3, and 2.8 gives 0.2.
    double f = v - std::floor(v);
    return std::min(f, 1 - f);
}

void skyline(Canvas& c, const SkylineStyle& s) {
    Scatter sc(s.seed);
    // Starting up to maxW pixels left of the canvas lets the first building be cut by the edge.
    int x = -sc.below(s.maxW);
    while (x < c.w) {
        int bw = s.minW + sc.below(s.maxW - s.minW + 1);
        int bh = s.minH + sc.below(s.maxH - s.minH + 1);
        int top = s.baseY - bh;
        c.fillRect(x, top, x + bw, s.baseY, s.body);
        // Some roofs carry a step or a mast.
        int kind = sc.below(4);
        if (kind == 0) c.fillRect(x + bw / 4, top - 4, x + bw - bw / 4, top, s.body);
        if (kind == 1) c.line(x + bw / 2, top - 10, x + bw / 2, top, s.body);
        if (s.windowChance > 0) {
            for (int wy = top + 3; wy < s.baseY - 2; wy += 4)
                for (int wx = x + 2; wx < x + bw - 2; wx += 3)
                    if (sc.unit() < s.windowChance) c.blend(wx, wy, mix(s.window, s.body, sc.unit() * 0.5));
        }
        x += bw + sc.below(3);
    }
}

void truss(Canvas& c, int y0, int y1, int panel, Color color) {
    c.fillRect(0, y0, c.w, y0 + 2, color);
    c.fillRect(0, y1 - 2, c.w, y1, color);
    for (int x = 0; x < c.w + panel; x += panel) {
        c.line(x, y0, x, y1, color);
        c.line(x, y0 + 1, x + panel, y1 - 1, color);
    }
}

std::vector<HitPoint> hitGrid(int x0, int y0, int x1, int y1, int step, int frameId) {
    std::vector<HitPoint> pts;
    for (int y = y0; y <= y1; y += step)
        for (int x = x0; x <= x1; x += step) pts.push_back({x, y, 0, frameId});
    return pts;
}

}  // namespace kst::kit
