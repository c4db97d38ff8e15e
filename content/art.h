#pragma once
// Shared motifs of the kit's scenes: perspective floors, skylines, girders,
// hit point grids for hazards.
#include <cstdint>
#include <functional>
#include <vector>

#include "content/paint.h"
#include "formats/animation_body.h"

namespace kst::kit {

inline constexpr int kFloorLine = 190;

// Paints every row below `horizon` through shader(u, v, x, y): u runs across
// the floor (0 under the vanishing point, one unit per 32 pixels at the floor
// line), v into the distance (1 at the floor line, larger further back).
void perspectiveFloor(Canvas& c, int horizon, double vanishX,
                      const std::function<Color(double u, double v, int x, int y)>& shader);

// Distance to the nearest integer (0..0.5), for grid lines.
double gridDistance(double v);

struct SkylineStyle {
    int baseY = 140;
    int minH = 20, maxH = 80;
    int minW = 12, maxW = 30;
    Color body;
    Color window;
    double windowChance = 0;
    uint32_t seed = 1;
};
void skyline(Canvas& c, const SkylineStyle& s);

// A horizontal truss between y0 and y1 with diagonal bracing.
void truss(Canvas& c, int y0, int y1, int panel, Color color);

// Hit points on a grid over a rectangle of a sprite (object-relative
// coordinates), belonging to sprite `frameId`.
std::vector<HitPoint> hitGrid(int x0, int y0, int x1, int y1, int step, int frameId);

}  // namespace kst::kit
