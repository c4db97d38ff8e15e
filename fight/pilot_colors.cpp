/*
 * Gives a pilot's 48 robot colours, preferring a stored palette over the three colour choices.
 */
#include "fight/pilot_colors.h"

#include "data/game_files.h"
#include "formats/altpals.h"
#include "formats/robot_colors.h"

namespace kst {

std::array<Rgb, 48> pilotColors(const PilotRecord& pilot, GameFiles& files) {
    if (pilot.palette) return *pilot.palette;
    // Each call without a stored palette reads and parses the palette file, and only its first
    // entry is used.
    AltPals pals = parseAltPals(files.load("ALTPALS.DAT"));
    Palette p;
    applyRobotColors(p, pilot.color1, pilot.color2, pilot.color3, pals[0], nullptr);
    std::array<Rgb, 48> out{};
    for (int i = 0; i < 48; ++i) out[static_cast<size_t>(i)] = p.get(i);
    return out;
}

}  // namespace kst
