#pragma once
// PNG encoding of RGBA pictures (tools, screenshots).
#include <cstdint>
#include <span>
#include <vector>

#include "core/palette.h"
#include "core/surface.h"

namespace kst {

// rgba: w x h pixels of 4 bytes, rows from the top. Throws kst::Error on failure.
std::vector<uint8_t> encodePng(std::span<const uint8_t> rgba, int w, int h);

// A surface through a palette; its transparent index becomes alpha 0.
std::vector<uint8_t> surfaceToRgba(const Surface& s, const Palette& pal);

}  // namespace kst
