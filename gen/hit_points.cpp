/*
 * Picks a frame's hit points. It collects the outline pixels of the listed owners, orders them by
 * angle around their centroid, and samples at most kMaxHitPointsPerFrame of them evenly along that
 * order, shifting each point by the move's offset.
 */
#include "gen/hit_points.h"

#include <algorithm>
#include <cmath>

namespace kst::gen {

std::vector<HitPoint> hitPoints(const Picture& pic, const std::vector<int>& owners, int yOffset,
                                int frameId) {
    if (owners.empty()) return {};
    // A pixel belongs when it lies inside the picture, is not index 0, and has its owner in the
    // list; neighbours off the picture do not belong, so pixels on the picture's edge count as
    // outline.
    auto belongs = [&](int n, int m) {
        if (n < 0 || m < 0 || n >= pic.w || m >= pic.h) return false;
        size_t i = static_cast<size_t>(m) * pic.w + n;
        if (pic.data[i] == 0) return false;
        return std::find(owners.begin(), owners.end(), pic.owner[i]) != owners.end();
    };
    struct Point {
        int x, y;
        double angle;
    };
    std::vector<Point> outline;
    for (int m = 0; m < pic.h; ++m) {
        for (int n = 0; n < pic.w; ++n) {
            if (!belongs(n, m)) continue;
            if (belongs(n - 1, m) && belongs(n + 1, m) && belongs(n, m - 1) && belongs(n, m + 1)) continue;
            outline.push_back({pic.x + n, pic.y + m, 0});
        }
    }
    if (outline.empty()) return {};
    double mx = 0, my = 0;
    for (const Point& p : outline) {
        mx += p.x;
        my += p.y;
    }
    mx /= static_cast<double>(outline.size());
    my /= static_cast<double>(outline.size());
    for (Point& p : outline) p.angle = fdlibm::atan2(p.y - my, p.x - mx);
    // Stable, so points at equal angles keep their row-major order on every platform.
    std::stable_sort(outline.begin(), outline.end(),
                     [](const Point& a, const Point& b) { return a.angle < b.angle; });
    // For example, 60 outline points give a step of 2.5 and take positions 0, 2, 5, 7 and so on;
    // 10 points give a step of 1, and all 10 are taken before the position check stops the loop.
    double step = std::max(1.0, static_cast<double>(outline.size()) / kMaxHitPointsPerFrame);
    std::vector<HitPoint> out;
    for (int k = 0; static_cast<int>(out.size()) < kMaxHitPointsPerFrame; ++k) {
        size_t pos = static_cast<size_t>(std::floor(k * step));
        if (pos >= outline.size()) break;
        out.push_back(
            {.x = outline[pos].x, .y = outline[pos].y + yOffset, .nullValue = 0, .frameId = frameId});
    }
    return out;
}

}  // namespace kst::gen
