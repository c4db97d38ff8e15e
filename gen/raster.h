#pragma once
// Drawing placed shapes into a palette-indexed picture: orthographic ray-marching,
// studio shading, dark seams where parts overlap, and error-diffusion dithering
// into the robot's recolourable ramps.
#include <cstdint>
#include <vector>

#include "gen/skeleton.h"

namespace kst::gen {

struct Picture {
    int w = 1, h = 1;
    std::vector<uint8_t> data = {0};  // palette indices, 0 transparent
    int x = 0, y = 0;                 // top-left corner relative to the model's origin
    std::vector<int> owner = {-1};    // joint seen at each pixel, -1 for none or a prop
};

// Brightness 0..1 of a world-space normal under the studio lighting.
double shade(const Vec3& n, const Material& m);

// At scale s the units are 1/s horizontally and 1.2/s vertically.
Picture draw(const std::vector<PlacedShape>& shapes, double unitX, double unitY);

// Cuts a picture to the rectangle [x, y, w, h] (picture coordinates relative to the
// model's origin) on a background index.
Picture cutToRect(const Picture& pic, int x, int y, int w, int h, uint8_t background);

}  // namespace kst::gen
