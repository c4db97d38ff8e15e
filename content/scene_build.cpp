/*
 * Builds a BK file from a scene design. The painting's colours fill the scenery entries and the
 * background is dithered into them; then the variant palettes, one remap per palette, the sound
 * table and the animations are added, in that order.
 */
#include "content/scene_build.h"

#include "content/scene_anims.h"

namespace kst::kit {

BkFile buildScene(const SceneDesign& d) {
    Canvas bg = d.paint();
    Palette p = commonPalette();
    std::vector<Rgb> colors = medianCut(bg, d.sceneryCount);
    setScenery(p, colors);
    // Entries the painting leaves free get a neutral ramp for the effects.
    for (int i = static_cast<int>(colors.size()); i < kSceneryCount; ++i) {
        // Free entries get greys from 40 upward in steps of 200 / free count, before shrink8 and
        // expand6. With 12 free entries the values are 40, 56, 73 and so on.
        auto v = static_cast<uint8_t>(expand6(shrink8(static_cast<uint8_t>(
            40 + 200 * (i - colors.size()) / std::max<size_t>(1, kSceneryCount - colors.size())))));
        p.set(kSceneryFirst + i, v, v, v);
    }
    Quantizer q(p, indexRange(kSceneryFirst, kSceneryFirst + static_cast<int>(colors.size()) - 1));

    BkFile bk;
    bk.fileId = d.fileId;
    bk.width = static_cast<uint16_t>(bg.w);
    bk.height = static_cast<uint16_t>(bg.h);
    bk.background = ditherOpaque(bg, q, d.dither);
    if (d.decorate) d.decorate(bk.background, bg.w);
    bk.palettes.push_back(p);
    for (const auto& variant : d.variants) {
        // Each variant edits its own copy of palette 0, not the previous variant.
        Palette v = p;
        variant(v);
        bk.palettes.push_back(v);
    }
    for (const Palette& pal : bk.palettes) bk.remaps.push_back(buildRemaps(pal));
    bk.soundTable = kitSoundTable();
    if (d.animations) d.animations(bk, p);
    return bk;
}

}  // namespace kst::kit
