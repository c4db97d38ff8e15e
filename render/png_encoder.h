#pragma once
// PNG encoding of RGBA pictures (screenshots).
#include <cstdint>
#include <vector>

namespace kst {

// 8-bit RGBA rows from the top; throws kst::Error "PNG: ..." when encoding fails.
std::vector<uint8_t> encodePng(int w, int h, const uint8_t* rgba);

}  // namespace kst
