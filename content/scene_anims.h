#pragma once
// Building blocks of scene animations, and the animations every fight uses:
// the announcements (6 to 11), the wall sparks (20, 21), the impact glow (22),
// debris (24, 25), landing dust (26) and the round markers (27).
#include <array>
#include <string>
#include <vector>

#include "content/kit_palette.h"
#include "content/paint.h"
#include "formats/bk.h"

namespace kst::kit {

// Slots of the kit's sound table (entry i holds sound id + 1).
namespace sound_slot {
inline constexpr int ROUND_VOICE = 3;  // the fight sets it to the round's voice
inline constexpr int READY_VOICE = 14;
inline constexpr int FIGHT_VOICE = 15;
inline constexpr int WALL = 1;  // the wall flashing as a robot hits it
inline constexpr int ZAP = 2;
inline constexpr int HISS = 4;
inline constexpr int RUMBLE = 5;
inline constexpr int CROWD = 6;
inline constexpr int CLANG = 7;
}  // namespace sound_slot
// Sound ids (as stored: id + 1) behind the slots above.
std::array<uint8_t, kSoundTableSize> kitSoundTable();

BkAnimation makeAnimation(std::string animString, int startX, int startY, std::vector<Sprite> sprites);
// A looping scenery animation (repeats when spawned, repeat byte 255).
BkAnimation makeLoop(std::string animString, int startX, int startY, std::vector<Sprite> sprites);

// A painted sprite: the canvas dithered to the candidates, placed with its
// top-left corner at (posX, posY) from the object's position.
Sprite paintedSprite(const Canvas& c, const Quantizer& q, int posX, int posY, double amplitude = 12);

// Colours of the effects that differ between arenas.
struct EffectLook {
    Color spark;      // wall sparks, outer colour
    Color sparkCore;  // their hot core
};

// The quantizer for effect sprites: scenery, metals, fire, greys and dust.
Quantizer effectQuantizer(const Palette& p);

void addFightAnimations(BkFile& bk, const Palette& pal, const EffectLook& look);

}  // namespace kst::kit
