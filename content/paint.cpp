/*
 * Software painting on a floating-point colour canvas with a coverage alpha per pixel, plus hashed
 * value noise for textures. Every fill, stroke and glow ends in blend or add. blend mixes toward a
 * colour and builds up coverage, while add brightens without touching coverage. Both ignore pixels
 * outside the canvas, so shapes may run off its edges. The noise chain is hash01 for a lattice
 * value, valueNoise to smooth between lattice points and fbm to sum octaves, and for a given seed
 * it always returns the same values.
 */
#include "content/paint.h"

#include <algorithm>
#include <cmath>

namespace kst::kit {

Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color scale(Color c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}

// Clamps outside the stops and interpolates linearly between them: stops at 0 and 0.5 with t =
// 0.25 give u = 0.5. When two stops share a position, the later colour is used.
Color gradientAt(const std::vector<Stop>& stops, double t) {
    if (stops.empty()) return {};
    if (t <= stops.front().t) return stops.front().c;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            double span = stops[i].t - stops[i - 1].t;
            double u = span > 0 ? (t - stops[i - 1].t) / span : 1;
            return mix(stops[i - 1].c, stops[i].c, u);
        }
    }
    return stops.back().c;
}

Canvas::Canvas(int width, int height)
    : w(width), h(height), px_(static_cast<size_t>(width) * height), alpha_(px_.size(), 1.0) {}

void Canvas::blend(int x, int y, Color c, double a) {
    if (!inside(x, y) || a <= 0) return;
    a = std::min(a, 1.0);
    size_t i = idx(x, y);
    double old = alpha_[i];
    // A fully transparent pixel takes the colour outright, so a faint first stroke is not mixed
    // with the cleared colour. Coverage still rises only by a: old 0.5 with a = 0.5 gives 0.75.
    if (old <= 0) {
        px_[i] = c;
    } else {
        px_[i] = mix(px_[i], c, a);
    }
    alpha_[i] = old + (1 - old) * a;
}

void Canvas::add(int x, int y, Color c, double k) {
    if (!inside(x, y) || k <= 0) return;
    Color& p = px_[idx(x, y)];
    // Additive light: each channel saturates at 255 and alpha is left untouched.
    p.r = std::min(255.0, p.r + c.r * k);
    p.g = std::min(255.0, p.g + c.g * k);
    p.b = std::min(255.0, p.b + c.b * k);
}

void Canvas::shade(int x, int y, double k) {
    if (!inside(x, y)) return;
    Color& p = px_[idx(x, y)];
    p = scale(p, k);
}

void Canvas::clearTransparent() {
    std::fill(px_.begin(), px_.end(), Color{});
    std::fill(alpha_.begin(), alpha_.end(), 0.0);
}

void Canvas::vgradient(int y0, int y1, const std::vector<Stop>& stops) {
    for (int y = std::max(0, y0); y <= std::min(h - 1, y1); ++y) {
        double t = y1 > y0 ? double(y - y0) / (y1 - y0) : 0;
        Color c = gradientAt(stops, t);
        for (int x = 0; x < w; ++x) blend(x, y, c);
    }
}

void Canvas::fillRect(double x0, double y0, double x1, double y1, Color c, double a) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    // Half-open on the right and bottom edges: fillRect(x, 186, x + 1, 200) covers column x, rows
    // 186 to 199.
    int ix1 = std::min(w - 1, static_cast<int>(std::ceil(x1)) - 1);
    int iy1 = std::min(h - 1, static_cast<int>(std::ceil(y1)) - 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) blend(x, y, c, a);
}

void Canvas::fillPolygon(const std::vector<Point>& pts, Color c, double a) {
    if (pts.size() < 3) return;
    double minY = pts[0].y, maxY = pts[0].y;
    for (const Point& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        // Scanlines are sampled at pixel centres. The half-open crossing test counts a vertex
        // shared by two edges only once, and the sorted crossings pair up into inside spans
        // (even-odd rule). A pixel is filled when its centre x + 0.5 lies within a span.
        double cy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point& p = pts[i];
            const Point& q = pts[(i + 1) % pts.size()];
            if ((p.y <= cy && q.y > cy) || (q.y <= cy && p.y > cy)) {
                xs.push_back(p.x + (cy - p.y) * (q.x - p.x) / (q.y - p.y));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            int xb = std::min(w - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
            for (int x = xa; x <= xb; ++x) blend(x, y, c, a);
        }
    }
}

void Canvas::fillDisc(double cx, double cy, double r, Color c, double a) {
    fillEllipse(cx, cy, r, r, c, a);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Color c, double a) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Pixel-centre test against the unit ellipse.
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1) blend(x, y, c, a);
        }
}

void Canvas::glow(double cx, double cy, double r, Color c, double k) {
    glowEllipse(cx, cy, r, r, c, k);
}

void Canvas::glowEllipse(double cx, double cy, double rx, double ry, Color c, double k) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            double d = dx * dx + dy * dy;
            if (d >= 1) continue;
            // d is the squared normalised distance, so strength falls as (1 - d)²: full k at the
            // centre, 0.5625 k at half radius and 0 at the rim.
            double f = (1 - d) * (1 - d);
            add(x, y, c, k * f);
        }
}

void Canvas::line(double x0, double y0, double x1, double y1, Color c, double a, double width) {
    double dx = x1 - x0, dy = y1 - y0;
    double len = std::sqrt(dx * dx + dy * dy);
    // Two samples per pixel of length, so no pixel along the path is skipped.
    int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
    double half = width / 2;
    int lastX = -100000, lastY = -100000;
    for (int i = 0; i <= steps; ++i) {
        double t = double(i) / steps;
        double x = x0 + dx * t, y = y0 + dy * t;
        if (width <= 1) {
            int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
            // Thin lines skip a pixel the previous sample already hit, so partial alpha is not
            // applied twice there. Wide lines stamp overlapping discs of radius width / 2 instead.
            if (ix == lastX && iy == lastY) continue;
            lastX = ix;
            lastY = iy;
            blend(ix, iy, c, a);
        } else {
            fillDisc(x, y, half, c, a);
        }
    }
}

double hash01(int32_t a, int32_t b, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(a) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(b) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The top 24 bits divided by 2^24 give a value in [0, 1).
    return static_cast<double>(h >> 8) / 16777216.0;
}

double valueNoise(double x, double y, uint32_t seed) {
    double fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    double tx = x - fx, ty = y - fy;
    // Smoothstep weights 3t² − 2t³ flatten the blend near lattice points before bilinear
    // interpolation between the four corner hashes.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    double c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double fbm(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave doubles the frequency, halves the weight and shifts the seed by 101.
        // Dividing by the weight sum keeps the result in [0, 1); for example, 5 octaves sum to
        // 1.9375.
        sum += valueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u) * amp;
        norm += amp;
        amp *= 0.5;
        x *= 2;
        y *= 2;
    }
    return sum / norm;
}

}  // namespace kst::kit
