#pragma once
// Authoring forms for robot part lists: plain parts and the composite joint
// cap, limb segment and ribbed stack.
#include <vector>

#include "gen/skeleton.h"

namespace kst::gen {

Part part(Shape s, Vec3 at, Material m, std::optional<Vec3> rot = std::nullopt, std::string tag = {},
          bool optional = false);
// A prism of apothem e and half thickness t turned to face the viewer.
Part jointCap(double e, double t, Vec3 at, Material m, int sides = 8);
// A prism hanging from y = -y0 down to y = -y1 with the given apothems at its upper and lower ends.
Part limbSegment(double y0, double y1, double upper, double lower, Material m, int sides = 6,
                 double xOffset = 0, double depth = 1);
// n eight-sided prisms between y = -y0 and y = -y1, materials alternating (first for even segments).
std::vector<Part> ribbedStack(double y0, double y1, int n, double upper, double lower, Material even,
                              Material odd);
// The far-side mirror of a near-side part list.
std::vector<Part> mirrored(const std::vector<Part>& parts);
void append(std::vector<Part>& to, const std::vector<Part>& more);

}  // namespace kst::gen
