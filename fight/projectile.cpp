/*
 * Creates projectiles and drives projectiles and debris each tick. spawnProjectile builds an
 * object from the owner's move data and binds its behaviour. projectileMove integrates motion,
 * handles walls, floor and steering, and projectileEndRule chains a finished animation into its
 * successor. Debris bounces with damping and random scatter, and both kinds settle by disabling
 * their rewind tag once resting on the floor.
 */
#include "fight/projectile.h"

#include <cmath>

#include "core/random.h"
#include "fight/object_kinds.h"
#include "fight/object_world.h"

namespace kst {

namespace {

ProjectileRecord* record(SceneObject& p) {
    return p.userdata && p.userdata->kind() == UserdataKind::PROJECTILE
               ? static_cast<ProjectileRecord*>(p.userdata.get())
               : nullptr;
}

bool resting(const SceneObject& o) {
    // Resting means at or below y 185, almost no horizontal speed, and vertical speed within 1.1
    // gravity steps: gravity 0.5 allows |velY| up to 0.55.
    return o.posY >= 185 && std::abs(o.velX) < 0.1 && std::abs(o.velY) <= 1.1 * o.gravity;
}

}  // namespace

SceneObject* spawnProjectile(SceneObject& spawner, const SpawnRequest& req, const ProjectileOwner& owner) {
    if (!owner.afData) return nullptr;
    const FighterMove* move = afMove(*owner.afData, req.animId);
    if (!move) return nullptr;
    // A zero coordinate means the spawner's position, so a request cannot place a projectile at
    // exactly x 0 or y 0.
    double x = req.x == 0 ? spawner.posX : req.x;
    double y = req.y == 0 ? spawner.posY : req.y;
    // The spawner's world makes the object so its id comes from the game's counter.
    auto p = std::make_shared<SceneObject>(spawner.world, spawner.scripts(), x, y, req.vx, req.vy);
    p->gravity = req.gravity / 100;
    p->palOffset = spawner.palOffset;
    p->palLimit = spawner.palLimit;
    p->soundTranslationTable = spawner.soundTranslationTable;
    p->direction = spawner.direction;
    p->animationState.enemyObjId = spawner.animationState.enemyObjId;
    p->group = group::PROJECTILE;
    p->layers = layer::PROJECTILE | owner.enemySideBit;
    p->castShadow = false;
    auto rec = std::make_shared<ProjectileRecord>();
    rec->playerId = owner.playerId;
    rec->afData = owner.afData;
    // Bouncing and freezing on the floor always go together, and only for robot 10's animations
    // 25..30.
    rec->wallBounce = rec->groundFreeze = owner.robotId == 10 && req.animId >= 25 && req.animId <= 30;
    rec->invincible = owner.finishing;
    // The parent is whichever object spawned it; the owner is the fighter, or 0 when there is
    // none, which findObject answers with null.
    rec->parentId = spawner.id;
    rec->ownerId = owner.fighter ? owner.fighter->id : 0;
    p->userdata = rec;
    p->setAnimation(&move->ani);
    p->setRepeat(false);
    p->kind = ObjectKind::PROJECTILE;
    bindBehaviour(*p);
    p->playerInitSpawned();
    // The raw pointer is taken before ownership moves into the world.
    SceneObject* raw = p.get();
    spawner.world.addObject(std::move(p), 1);
    return raw;
}

void projectileEndRule(SceneObject& p) {
    // When object flag 2 is set, ending also disables the enemy's rewind tag.
    if (p.objectFlags & 2) {
        if (SceneObject* en = p.enemy()) en->disableRewindTag(true);
    }
    ProjectileRecord* rec = record(p);
    if (!rec || !rec->afData || !p.curAnimation) return;
    const FighterMove* move = afMove(*rec->afData, p.curAnimation->id);
    // A successor id of 0 ends the chain; otherwise the projectile restarts in place with the
    // successor's animation, zero velocity and not finished.
    if (!move || move->successorId == 0) return;
    const FighterMove* next = afMove(*rec->afData, move->successorId);
    if (!next) return;
    p.setAnimation(&next->ani);
    p.setRepeat(false);
    p.setVel(0, 0);
    p.setFinished(false);
}

void projectileMove(SceneObject& p) {
    ProjectileRecord* rec = record(p);
    if (!rec) return;
    // Steering velocity from the previous tick is added on top of the plain velocity; it is
    // updated only at the end of this function.
    p.posX += p.velX + p.cvelX;
    p.velY += p.gravity;
    p.posY += p.velY + p.cvelY;
    bool ended = false;
    if (rec->wallBounce) {
        // Bouncing projectiles lose 30% of their horizontal speed at each wall: velX 5 comes back
        // as -3.5.
        if (p.posX < kWallLeft || p.posX > kWallRight) {
            p.posX = p.posX < kWallLeft ? kWallLeft : kWallRight;
            p.velX *= -0.7;
        }
    } else if (!rec->invincible && !p.frameIsSet(AnimTag::BH) && std::abs(p.velX) >= 0.1 &&
               (p.posX < kWallLeft || p.posX > kWallRight)) {
        // Others end at a wall only when not invincible, not on a BH frame and still moving
        // sideways at 0.1 or more; otherwise they pass beyond it.
        p.posX = p.posX < kWallLeft ? kWallLeft : kWallRight;
        ended = true;
    }
    // A wall end skips the floor check; a floor hit ends a non-bouncing projectile and bounces the
    // rest at 70% of their speed on both axes.
    if (!ended && p.posY > kFloorY) {
        p.posY = kFloorY;
        if (rec->wallBounce) {
            p.velY *= -0.7;
            p.velX *= 0.7;
        } else {
            ended = true;
        }
    }
    if (ended) {
        p.setFinished(true);
        // The end rule runs at once, so a successor animation can replace the finished one within
        // the same tick.
        projectileEndRule(p);
    }
    if (rec->groundFreeze && resting(p)) p.disableRewindTag(true);
    if (SceneObject* owner = p.world.findObject(rec->ownerId)) {
        // Steering follows the owner's held digit, and only while the owner still exists and is a
        // fighter.
        if (owner->fighter) applyControllableVelocity(p, owner->fighter->heldDigit(), true);
    }
}

void applyControllableVelocity(SceneObject& o, int held, bool isProjectile) {
    // Without a CX frame tag both steering velocities reset to 0, the vertical one included.
    if (!o.frameIsSet(AnimTag::CX)) {
        o.cvelX = o.cvelY = 0;
        return;
    }
    // The tag value is in tenths per tick: CX 5 adds 0.5 each tick while 6 is held, and a diagonal
    // adds 0.7 of that, 0.35.
    double step = o.frameGet(AnimTag::CX) / 10.0;
    // Non-projectiles scale the step by their horizontal modifier and never steer vertically.
    if (!isProjectile) step *= o.horizontalVelocityModifier;
    switch (held) {
        case 4:
            o.cvelX -= step;
            break;
        case 6:
            o.cvelX += step;
            break;
        case 3:
        case 9:
            o.cvelX += 0.7 * step;
            break;
        case 1:
        case 7:
            o.cvelX -= 0.7 * step;
            break;
        default:
            break;
    }
    if (!isProjectile || !o.frameIsSet(AnimTag::CY)) return;
    double vstep = o.frameGet(AnimTag::CY) / 10.0;
    // 8 steers up (y decreases) and 2 down; diagonals steer at 0.7 of the step.
    switch (held) {
        case 8:
            o.cvelY -= vstep;
            break;
        case 2:
            o.cvelY += vstep;
            break;
        case 3:
        case 1:
            o.cvelY += 0.7 * vstep;
            break;
        case 7:
        case 9:
            o.cvelY -= 0.7 * vstep;
            break;
        default:
            break;
    }
}

void debrisMove(SceneObject& d) {
    // Once its rewind tag is disabled, debris is no longer moved here.
    if (d.isRewindTagDisabled()) return;
    // Positions are truncated to whole pixels before each step, so fractional motion does not
    // carry over.
    d.posX = std::trunc(d.posX) + d.velX;
    d.velY += d.gravity;
    d.posY = std::trunc(d.posY) + d.velY;
    if (d.posX < kWallLeft || d.posX > kWallRight) {
        d.posX = d.posX < kWallLeft ? kWallLeft : kWallRight;
        d.velX *= -0.4;
    }
    if (d.posY > kFloorY) {
        d.posY = kFloorY;
        d.velY *= -0.4;
        // A floor hit keeps 40% of the speed and adds a random horizontal kick from the cosmetic
        // generator, leaving the fight's generator untouched.
        d.velX = d.velX * 0.4 + (d.world.visualRand().nextFloat() - 0.5) * 3;
    }
    // Tiny horizontal speeds snap to 0 so that the resting test can be met.
    if (std::abs(d.velX) < 0.1) d.velX = 0;
    if (resting(d)) d.disableRewindTag(true);
}

}  // namespace kst
