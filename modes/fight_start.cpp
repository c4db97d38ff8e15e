/*
 * Starts a requested fight on the runtime's state: prepareFight fills both players through the
 * controller maker below, then the match rules are taken from the settings.
 */
#include "modes/fight_start.h"

#include "core/game_state.h"
#include "fight/fight_runtime.h"
#include "fight/pilot.h"
#include "modes/apply_settings.h"

namespace kst {

SceneId prepareRequestedFight(const FightStarter& starter, const FightRequest& req) {
    GameState& gs = starter.rt.gs;
    auto make = [&](int player, bool computer) -> std::unique_ptr<Controller> {
        const auto p = static_cast<size_t>(player);
        // The computer plays the pilot already in this player's slot, at the request's difficulty
        // for that player.
        if (computer)
            return starter.rt.computer(player, AiPilot{}, gs.players[p].pilot->pilotId, req.difficulty[p]);
        return makeHumanController(starter.settings, player, starter.inputs);
    };
    const SceneId arena = prepareFight(gs, starter.files, req, make);
    gs.matchSettings = matchSettingsFrom(starter.settings);
    return arena;
}

}  // namespace kst
