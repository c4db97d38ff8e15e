/*
 * Answers a computer opponent's questions about the game from the game state and the fight
 * services. Fight queries return -1 when no arena scene exists.
 */
#include "fight/arena_ai_view.h"

#include "core/game_state.h"
#include "fight/arena_scene.h"

namespace kst {

SceneId ArenaAiView::sceneId() const {
    return gs_.thisId;
}

uint32_t ArenaAiView::sceneTicks() const {
    // A game state without a scene reports zero ticks.
    return gs_.sc ? static_cast<uint32_t>(gs_.sc->staticTicksSinceStart) : 0;
}

bool ArenaAiView::paused() const {
    return gs_.paused;
}

int ArenaAiView::fightState() const {
    const ArenaScene* a = fight_.arena;
    return a ? a->arenaGetState() : -1;
}

int ArenaAiView::fightWinner() const {
    const ArenaScene* a = fight_.arena;
    return a ? a->arenaIsOver() : -1;
}

ObjectWorld* ArenaAiView::objects() {
    // The object world is handed out only while the current scene id is an arena id. Otherwise the
    // caller gets null.
    return isArenaId(gs_.thisId) ? &world_ : nullptr;
}

}  // namespace kst
