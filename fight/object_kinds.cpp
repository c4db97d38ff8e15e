/*
 * Attaches per-kind callbacks to a scene object. Fighters get spawn, destroy and disable hooks
 * plus act, move, tick, finish and collide handlers. Projectiles spawn through their owning
 * fighter and get move and end rules, and debris gets a move rule. Scene-animation kinds spawn and
 * end through the world's scene, while none, spark and trail-ghost objects are left unchanged
 * here.
 */
#include "fight/object_kinds.h"

#include "core/scene.h"
#include "fight/fighter.h"
#include "fight/hits.h"
#include "fight/object_world.h"
#include "fight/projectile.h"

namespace kst {

namespace {

// A projectile spawns as its fighter would, from where the projectile is.
void projectileSpawn(SceneObject& self, const SpawnRequest& req) {
    // The userdata is cast only after its kind checks out as a projectile; anything else gives
    // null and the spawn is dropped.
    const auto* pr = self.userdata && self.userdata->kind() == UserdataKind::PROJECTILE
                         ? static_cast<const ProjectileRecord*>(self.userdata.get())
                         : nullptr;
    if (!pr) return;
    // The owner is looked up by id on each spawn, so a fighter that is gone makes the spawn do
    // nothing; the spawn still starts from the projectile itself.
    if (FighterRecord* r = fighterOf(self.world.findObject(pr->ownerId))) fighterSpawn(*r, self, req);
}

void bindFighter(SceneObject& o) {
    o.animationState.spawn = [](SceneObject& self, const SpawnRequest& req) {
        if (FighterRecord* r = fighterOf(&self)) fighterSpawn(*r, self, req);
    };
    o.animationState.destroy = [](SceneObject& self, int animId) {
        if (FighterRecord* r = fighterOf(&self)) fighterDestroy(*r, animId);
    };
    o.animationState.disable = [](SceneObject& self, int animId, int ticks) {
        FighterRecord* r = fighterOf(&self);
        // A disable of zero or negative ticks is ignored, leaving any earlier entry for that
        // animation as it was.
        if (r && ticks > 0) r->disabledAnimations[animId] = ticks;
    };
    o.onAct = harAct;
    o.onMove = harMove;
    o.onDynamicTick = harDynamicTick;
    o.onFinish = harFinished;
    o.onCollide = fighterCollide;
}

// Scene animations spawn and end through the scene they play in.
void bindSceneAnimation(SceneObject& o) {
    o.animationState.spawn = [](SceneObject& self, const SpawnRequest& req) {
        // Without a scene (the world's default answer is null), spawn and destroy requests do
        // nothing.
        if (Scene* sc = self.world.scene())
            sc->spawnObject(self, req.animId, req.x, req.y, req.vx, req.vy, req.flags);
    };
    o.animationState.destroy = [](SceneObject& self, int animId) {
        if (Scene* sc = self.world.scene()) sc->destroyAnimation(animId);
    };
}

}  // namespace

void bindBehaviour(SceneObject& o) {
    switch (o.kind) {
        case ObjectKind::FIGHTER:
            bindFighter(o);
            break;
        case ObjectKind::PROJECTILE:
            o.animationState.spawn = projectileSpawn;
            o.onMove = projectileMove;
            o.onFinish = projectileEndRule;
            break;
        case ObjectKind::DEBRIS:
            o.onMove = debrisMove;
            break;
        case ObjectKind::SCENE_ANIMATION:
        case ObjectKind::HAZARD:
        case ObjectKind::ANNOUNCEMENT:
        case ObjectKind::ROUND_MARKER:
            bindSceneAnimation(o);
            break;
        // These kinds get no callbacks bound.
        case ObjectKind::NONE:
        case ObjectKind::SPARK:
        case ObjectKind::TRAIL_GHOST:
            break;
    }
}

}  // namespace kst
