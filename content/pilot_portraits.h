#pragma once
// Portraits of the kit's ten pilots for the ending (END1.BK animation 3, one
// sprite per pilot id), painted head and shoulders in full colour, and each
// pilot's small emblem animation (animation 10 + pilot id).
#include <string>
#include <vector>

#include "content/cutscene_art.h"

namespace kst::kit {

inline constexpr int kPortraitW = 80, kPortraitH = 96;

// Pilot 0..9, centred on the object.
ArtSprite pilotPortrait(int pilot);

// The frames of pilot 0..9's emblem, each centred on the object (at most 32
// x 32), and the animation string that plays them for ever.
struct Emblem {
    std::vector<ArtSprite> frames;
    std::string animString;
};
Emblem pilotEmblem(int pilot);

}  // namespace kst::kit
