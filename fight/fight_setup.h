#pragma once
// A fight started at once (the `fight` launch parameter, the headless runner):
// which arena, pilots and robots, who the computer plays, and the game state
// made ready for the arena scene.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/scene_id.h"

namespace kst {

class Controller;
class GameFiles;
class GameState;
class LaunchParams;

// Robots a fight can name: the classic 0..10 and the extras 11..14.
inline constexpr int kRobotIdLimit = 15;

struct FightRequest {
    int arena = 0;  // 0..31
    std::array<int, 2> pilot{0, 1};
    std::array<int, 2> robot{0, 5};
    bool ai = false;                      // player 2 is the computer
    bool watch = false;                   // player 1 too
    std::array<int, 2> difficulty{2, 2};  // 0..6 per player, VETERAN by default
};

// The request of `fight`, `p1`, `p2`, `h1`, `h2`, `ai`, `watch`, `difficulty`
// (both players; `d1`, `d2` set one);
// none without `fight`. Values that are not numbers take the defaults.
std::optional<FightRequest> fightRequestFrom(const LaunchParams& params);
// The same read whether or not `fight` is given (a mod test's choices).
FightRequest fightChoicesFrom(const LaunchParams& params);

// A robot id the game files have: the requested one, else the default, else
// the first fighter file found (0..14); logs each fallback. None when the game
// has no fighter at all.
std::optional<int> availableRobot(GameFiles& files, int requested, int fallback);

// Fills both player slots (pilots, robots, controllers from `makeController`,
// which gets the player index and whether the computer plays it) and the
// match settings; returns the arena's scene id.
using ControllerMaker = std::function<std::unique_ptr<Controller>(int player, bool computer)>;
SceneId prepareFight(GameState& gs, GameFiles& files, const FightRequest& req,
                     const ControllerMaker& makeController);

}  // namespace kst
