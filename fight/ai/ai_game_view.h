#pragma once
// What the computer opponent reads of the game around it: the scene, the
// clock, the pause, the fight's state and the objects. The game state provides
// it in the game; tests provide a small one of their own.
#include <cstdint>

#include "core/scene_id.h"

namespace kst {

class ObjectWorld;
struct AiRobotRoles;

class AiGameView {
  public:
    virtual ~AiGameView() = default;
    virtual SceneId sceneId() const = 0;
    // Static ticks since the scene opened.
    virtual uint32_t sceneTicks() const = 0;
    virtual bool warpSpeed() const = 0;
    virtual bool paused() const = 0;
    // The fight scene's state (0 round start, 1 fighting, 2 round over); -1
    // in scenes without a fight flow, where the computer simply fights.
    virtual int fightState() const = 0;
    // The winner's player index once the fight is decided, else -1.
    virtual int fightWinner() const = 0;
    // The scene's objects; none in scenes without fighters.
    virtual ObjectWorld* objects() = 0;
    // A mod robot's `ai` lists; none for robots without them.
    virtual const AiRobotRoles* robotRoles(int robotId) const = 0;
};

}  // namespace kst
