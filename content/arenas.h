#pragma once
// The kit's scenes: five arenas, each with its own look, and the menu backdrop.
#include "content/scene_build.h"

namespace kst::kit {

SceneDesign foundryArena();     // ARENA0.BK
SceneDesign rooftopArena();     // ARENA1.BK
SceneDesign stadiumArena();     // ARENA2.BK
SceneDesign powerPlantArena();  // ARENA3.BK
SceneDesign desertArena();      // ARENA4.BK
SceneDesign mainMenuScene();    // MAIN.BK

// The knock-down reaction a hazard hit plays on the victim.
inline constexpr const char* kHazardReaction = "vx-8y-8s01l60bl5A1-B2-C3-L5-M300";

}  // namespace kst::kit
