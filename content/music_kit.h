#pragma once
// The kit's module music: MENU.PSM, ARENA0.PSM to ARENA4.PSM and END.PSM, each composed
// from one shared set of synthesised instruments, with its own key, tempo,
// grooves and themes, looping forever.
#include <cstdint>
#include <vector>

#include "audio/psm_module.h"

namespace kst::kit {

// Module 0 is the menu, 1 + n is arena n, 6 the ending.
PsmModule kitModule(int index);
std::vector<uint8_t> kitModuleFile(int index);

// The credits song: the same instruments in a closing arrangement that plays
// once, about 53 seconds, and ends.
PsmModule kitCreditsModule();

}  // namespace kst::kit
