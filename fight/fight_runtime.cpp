/*
 * Builds a fight runtime. The game state gets services whose BK loader reads through GameFiles,
 * the fight services point at this runtime's members, and computer players get generators derived
 * from the fight seed.
 */
#include "fight/fight_runtime.h"

#include "data/game_files.h"
#include "fight/ai/ai_controller.h"
#include "formats/bk_scene_view.h"
#include "formats/format_cache.h"

namespace kst {

namespace {

GameServices gameServices(GameFiles& files, SceneRegistry& registry, BkObjectFactory& factory,
                          const RuntimeOutputs& outputs) {
    GameServices s;
    s.registry = &registry;
    // The loader holds `files` by reference, so GameFiles must outlive the game state.
    s.bkLoader = [&files](const std::string& file) -> std::shared_ptr<const SceneBk> {
        return std::make_shared<BkSceneView>(loadBk(files, file));
    };
    s.objectFactory = &factory;
    s.draw = outputs.draw;
    s.palette = outputs.palette;
    s.sound = outputs.sound;
    return s;
}

}  // namespace

// `factory` is built after `gs`, but the services only store its address, so this order holds.
FightRuntime::FightRuntime(GameFiles& files, int64_t seed, RuntimeOutputs outputs)
    : gs(gameServices(files, registry, factory, outputs), seed),
      world(gs),
      aiView(gs, world, fight),
      factory(scripts, world),
      seed_(seed) {
    fight.files = &files;
    fight.scripts = &scripts;
    fight.factory = &factory;
    fight.world = &world;
    fight.fx = &fx;
    // The default hook captures this runtime and must not be called after it is gone.
    fight.makeComputer = [this](int player, const AiPilot& pilot, int pilotId, int difficulty) {
        return computer(player, pilot, pilotId, difficulty);
    };
}

FightRuntime::~FightRuntime() {
    // Frees the game state's objects while the members they reach are still alive.
    gs.freeAll();
}

std::vector<uint8_t> FightRuntime::saveState() {
    std::vector<uint8_t> out;
    saveMatchState(*this, out);
    return out;
}

void FightRuntime::registerScenes() {
    registerArenaScenes(registry, fight);
    registry.registerFallbacks();
}

std::unique_ptr<Controller> FightRuntime::computer(int player, const AiPilot& pilot, int pilotId,
                                                   int difficulty) {
    // A seed of 7 gives player 0 a generator seed of 218 and player 1 a seed of 219.
    return std::make_unique<AiController>(
        aiView, difficulty, pilot, pilotId,
        // Unsigned: the generator keeps 32 bits and a wide seed must not overflow.
        Random(static_cast<uint32_t>(seed_) * 31u + static_cast<uint32_t>(player) + 1u));
}

}  // namespace kst
