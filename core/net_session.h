#pragma once
// The LAN session as the game loop drives it.
#include "core/scene_id.h"

namespace kst {

class NetSession {
  public:
    virtual ~NetSession() = default;

    // Told on every scene switch.
    virtual void sceneChanged(SceneId id) = 0;
    // The current scene runs in lockstep.
    virtual bool synced() const = 0;
    // Both players' inputs for the next step are here.
    virtual bool ready() const = 0;
    virtual void beginStep() = 0;
    virtual void endStep() = 0;
    // The peer is behind.
    virtual bool late() const = 0;
    // This side leaves; the peer is told.
    virtual void leave() = 0;
};

}  // namespace kst
