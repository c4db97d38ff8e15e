/*
 * Implements the two VgaPalette methods that do more than forward a call: menu colours over the
 * base palette, and effects as transforms.
 */
#include "formats/vga_palette.h"

#include <utility>

#include "formats/fixed_colors.h"

namespace kst {

void VgaPalette::applyMenuColors() {
    Palette p = vga_.base();
    applyFixedColors(p);
    vga_.setBasePalette(p);
}

// The effect only receives the palette; the transform pass argument is unused.
bool VgaPalette::enableTransform(PaletteEffect effect) {
    return vga_.enableTransform(
        [effect = std::move(effect)](Palette& p, PaletteTransformPass&) { effect(p); });
}

}  // namespace kst
