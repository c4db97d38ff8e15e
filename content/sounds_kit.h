#pragma once
// The kit's sound bank (SOUNDS.DAT): synthesised effects for every sound id the
// robots, the arenas, the fight and the menus play.
#include <vector>

#include "audio/sounds_dat.h"

namespace kst::kit {

// Record slots of the bank, as many as the classic bank has (ids 0-298).
inline constexpr int kKitSoundSlots = 299;

SoundBank kitSoundBank();

}  // namespace kst::kit
