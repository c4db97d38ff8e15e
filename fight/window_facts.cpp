/*
 * Reads the running game and the current arena into the plain fact records that the window rules
 * decide from; with no arena, every fact taken from the arena is false.
 */
#include "fight/window_facts.h"

#include "core/game_state.h"
#include "fight/arena_scene.h"
#include "fight/fight_pause.h"

namespace kst {

FocusFacts focusFacts(const GameState& gs, const ArenaScene* arena, bool noPause) {
    FocusFacts f;
    f.noPause = noPause;
    f.arena = arena != nullptr;
    f.netPlay = gs.isNetplay();
    f.demo = gs.isDemoplay();
    f.fightOver = arena && arena->over;
    // The menu pointer is checked for null before asking whether it is open.
    f.pauseMenuOpen = arena && arena->pauseMenu() && arena->pauseMenu()->isOpen();
    f.replayPlayback = gs.replay != nullptr;
    return f;
}

CloseFacts closeFacts(const GameState& gs, const ArenaScene* arena, bool noPause) {
    CloseFacts f;
    f.noPause = noPause;
    f.arena = arena != nullptr;
    f.demo = gs.isDemoplay();
    f.replay = gs.replay != nullptr;
    f.creditsFight = static_cast<bool>(gs.credits);
    f.modTest = gs.modTest;
    return f;
}

}  // namespace kst
