/*
 * Puts the replay in place in the game state. Each player slot gets its recorded pilot and a new
 * ReplayController over the shared tape, and stays selectable only for a person. The rules and the
 * opening seed are set after that. The tick and reseed lambdas hold the game state by reference,
 * so it must outlive the controllers.
 */
#include "replay/replay_install.h"

#include "core/game_state.h"
#include "fight/arena_scene.h"
#include "fight/pilot_file.h"
#include "replay/replay_controller.h"

namespace kst {

SceneId installReplay(GameState& gs, const RecFile& rec, const RecSetup& setup,
                      std::shared_ptr<const ReplayTape> tape) {
    // The tick is read from whichever scene is current when the poll runs; outside an arena it is
    // 0.
    auto fightTick = [&gs]() -> int64_t {
        const auto* arena = dynamic_cast<const ArenaScene*>(gs.sc.get());
        return arena ? arena->ticksPlayed() : 0;
    };
    auto reseed = [&gs](uint32_t seed) { gs.rand.setSeed(seed); };
    for (size_t i = 0; i < 2; ++i) {
        PlayerSlot& slot = gs.players[i];
        auto pilot = std::make_shared<PilotRecord>(pilotFromFile(rec.pilots[i].record));
        // The ids come from the checked setup, not from the file's pilot block.
        pilot->harId = setup.robots[i];
        pilot->pilotId = setup.pilots[i];
        // The hidden stages' opponent wears the stage's colours, not its own choices.
        if (i == 1 && setup.secretStage > 0) pilot->palette = rec.pilots[i].palette;
        slot.pilot = std::move(pilot);
        slot.chr.reset();
        slot.ctrl =
            std::make_unique<ReplayController>(tape, static_cast<int>(i), setup.exact[i], fightTick, reseed);
        slot.selectable = !setup.exact[i];
    }
    gs.matchSettings = setup.rules;
    gs.training.reset();
    // Without a seed record the generator keeps whatever state it had.
    if (tape->openingSeed) gs.rand.setSeed(*tape->openingSeed);
    return arenaSceneId(setup.arenaId);
}

}  // namespace kst
