#pragma once
// What each kind of object does: its ticks, moves, collisions, spawns and end.
#include "fight/scene_object.h"

namespace kst {

// Sets the object's behaviour from its kind. Called where an object is made
// and when a saved match brings it back, so both get the same behaviour.
void bindBehaviour(SceneObject& o);

// A trail ghost's record: which fighter sprite it shows, and that picture.
class TrailGhostRecord : public ObjectUserdata {
  public:
    UserdataKind kind() const override { return UserdataKind::TRAIL_GHOST; }
    int player = 0;
    int animId = 0;
    int sprite = 0;
    // The ghost keeps its picture alive whatever happens to the fighter's cache.
    std::shared_ptr<AnimationData> animation;
};

}  // namespace kst
