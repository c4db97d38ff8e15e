#pragma once
// The patterned box behind menus and panels, and the shade under it that darkens
// what lies behind through colour remap table 4.
#include <memory>

#include "core/surface.h"

namespace kst {

class DrawTarget;

// Styles: 0 the blue menu grid, 1 the fine grid with a bevelled edge, 2 a border only.
std::unique_ptr<Surface> makeMenuGrid(int w, int h, int style);
// A w x h surface whose every pixel takes part in the shade.
std::unique_ptr<Surface> makeMenuShade(int w, int h);
void drawMenuShade(DrawTarget& draw, const Surface& shade, int x, int y);

}  // namespace kst
