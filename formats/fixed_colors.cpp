/*
 * Expands the fixed 6-bit menu colours into palette entries and picks the pulsing green for a step
 * counter.
 */
#include "formats/fixed_colors.h"

#include "core/numbers.h"

namespace kst {

static Rgb expand(Rgb c6) {
    return {expand6(c6.r), expand6(c6.g), expand6(c6.b)};
}

void applyFixedColors(Palette& p) {
    for (int i = 0; i < static_cast<int>(kFixedColors6.size()); ++i)
        p.set(kFixedColorStart + i, expand(kFixedColors6[i]));
    p.set(0, 0, 0, 0);
}

Rgb greenRampColor(int64_t step) {
    int64_t t = num::mod(step, 16);
    // t rises 0..8 and falls back: step 10 gives t 6, and step 16 gives 0 again.
    if (t > 8) t = 16 - t;
    return expand(kGreenRamp6[static_cast<size_t>(t)]);
}

}  // namespace kst
