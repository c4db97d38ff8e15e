#pragma once
// Classic sprite records: a header and run-length coded pixel data. Sprites of
// one file may share the pixel data of an earlier sprite with the same index.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/surface.h"

namespace kst {

class BinaryReader;
class BinaryWriter;

// Bounds that keep decoded sprites from a file to a sane size. The pixel counts
// are computed in 64 bits before anything is allocated.
inline constexpr uint64_t kMaxSpritePixels = 4096ull * 4096ull;
inline constexpr uint64_t kMaxFileSpritePixels = 33554432ull;
// Columns, rows and run lengths are stored in 14 bits.
inline constexpr int kSpriteCoordLimit = 16384;

using SpriteBytes = std::shared_ptr<const std::vector<uint8_t>>;

struct Sprite {
    int16_t posX = 0;
    int16_t posY = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t index = 0;
    uint8_t missing = 0;
    // Encoded pixel data; shared with the sprite it was borrowed from when missing > 0.
    SpriteBytes data;

    bool isEmpty() const { return !data || data->empty() || width == 0 || height == 0; }
    uint64_t pixelCount() const { return uint64_t{width} * height; }

    // width x height indices, decoded once and cached (again only when data or
    // size change). Empty sprites give an array of zeros of their size.
    const std::vector<uint8_t>& decoded() const;

    // Same header fields and same encoded bytes (the decode cache is not compared).
    bool operator==(const Sprite& o) const;

  private:
    mutable std::shared_ptr<const std::vector<uint8_t>> decoded_;
    mutable const void* decodedFrom_ = nullptr;
    mutable uint64_t decodedSize_ = 0;
};

// Decodes the pixel stream into a width x height array of zeros; a pixel that
// would land outside the array or data that ends early stops the decoding.
std::vector<uint8_t> decodeSpritePixels(std::span<const uint8_t> data, int width, int height);

// Encodes width x height indices (0 transparent). Runs longer than the 14-bit
// field are split; a row or column that cannot be stored, or data above
// maxBytes (the record's 16-bit length), is refused with an error.
std::vector<uint8_t> encodeSpritePixels(std::span<const uint8_t> pixels, int width, int height,
                                        size_t maxBytes = 65535);

// The sprite's decoded pixels, transparent 0; an empty sprite gives a 1 x 1
// surface holding only the transparent index.
std::unique_ptr<Surface> surfaceFromSprite(const Sprite& sprite);

// Reads one record; refuses a sprite above kMaxSpritePixels.
Sprite readSprite(BinaryReader& r);
// Writes one record; a sprite with missing > 0 writes its length and no data.
void writeSprite(BinaryWriter& w, const Sprite& s);

// Per-file sharing, called with the sprites of all animations in id order:
// a sprite with missing 0 records its data under its index, a later sprite
// with missing > 0 takes the data last recorded there.
class SpriteSharing {
  public:
    void resolve(Sprite& s);

  private:
    SpriteBytes byIndex_[256];
};

}  // namespace kst
