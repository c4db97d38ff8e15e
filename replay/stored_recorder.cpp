/*
 * Records the game's own fights: makeStoredRecorder hands a RecRecorder a header for the arena
 * opening now, and the recorder's finishing callback turns the recording and its outcome into a
 * meta record and adds it to the store along with the written bytes.
 */
#include "replay/stored_recorder.h"

#include <utility>

#include "core/game_state.h"
#include "replay/rec_recorder.h"
#include "replay/replay_store.h"

namespace kst {

ReplayMeta liveReplayMeta(const GameState& gs, const RecFile& rec, const FightOutcome& outcome,
                          int64_t created) {
    ReplayMeta m;
    m.created = created;
    // A mode label set on the game state wins; failing that, the tournament flag decides, then one
    // or two players.
    if (!gs.modeLabel.empty()) {
        m.mode = gs.modeLabel;
    } else if (gs.isTournament()) {
        m.mode = "TOURNAMENT";
    } else {
        m.mode = gs.isSingleplayer() ? "ONE PLAYER" : "TWO PLAYER";
    }
    for (size_t i = 0; i < 2; ++i) {
        const PilotFileRecord& p = rec.pilots[i].record;
        m.players[i] = {replayPlayerName(p.player.name, static_cast<int>(i)), p.player.harId, p.pilotId};
    }
    m.arena = rec.arenaId;
    m.winner = outcome.winner;
    m.rounds = outcome.roundsWon;
    m.ticks = outcome.ticks;
    return m;
}

std::unique_ptr<FightRecorder> makeStoredRecorder(GameState& gs, GameFiles* files, ReplayStore& store,
                                                  std::function<int64_t()> now) {
    RecFile header = recHeader(gs, files, sceneValue(gs.thisId) - kFirstArenaId);
    return std::make_unique<RecRecorder>(
        std::move(header),
        [&gs, &store, now = std::move(now)](const RecFile& rec, const FightOutcome& outcome) {
            store.add(liveReplayMeta(gs, rec, outcome, now()), writeRec(rec));
        });
}

}  // namespace kst
