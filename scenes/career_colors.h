#pragma once
// The career robot's colours on the cut-scene screens: its three ramps of 16
// stretched to 32 entries each over palette entries 1..95.
namespace kst {

class PaletteTarget;
struct CareerRecord;

void applyCareerColors(PaletteTarget& palette, const CareerRecord& career);

}  // namespace kst
