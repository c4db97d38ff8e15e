/*
 * Renders placed shapes as an orthographic view into palette indices. The bounding circles of all
 * shapes set the pixel grid. For each pixel centre, a ray toward -z is marched in the local frame
 * of each shape that could cover it; the nearest hit is shaded from its world-space normal. A
 * second pass turns brightness into indices. Glowing and effect materials map straight to their
 * ranges. Other pixels get seam darkening and error diffusion that stays inside one shape.
 * cutToRect copies the non-transparent pixels onto a rectangle of fixed size.
 */
#include "gen/raster.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace kst::gen {
namespace {

constexpr double kAmbient = 0.2;
constexpr double kKey = 1.35;
constexpr double kFill = 0.24;
constexpr double kTone = 0.55;
constexpr double kBase = 0.6;
constexpr double kSpecPower = 12;
constexpr double kSpecFloor = 0.05;
constexpr double kSpec = 4.5;
constexpr double kBevel = 0.18;
// A neighbour from another shape that is nearer by more than kSeamDepth darkens this pixel by
// kSeamDarken, once.
constexpr double kSeamDepth = 2.5;
constexpr double kSeamDarken = 0.08;
// Only 85% of each quantisation error is passed on, which keeps the dither noise from building up.
constexpr double kErrorKeep = 0.85;
// Rays start at this depth and travel toward -z, so a smaller hit distance t means nearer to the
// viewer.
constexpr double kEyeZ = 1000;

double clampd(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

struct Lights {
    Vec3 key = normalise({-0.45, 0.65, 0.62});
    Vec3 fill = normalise({0.75, 0.1, 0.65});
    // This is the Blinn half vector between the key light and the view direction +z, used for the
    // specular term.
    Vec3 half = normalise(normalise({-0.45, 0.65, 0.62}) + Vec3{0, 0, 1});
};
const Lights& lights() {
    static const Lights l;
    return l;
}

// shape -1 marks a pixel that no shape hit.
struct Sample {
    int shape = -1;
    double depth = 0;
    double v = 0;
};

// Box-like kinds get their normals tilted toward the corners so their edges shade as bevels.
bool bevelled(int kind) {
    return kind == RBOX || kind == TBOX || kind == WEDGE;
}

int roundInt(double v) {
    return static_cast<int>(num::roundHalfUpInt(v));
}

}  // namespace

double shade(const Vec3& n, const Material& m) {
    // Glow ignores the lights: tone 0.5 gives 0.925, and the result never exceeds 1.
    if (m.glow) return std::min(1.0, 0.85 + 0.15 * m.tone);
    const Lights& l = lights();
    double diffuse = clampd(kAmbient + kKey * std::max(0.0, dot(n, l.key)) +
                                kFill * std::max(0.0, dot(n, l.fill)) + kTone * m.tone,
                            0, 1);
    // Specular below kSpecFloor is dropped, and the result is 60% diffuse plus 40% highlight.
    // Diffuse 0.5 with no highlight gives 0.3.
    double specular = fdlibm::pow(std::max(0.0, dot(n, l.half)), kSpecPower);
    double highlight = std::max(0.0, specular * m.shine - kSpecFloor) * kSpec;
    return clampd(diffuse * kBase + highlight * (1 - kBase), 0, 1);
}

Picture draw(const std::vector<PlacedShape>& shapes, double ux, double uy) {
    // No shapes gives the default 1x1 transparent picture.
    if (shapes.empty()) return Picture{};
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const PlacedShape& s = shapes[i];
        double x0 = s.pos.x - s.radius, x1 = s.pos.x + s.radius;
        double y0 = s.pos.y - s.radius, y1 = s.pos.y + s.radius;
        // The first shape initialises the bounds, so they never depend on the zero starting
        // values.
        if (i == 0 || x0 < minX) minX = x0;
        if (i == 0 || x1 > maxX) maxX = x1;
        if (i == 0 || y0 < minY) minY = y0;
        if (i == 0 || y1 > maxY) maxY = y1;
    }
    int col0 = static_cast<int>(std::floor(minX / ux));
    int col1 = static_cast<int>(std::ceil(maxX / ux));
    // Rows run downward, so y is negated: with uy = 1.2 and maxY = 60, row0 is -50.
    int row0 = static_cast<int>(std::floor(-maxY / uy));
    int row1 = static_cast<int>(std::ceil(-minY / uy));
    Picture pic;
    // The picture is at least 1x1 even when the bounds collapse.
    pic.w = std::max(1, col1 - col0);
    pic.h = std::max(1, row1 - row0);
    pic.x = col0;
    pic.y = row0;
    size_t count = static_cast<size_t>(pic.w) * pic.h;
    pic.data.assign(count, 0);
    pic.owner.assign(count, -1);

    std::vector<Sample> samples(count);
    std::vector<Mat3> rots(shapes.size());
    std::vector<Vec3> extents(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        // The transpose of each inverse rotation carries local normals back to world space for
        // shading.
        rots[i] = transpose(shapes[i].inv);
        extents[i] = halfExtents(shapes[i].shape);
    }
    std::vector<int> rowShapes;
    for (int m = 0; m < pic.h; ++m) {
        double y = -(row0 + m + 0.5) * uy;
        rowShapes.clear();
        for (size_t i = 0; i < shapes.size(); ++i) {
            const PlacedShape& s = shapes[i];
            // Shapes are culled per row by their bounding circles, and per pixel again by x below.
            if (y >= s.pos.y - s.radius && y <= s.pos.y + s.radius) rowShapes.push_back(static_cast<int>(i));
        }
        if (rowShapes.empty()) continue;
        for (int n = 0; n < pic.w; ++n) {
            double x = (col0 + n + 0.5) * ux;
            Sample best;
            MarchHit bestHit;
            for (int i : rowShapes) {
                const PlacedShape& s = shapes[i];
                if (x < s.pos.x - s.radius || x > s.pos.x + s.radius) continue;
                // Both the ray origin and the direction are moved into the shape's frame, where
                // marchShape works.
                Vec3 o = s.inv * (Vec3{x, y, kEyeZ} - s.pos);
                Vec3 v = s.inv * Vec3{0, 0, -1};
                MarchHit h = marchShape(s.shape, o, v);
                // Nearest t wins; on a tie the earlier shape keeps the pixel.
                if (h.hit && (best.shape < 0 || h.t < best.depth)) {
                    best.shape = i;
                    best.depth = h.t;
                    bestHit = h;
                }
            }
            if (best.shape < 0) continue;
            const PlacedShape& s = shapes[best.shape];
            Vec3 nrm = bestHit.n;
            if (!s.mat.glow && bevelled(s.shape.kind)) {
                const Vec3& e = extents[best.shape];
                // The hit point is divided by the half extents, with zero extents giving 0. Adding
                // 0.18 of its direction bends the normal outward near the corners.
                Vec3 q{e.x != 0 ? bestHit.p.x / e.x : 0, e.y != 0 ? bestHit.p.y / e.y : 0,
                       e.z != 0 ? bestHit.p.z / e.z : 0};
                nrm = normalise(nrm + normalise(q) * kBevel);
            }
            best.v = shade(rots[best.shape] * nrm, s.mat);
            samples[static_cast<size_t>(m) * pic.w + n] = best;
        }
    }

    std::vector<double> error(count, 0.0);
    auto at = [&](int n, int m) -> const Sample* {
        if (n < 0 || m < 0 || n >= pic.w || m >= pic.h) return nullptr;
        return &samples[static_cast<size_t>(m) * pic.w + n];
    };
    for (int m = 0; m < pic.h; ++m) {
        for (int n = 0; n < pic.w; ++n) {
            size_t i = static_cast<size_t>(m) * pic.w + n;
            const Sample& smp = samples[i];
            if (smp.shape < 0) continue;
            const PlacedShape& s = shapes[smp.shape];
            // The owner is recorded for every hit pixel, glowing ones included.
            pic.owner[i] = s.joint;
            const Material& mt = s.mat;
            double v = smp.v;
            if (mt.glow || mt.isEffect()) {
                int idx;
                // Effect materials spread v over fxCount entries from fxFirst. Ramp 0 uses indices
                // 1 to 15, and any other ramp uses ramp*16 plus 0 to 15. For example, ramp 2 with
                // v = 0.5 gives 32 + round(7.5) = 40.
                if (mt.isEffect()) {
                    idx = mt.fxFirst + roundInt(v * (mt.fxCount - 1));
                } else if (mt.ramp == 0) {
                    idx = 1 + roundInt(14 * v);
                } else {
                    idx = mt.ramp * 16 + roundInt(15 * v);
                }
                pic.data[i] = static_cast<uint8_t>(idx);
                continue;
            }
            const int dn[4] = {-1, 1, 0, 0}, dm[4] = {0, 0, -1, 1};
            for (int k = 0; k < 4; ++k) {
                const Sample* o = at(n + dn[k], m + dm[k]);
                // smp.depth - o->depth exceeds the threshold only when the neighbour is nearer, so
                // only the farther side of an overlap gets the seam.
                if (o && o->shape >= 0 && o->shape != smp.shape && smp.depth - o->depth > kSeamDepth) {
                    v = std::max(0.0, v - kSeamDarken);
                    break;
                }
            }
            // Ramp 0 has indices 1 to 15 (14 steps above the first); other ramps have 16 entries
            // (15 steps).
            int levels = mt.ramp == 0 ? 14 : 15;
            double u = v * levels + error[i];
            // For example, v = 0.5 with 15 levels gives u = 7.5 and level 8, so the error is -0.5
            // * 0.85 = -0.425, and the right neighbour receives 7/16 of it.
            int level = static_cast<int>(num::clamp(num::roundHalfUpInt(u), int64_t{0}, int64_t{levels}));
            double err = (u - level) * kErrorKeep;
            // Error goes only to pixels not yet visited in left-to-right, top-to-bottom order, and
            // only to pixels of the same shape, so dither never crosses part edges.
            auto spread = [&](int nn, int mm, double w) {
                const Sample* o = at(nn, mm);
                if (o && o->shape == smp.shape) error[static_cast<size_t>(mm) * pic.w + nn] += err * w;
            };
            spread(n + 1, m, 7.0 / 16);
            spread(n - 1, m + 1, 3.0 / 16);
            spread(n, m + 1, 5.0 / 16);
            spread(n + 1, m + 1, 1.0 / 16);
            pic.data[i] = static_cast<uint8_t>(mt.ramp == 0 ? 1 + level : mt.ramp * 16 + level);
        }
    }
    return pic;
}

Picture cutToRect(const Picture& pic, int x, int y, int w, int h, uint8_t background) {
    Picture out;
    // The output is at least 1x1 and starts filled with the background and no owner.
    out.w = std::max(1, w);
    out.h = std::max(1, h);
    out.x = x;
    out.y = y;
    size_t count = static_cast<size_t>(out.w) * out.h;
    out.data.assign(count, background);
    out.owner.assign(count, -1);
    for (int m = 0; m < pic.h; ++m) {
        // Source pixels are moved by the difference of the two corners; anything outside the
        // rectangle is dropped.
        int ty = pic.y + m - y;
        if (ty < 0 || ty >= out.h) continue;
        for (int n = 0; n < pic.w; ++n) {
            int tx = pic.x + n - x;
            if (tx < 0 || tx >= out.w) continue;
            size_t si = static_cast<size_t>(m) * pic.w + n;
            // Index 0 is transparent and leaves the background visible.
            if (pic.data[si] == 0) continue;
            size_t di = static_cast<size_t>(ty) * out.w + tx;
            out.data[di] = pic.data[si];
            out.owner[di] = pic.owner[si];
        }
    }
    return out;
}

}  // namespace kst::gen
