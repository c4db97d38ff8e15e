#pragma once
// A fight begun at once, from the launch parameters or from the main menu
// while there are no select screens: the request's pilots and robots, the
// computer where the request puts it, the people on the controllers their
// settings give them, and the fight rules from the settings.
#include "core/scene_id.h"
#include "fight/fight_setup.h"
#include "modes/controller_setup.h"

namespace kst {

class FightRuntime;
class GameFiles;
class Settings;

// What a fight is started from; all must outlive the fight's controllers.
struct FightStarter {
    GameFiles& files;
    FightRuntime& rt;
    Settings& settings;
    const ControllerInputs& inputs;
};

// Fills both players and the match settings; returns the arena's scene id.
// Throws when no robot can fight.
SceneId prepareRequestedFight(const FightStarter& starter, const FightRequest& req);

}  // namespace kst
