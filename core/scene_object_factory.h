#pragma once
// Builds the scene objects of a scene's BK animations. The object layer
// implements it (animation players, sound tables, spawn and destroy hooks).
#include <memory>

#include "core/game_object.h"

namespace kst {

class Scene;

class SceneObjectFactory {
  public:
    virtual ~SceneObjectFactory() = default;

    // An ambient animation the scene starts: at the animation's start position,
    // with the BK's sound translation table, the repeat flag and the scene's
    // spawn and destroy hooks.
    virtual std::shared_ptr<GameObject> createSceneAnimation(Scene& scene, int animId, bool repeat) = 0;
    // The spawn hook: the animation at (x + its start x, y + its start y) with the
    // velocity, the parent's sound table, repeating when its probability is 1, and
    // animation effect 16 when bit 0 of the flags is set.
    virtual std::shared_ptr<GameObject> createSpawned(Scene& scene, const GameObject& parent, int animId,
                                                      int x, int y, double vx, double vy, int flags) = 0;
};

}  // namespace kst
