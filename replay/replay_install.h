#pragma once
// Sets the game up to play a recording back: both recorded pilots, a replay
// controller for each player, the recorded rules and the opening seed.
#include <memory>

#include "core/scene_id.h"
#include "replay/rec_file.h"
#include "replay/rec_setup.h"
#include "replay/replay_tape.h"

namespace kst {

class GameState;

// Returns the arena the recording was fought in; the caller swaps to it. The
// controllers read the fight's tick from the arena scene that is current then.
SceneId installReplay(GameState& gs, const RecFile& rec, const RecSetup& setup,
                      std::shared_ptr<const ReplayTape> tape);

}  // namespace kst
