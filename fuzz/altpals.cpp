// ALTPALS.DAT from untrusted bytes, and robot colouring from its first palette.
#include <cstddef>
#include <cstdint>

#include "core/error.h"
#include "formats/altpals.h"
#include "formats/robot_colors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kst;
    try {
        AltPals pals = parseAltPals(std::span<const uint8_t>(data, size));
        Palette pilot;
        // Colour choices come from the bytes as well, including values past the ramps.
        int c1 = size > 0 ? data[0] : 0, c2 = size > 1 ? data[1] : 0, c3 = size > 2 ? data[2] : 0;
        applyRobotColors(pilot, c1, c2, c3, pals[0], &pals[1]);
        rampStretch(pilot);
        if (!(parseAltPals(writeAltPals(pals)) == pals)) __builtin_trap();
    } catch (const Error&) {
    }
    return 0;
}
