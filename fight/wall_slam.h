#pragma once
// A fighter thrown hard against the arena wall: the wall breaks or flashes.
#include "fight/fighter.h"

namespace kst {

// The answer to HIT_WALL.
void wallSlam(SceneObject& v, int wall);

}  // namespace kst
