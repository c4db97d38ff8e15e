#pragma once
// ALTPALS.DAT: 11 palettes in 6-bit file form. The first one holds the 16
// colour ramps of 16 entries the robots are painted with.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/palette.h"

namespace kst {

inline constexpr int kAltPalCount = 11;
inline constexpr size_t kAltPalsSize = kAltPalCount * 768;

using AltPals = std::array<Palette, kAltPalCount>;

// Refuses a file shorter than 8448 bytes; bytes after that are ignored.
AltPals parseAltPals(std::span<const uint8_t> bytes);
std::vector<uint8_t> writeAltPals(const AltPals& pals);

}  // namespace kst
