#pragma once
// The 48 colours a pilot's robot wears: its own when it carries them, else its
// three colour choices laid over the game's alternative palettes.
#include <array>

#include "core/palette.h"
#include "fight/pilot.h"

namespace kst {

class GameFiles;

// Throws when the alternative palettes cannot be read.
std::array<Rgb, 48> pilotColors(const PilotRecord& pilot, GameFiles& files);

}  // namespace kst
