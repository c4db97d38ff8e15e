#pragma once
// The kit's module music: MENU.PSM and ARENA0.PSM to ARENA4.PSM, each composed
// from one shared set of synthesised instruments, with its own key, tempo,
// grooves and themes, looping forever.
#include <cstdint>
#include <string_view>
#include <vector>

#include "audio/psm_module.h"

namespace kst::kit {

// The module names the kit provides, in the order the game's music tags list them.
inline constexpr std::string_view kKitModuleNames[] = {"MENU.PSM",   "ARENA0.PSM", "ARENA1.PSM",
                                                       "ARENA2.PSM", "ARENA3.PSM", "ARENA4.PSM"};

// Module 0 is the menu, 1 + n is arena n.
PsmModule kitModule(int index);
std::vector<uint8_t> kitModuleFile(int index);

}  // namespace kst::kit
