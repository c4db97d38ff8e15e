#pragma once
// The FNV-1a hash of a sprite's decoded pixels, worked out without decoding.
#include <cstdint>
#include <span>

namespace kst {

// What fnv1a(decodeSpritePixels(data, width, height)) gives, from the pixels
// the data writes: a large sprite of little data is hashed at little cost.
uint32_t spritePixelHash(std::span<const uint8_t> data, int width, int height);

}  // namespace kst
