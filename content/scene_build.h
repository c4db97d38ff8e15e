#pragma once
// Turns a scene design (a painting, its animations, its palette variants)
// into a BK file: the palette comes from the painting, the background is
// dithered into it, the remap tables are computed from each palette.
#include <cstdint>
#include <functional>
#include <vector>

#include "content/kit_palette.h"
#include "content/paint.h"
#include "formats/bk.h"

namespace kst::kit {

struct SceneDesign {
    uint32_t fileId = 0;
    std::function<Canvas()> paint;
    // Scenery entries the painting may take (from 96 on, at most 72).
    int sceneryCount = kSceneryCount;
    double dither = 14;
    // Adds the scene's animations once the palette is known.
    std::function<void(BkFile&, const Palette&)> animations;
    // Further palettes: each gets palette 0 to change (entries 96..159 are the
    // ones the fight swaps in).
    std::vector<std::function<void(Palette&)>> variants;
    // Crisp details drawn over the dithered background (index image, width).
    std::function<void(std::vector<uint8_t>&, int)> decorate;
};

BkFile buildScene(const SceneDesign& design);

}  // namespace kst::kit
