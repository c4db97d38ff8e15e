#pragma once
// One fight runtime: the animation caches, the object factory, the scene
// registry, the game state, its object world and the computer's view of it,
// built alike for the window, the headless runner and the tests.
#include <cstdint>
#include <memory>

#include "core/game_state.h"
#include "core/scene_registry.h"
#include "fight/arena_ai_view.h"
#include "fight/arena_scene.h"
#include "fight/bk_object_factory.h"
#include "fight/fx_event.h"
#include "fight/game_world.h"
#include "fight/match_state.h"
#include "formats/anim_cache.h"

namespace kst {

class GameFiles;

// Where a runtime's presentation goes; none of them for a fight nobody watches.
struct RuntimeOutputs {
    DrawTarget* draw = nullptr;
    PaletteTarget* palette = nullptr;
    SoundSink* sound = nullptr;
};

class FightRuntime {
  public:
    // `seed` is the fight's: the fight's generator, the cosmetic one and the
    // computer players' all follow from it.
    FightRuntime(GameFiles& files, int64_t seed, RuntimeOutputs outputs = {});
    FightRuntime(const FightRuntime&) = delete;
    FightRuntime& operator=(const FightRuntime&) = delete;
    // The scene and the objects go first: they still reach the world, the
    // services and the view while they are freed.
    ~FightRuntime();

    // Registers the fight scenes for every arena id, and the other scenes'
    // fallbacks; after the caller has set its hooks on `fight`.
    void registerScenes();

    // A computer player with the pilot's personality, its id and the
    // difficulty setting 0..6, thinking with a generator of its own.
    std::unique_ptr<Controller> computer(int player, const AiPilot& pilot, int pilotId, int difficulty);

    int64_t seed() const { return seed_; }

    // The running fight's match as bytes, and back (see fight/match_state.h).
    std::vector<uint8_t> saveState();
    void saveState(std::vector<uint8_t>& out) { saveMatchState(*this, out); }
    void loadState(std::span<const uint8_t> bytes) { loadMatchState(*this, bytes); }

    AnimationScriptCache scripts;
    SceneRegistry registry;
    FxBus fx;
    // The fight scenes' services; `makeComputer` is `computer` until the caller
    // sets another.
    FightServices fight;
    GameState gs;
    GameWorld world;
    ArenaAiView aiView;
    BkObjectFactory factory;

  private:
    int64_t seed_;
};

}  // namespace kst
