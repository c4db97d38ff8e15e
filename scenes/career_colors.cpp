/*
 * Copies the career's colours into the palette target as stretched ramps, then marks the palette
 * dirty.
 */
#include "scenes/career_colors.h"

#include "core/palette_target.h"
#include "fight/career_record.h"
#include "formats/robot_colors.h"

namespace kst {

void applyCareerColors(PaletteTarget& palette, const CareerRecord& career) {
    Palette pilot;
    for (int i = 0; i < kCareerColorCount; ++i) pilot.set(i, career.palette[static_cast<size_t>(i)]);
    const Palette stretched = rampStretch(pilot);
    // Entry 0 is left as it stands; only entries 1..95 take the stretched colours.
    for (int i = 1; i < 96; ++i) {
        const Rgb c = stretched.get(i);
        palette.setBaseIndex(i, c.r, c.g, c.b);
    }
    palette.markDirty();
}

}  // namespace kst
