/*
 * Converts between the stored less-one sizes of photo records and real sizes, around the sprite
 * reader and writer.
 */
#include "formats/photo_sprite.h"

#include <string>

#include "core/error.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"

namespace kst {

namespace {

std::string sizeText(uint32_t w, uint32_t h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

}  // namespace

Sprite readPhotoSprite(BinaryReader& r) {
    Sprite s = readSprite(r);
    // Sums are done in 32 bits, so a stored 0xFFFF becomes 65536 and is refused instead of
    // wrapping to 0. E.g. stored 0xFFFF x 9 reads as 65536 x 10 and throws.
    uint32_t w = s.width + 1u, h = s.height + 1u;
    if (w > 0xFFFF || h > 0xFFFF || uint64_t{w} * h > kMaxSpritePixels)
        throw Error("Sprite too big (" + sizeText(w, h) + ")");
    s.width = static_cast<uint16_t>(w);
    s.height = static_cast<uint16_t>(h);
    return s;
}

void writePhotoSprite(BinaryWriter& w, const Sprite& photo) {
    if (photo.width == 0 || photo.height == 0)
        throw Error("a " + sizeText(photo.width, photo.height) + " photo cannot be stored");
    Sprite stored = photo;
    // Sizes 1..65535 are stored as 0..65534.
    stored.width = static_cast<uint16_t>(photo.width - 1);
    stored.height = static_cast<uint16_t>(photo.height - 1);
    writeSprite(w, stored);
}

}  // namespace kst
