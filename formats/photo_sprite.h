#pragma once
// Pilot photos and tournament logos: classic sprite records that store their
// width and height less one, under the sprite reader's caps.
#include "formats/sprite.h"

namespace kst {

// Reads one record and adds 1 to both sizes; refuses a photo whose size does
// not fit or that the sprite reader refuses.
Sprite readPhotoSprite(BinaryReader& r);
// Writes one record with both sizes less 1; refuses a photo without pixels.
void writePhotoSprite(BinaryWriter& w, const Sprite& photo);

}  // namespace kst
