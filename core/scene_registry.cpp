/*
 * Holds one scene factory slot for each id below 48 and fills the slots three ways: a single id,
 * every arena at once, or fallbacks for the built-in non-arena screens still empty. The fallbacks
 * build PlainScene, whose only behaviour is that any action switches between the menu and the
 * first arena.
 */
#include "core/scene_registry.h"

#include <vector>

#include "core/game_state.h"

namespace kst {

void SceneRegistry::add(SceneId id, SceneFactory factory) {
    int32_t v = sceneValue(id);
    // Out-of-range ids are ignored without error.
    if (v < 0 || v >= kSceneIdLimit) return;
    factories_[static_cast<size_t>(v)] = std::move(factory);
}

void SceneRegistry::addArenas(const SceneFactory& factory) {
    // Overwrites slots 16..47, including any arena added singly before.
    for (int32_t v = kFirstArenaId; v < kArenaIdLimit; ++v) factories_[static_cast<size_t>(v)] = factory;
}

// It skips filled slots, so calling it after add keeps the factories already registered.
void SceneRegistry::registerFallbacks() {
    for (int32_t v = sceneValue(SceneId::INTRO); v <= sceneValue(SceneId::SCOREBOARD); ++v) {
        SceneId id = static_cast<SceneId>(v);
        // These two get no fallback: neither has a fixed BK file, so a plain scene for them would
        // throw.
        if (id == SceneId::OPENKST || id == SceneId::TRN_CUTSCENE) continue;
        if (factories_[static_cast<size_t>(v)]) continue;
        factories_[static_cast<size_t>(v)] = [](GameState& gs, SceneId sid) -> std::unique_ptr<Scene> {
            return std::make_unique<PlainScene>(gs, sid);
        };
    }
}

const SceneFactory* SceneRegistry::find(SceneId id) const {
    int32_t v = sceneValue(id);
    if (v < 0 || v >= kSceneIdLimit) return nullptr;
    const SceneFactory& f = factories_[static_cast<size_t>(v)];
    return f ? &f : nullptr;
}

PlainScene::PlainScene(GameState& gs, SceneId id) : Scene(gs, id) {}

void PlainScene::inputPoll() {
    std::vector<ControllerEvent> events;
    gs.menuPoll(events);
    for (const ControllerEvent& e : events) {
        if (e.type == ControllerEvent::Type::ACTION && e.action != action::NEUTRAL) {
            // The menu goes to ARENA0; any other plain scene goes back to the menu.
            gs.setNext(id == SceneId::MENU ? SceneId::ARENA0 : SceneId::MENU);
            return;
        }
    }
}

}  // namespace kst
