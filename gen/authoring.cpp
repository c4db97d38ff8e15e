/*
 * Builds robot part lists from prisms. Each helper hands a shape, a place, a material, an optional
 * turn, a tag and an optional flag to part(). The composite helpers place prisms on the negative y
 * axis, so a span from y0 to y1 hangs downward. mirrored and append combine lists while keeping
 * their order.
 */
#include "gen/authoring.h"

namespace kst::gen {

Part part(Shape s, Vec3 at, Material m, std::optional<Vec3> rot, std::string tag, bool optional) {
    return {s, at, m, rot, std::move(tag), optional};
}

Part jointCap(double e, double t, Vec3 at, Material m, int sides) {
    // The prism is turned 90 degrees about x, so its half thickness t runs along depth.
    return part(prism(t, e, e, sides), at, m, Vec3{90, 0, 0});
}

Part limbSegment(double y0, double y1, double upper, double lower, Material m, int sides, double xOffset,
                 double depth) {
    // Half the span is the prism's half length, centred at the span's middle: y0 = 10 and y1 = 30
    // give half length 10 centred at y = -20.
    return part(prism((y1 - y0) / 2, lower, upper, sides, depth), {xOffset, -(y0 + y1) / 2, 0}, m);
}

std::vector<Part> ribbedStack(double y0, double y1, int n, double upper, double lower, Material even,
                              Material odd) {
    std::vector<Part> out;
    // Each of the n layers is s high. A half height of 0.42 s fills 0.84 s of it and leaves a gap
    // between ribs. The apothem is taken at the layer's midpoint.
    double s = (y1 - y0) / n;
    for (int l = 0; l < n; ++l) {
        double f = (l + 0.5) / n;
        double ap = upper + (lower - upper) * f;
        out.push_back(
            part(prism(0.42 * s, ap, ap, 8), {0, -(y0 + s * (l + 0.5)), 0}, l % 2 == 0 ? even : odd));
    }
    return out;
}

std::vector<Part> mirrored(const std::vector<Part>& parts) {
    std::vector<Part> out;
    for (const Part& p : parts) out.push_back(mirrorPart(p));
    return out;
}

void append(std::vector<Part>& to, const std::vector<Part>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace kst::gen
