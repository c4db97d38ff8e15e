#pragma once
// The recorder of the game's own fights: each recording goes into the replays
// store with its meta record when the fight scene ends.
#include <cstdint>
#include <functional>
#include <memory>

#include "fight/fight_recorder.h"
#include "replay/rec_file.h"
#include "replay/replay_meta.h"

namespace kst {

class GameFiles;
class GameState;
class ReplayStore;

// The meta record of a fight played here: its mode, both pilots, the arena,
// how it ended and when.
ReplayMeta liveReplayMeta(const GameState& gs, const RecFile& rec, const FightOutcome& outcome,
                          int64_t created);

// A recorder for the fight opening now in the current arena. `now` gives ms since the epoch.
std::unique_ptr<FightRecorder> makeStoredRecorder(GameState& gs, GameFiles* files, ReplayStore& store,
                                                  std::function<int64_t()> now);

}  // namespace kst
