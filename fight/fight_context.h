#pragma once
// The arena's side of the world a fight plays in.
#include "core/match_settings.h"
#include "fight/fx_event.h"

namespace kst {

struct BkInfo;
class SceneObject;

// What the arena running a fight provides: the rules, the round, the arena's
// scene animations and the effects bus. The arena attaches itself to the
// world; fight code reaches all of it through the world alone.
class FightContext {
  public:
    virtual ~FightContext() = default;
    virtual const MatchSettings& match() const = 0;
    virtual bool tournament() const = 0;
    // 0..4 (a mod arena gives its classic base), -1 outside arenas.
    virtual int arenaIndex() const = 0;
    virtual bool roundBegun() const = 0;
    virtual bool roundOver() const = 0;
    virtual bool god(int player) const = 0;
    virtual bool ezDestruct(int player) const = 0;
    virtual bool training() const = 0;
    virtual bool wonByFinish2(int player) const = 0;
    // The hook b1/b2 frames call (the secret stages of arena 3).
    virtual void fireIceTag(SceneObject& fighter, bool first, bool second) = 0;
    // Starts a scene animation of the arena at (x, y); none when it is missing.
    virtual SceneObject* spawnSceneAnimation(int animId, double x, double y, int drawLayer,
                                             bool singleton) = 0;
    virtual const BkInfo* sceneAnimation(int animId) const = 0;
    virtual const FxBus& fx() const = 0;
    virtual int sceneId() const = 0;
    // Game speed and slow motion.
    virtual int speed() const = 0;
    virtual void slowdown(int ticks, int speed) = 0;
    // The knock-out photo of the winner (player index of the winner).
    virtual void captureKnockout(int winner) = 0;
};

}  // namespace kst
