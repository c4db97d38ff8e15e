#pragma once
// The kit's two bitmap fonts in the classic layouts: GRAPHCHR.DAT (8 x 8) and
// CHARSMAL.DAT (6 x 6), a glyph for every code page 437 character from 32 to
// 255. Letters, digits and signs are drawn here; accented letters are built
// from them; box drawing, shades and blocks are made by rule.
#include <cstdint>
#include <vector>

#include "text/bitmap_font.h"

namespace kst::kit {

BitmapFont kitBigFont();    // GRAPHCHR.DAT
BitmapFont kitSmallFont();  // CHARSMAL.DAT

}  // namespace kst::kit
