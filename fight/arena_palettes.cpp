/*
 * Writes colours into the palette target. Each player's robot owns a 48-entry block. The arena's
 * own palettes fill the entries from 96 upward, with their colour remaps if asked.
 * applyOpeningPalette chooses the starting arena palette for the hidden stages and for tournament
 * fights in scene file 128.
 */
#include "fight/arena_scene.h"

#include <exception>
#include <string>

#include "core/game_state.h"
#include "core/log.h"
#include "data/game_files.h"
#include "fight/object_world.h"
#include "fight/pilot.h"
#include "fight/pilot_colors.h"
#include "formats/bk_scene.h"

namespace kst {

void ArenaScene::applyPilotPalette(int player, const PilotRecord& pilot) {
    PaletteTarget* target = gs.services().palette;
    if (!target || !sv_.files) return;
    // Player p owns entries 48*p+1 to 48*p+47, so player 1 writes 49 to 95. The first entry of
    // each block is left as it is.
    std::array<Rgb, 48> colors;
    try {
        colors = pilotColors(pilot, *sv_.files);
    } catch (const std::exception& e) {
        logLine("fight", std::string("robot colours unavailable: ") + e.what());
        // If the colours cannot be built, the palette stays unchanged.
        return;
    }
    // Down in the hidden stages the player's robot takes on the stage's light.
    const StageDesign* design = player == 0 ? stageDesign(stage) : nullptr;
    for (int i = 1; i < 48; ++i) {
        Rgb c = colors[static_cast<size_t>(i)];
        if (design) c = stageTint(c, design->tint, design->tintLevel);
        target->setBaseIndex(48 * player + i, c.r, c.g, c.b);
    }
    target->markDirty();
}

void ArenaScene::applyArenaPalette(int n, int end, bool withRemaps) {
    const BkScene* model = bkSceneOf(*this);
    PaletteTarget* target = gs.services().palette;
    // Palette 0 and indexes past the scene's palettes are never applied. An n of 0 leaves the
    // colours as they are.
    if (!model || !target || n <= 0 || n >= static_cast<int>(model->palettes.size())) return;
    const Palette& p = model->palettes[static_cast<size_t>(n)];
    for (int i = 96; i < end; ++i) {
        Rgb c = p.get(i);
        target->setBaseIndex(i, c.r, c.g, c.b);
    }
    // Remaps are set only when asked for and when the scene has one at index n.
    if (withRemaps && n < static_cast<int>(model->remaps.size()))
        target->setRemaps(model->remaps[static_cast<size_t>(n)]);
    target->markDirty();
}

void ArenaScene::applyOpeningPalette() {
    const BkScene* model = bkSceneOf(*this);
    PaletteTarget* target = gs.services().palette;
    if (!model || !target) return;
    if (stage != FireIceStage::NONE) {
        // The stages relight everything but the robots and the menu colours.
        applyArenaPalette(static_cast<int>(stage), 250, true);
    } else if (model->fileId == 128 && tournamentFight && model->palettes.size() > 1 && sv_.world) {
        // Each tournament fight in the desert comes at its own hour.
        applyArenaPalette(
            static_cast<int>(sv_.world->visualRand().nextInt(static_cast<int64_t>(model->palettes.size()))));
    }
}

}  // namespace kst
