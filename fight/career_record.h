#pragma once
// The player's tournament career as the screens around the fights read it.
// The career formats fill it when a career is started or loaded (the pilot's
// CHR record and its tournament's TRN file); this holds what the tournament
// cut-scene uses.
#include <array>
#include <string>

#include "core/palette.h"

namespace kst {

// Pages of a tournament's ending, and the colours a pilot's robot wears.
inline constexpr int kCutsceneTextCount = 10;
inline constexpr int kCareerColorCount = 48;

struct CareerRecord {
    // The tournament's cut-scene BK file, empty when it has none.
    std::string bkName;
    int tournamentId = 0;
    // The tournament's end texts for the player's robot; the first empty one ends them.
    std::array<std::string, kCutsceneTextCount> cutsceneText;
    int harId = 0;
    // The robot's colours: three ramps of 16, entry 0 unused.
    std::array<Rgb, kCareerColorCount> palette{};
};

}  // namespace kst
