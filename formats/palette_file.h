#pragma once
// Palette entries in their 6-bit file form, as the classic files store them.
#include "core/palette.h"

namespace kst {

class BinaryReader;
class BinaryWriter;

// A run of count entries from start; entries outside 0..255 are read and dropped.
void readPaletteRange(BinaryReader& r, Palette& p, int start, int count);
// A run of count entries from start; entries outside 0..255 are written black.
void writePaletteRange(BinaryWriter& w, const Palette& p, int start, int count);

}  // namespace kst
