#pragma once
// ALTPALS.DAT of the kit: the first palette holds the 16 colour ramps robots
// are painted with; the other ten are the same ramps under ten lights
// (dusk, night, ...), for tools and mods that want matching variants.
#include "formats/altpals.h"

namespace kst::kit {

AltPals robotColorPalettes();

}  // namespace kst::kit
