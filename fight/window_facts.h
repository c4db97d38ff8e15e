#pragma once
// The facts the window rules decide from, as the running game gives them.
#include "core/window_rules.h"

namespace kst {

class ArenaScene;
class GameState;

// `arena` is the arena scene that runs now, or null.
FocusFacts focusFacts(const GameState& gs, const ArenaScene* arena, bool noPause);
CloseFacts closeFacts(const GameState& gs, const ArenaScene* arena, bool noPause);

}  // namespace kst
