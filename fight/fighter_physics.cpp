/*
 * Moves fighters each tick and applies the arena rules between the two of them. harMove adds
 * velocity to position and ends scripted walks at their destination. On touching the floor it
 * picks the follow-up state and animation from the current state, then applies ground friction and
 * walking speed; in the air it adds gravity. harLandingDust is the landing effect those floor
 * cases share. closeCheck flags a forward walker near an idle enemy, and pushApart separates
 * overlapping fighters by one unit each per step.
 */
#include "fight/fighter.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/random.h"
#include "fight/object_world.h"
#include "fight/projectile.h"

namespace kst {

using num::trunc;

void harLandingDust(SceneObject& o, double power, bool withSound) {
    FighterRecord* r = fighterOf(&o);
    if (!r || !r->obj->world.inFight()) return;
    r->obj->world.emitFx(
        {FxType::LANDING, o.posX, o.posY, power, o.direction, r->player, r->obj->world.sceneId()});
    // Each piece gets a random offset of nextInt(20) minus 10, and piece k is pushed a further 10k
    // to the right.
    int pieces = 1 + static_cast<int>(o.world.visualRand().nextInt(2));
    for (int k = 0; k < pieces; ++k) {
        double dx = static_cast<double>(o.world.visualRand().nextInt(20)) - 10 + 10 * k;
        r->obj->world.spawnSceneAnimation(26, o.posX + dx, o.posY, 1, false);
    }
    if (withSound) {
        SoundParams p;
        p.volume = 38;
        // Panning follows x around 160: x = 240 gives 80 * 100 / 160 = 50, and the result is
        // clamped to the range -100 to 100.
        p.panning = static_cast<int>(std::clamp<int64_t>(trunc((o.posX - 160) * 100 / 160), -100, 100));
        o.world.playSound(56, p);
    }
}

void harMove(SceneObject& o) {
    FighterRecord* rp = fighterOf(&o);
    if (!rp) return;
    FighterRecord& r = *rp;
    // Grabbed fighters and fighters in stasis are not moved at all this tick.
    if (r.isGrabbed || r.inStasis()) return;
    applyControllableVelocity(o, facingDigit(r.heldScreenDigit, o.direction), false);
    o.posX += o.velX + o.cvelX;
    o.posY += o.velY + o.cvelY;

    if (r.walkDestination > 0 && r.walkDoneAnim) {
        // Arrival depends on facing. Moving right, the walk ends once x is at or past the
        // destination; moving left, once x is at or below it. A destination of 0 or less means no
        // walk is pending.
        bool arrived = o.direction > 0 ? o.posX >= r.walkDestination : o.posX <= r.walkDestination;
        if (arrived) {
            o.posX = r.walkDestination;
            if (o.animationState.shadowCornerHack) harFaceEnemy(o);
            o.setVel(0, 0);
            int anim = r.walkDoneAnim;
            uint32_t tick = r.walkDoneTick;
            // The walk is cleared before harSetAnimation, so the new animation starts with no walk
            // pending. The saved tick is restored only if that call left no new destination.
            r.walkDestination = -1;
            r.walkDoneAnim = 0;
            harSetAnimation(o, anim, false);
            if (r.walkDestination < 0) o.setTickPos(tick);
            return;
        }
    }
    r.isWallhugging = (o.posX <= kWallLeft || o.posX >= kWallRight) ? 1 : 0;
    if (r.isWallhugging && o.frameIsSet(AnimTag::CW) && o.frameIsSet(AnimTag::D)) o.disableRewindTag(true);

    const bool bothAlive = r.bothAlive();
    // On floor contact y is clamped to the floor and the rehit list and combo flag are reset. Then
    // only the first matching case below decides what the landing does.
    if (o.posY >= kFloorY) {
        o.posY = kFloorY;
        r.rehits.clear();
        r.rehitCombo = false;
        const bool falling = o.velY > 0;
        FighterRecord* e = r.enemy();
        if (o.frameIsSet(AnimTag::CL)) {
            o.setVel(0, 0);
            const FighterMove* cur = r.currentMove();
            if (cur) harSetAnimation(o, cur->nextMove, false);
        } else if ((r.state == FighterState::SCRAP || r.state == FighterState::DESTRUCTION) && falling) {
            o.setVel(0, 0);
            harFinished(o);
            harLandingDust(o, 6, true);
        } else if (r.state == FighterState::VICTORY && falling) {
            o.setVel(0, 0);
            harSetAnimation(o, har_move::STAND, true, r.stats.stride);
            r.emit(FighterEventType::LAND);
            harLandingDust(o, 6, true);
        } else if (r.state == FighterState::JUMPING && !(e && e->isGrabbed) && !o.frameIsSet(AnimTag::CG)) {
            int held = facingDigit(r.heldScreenDigit, o.direction);
            if (held == 6) {
                r.state = FighterState::WALKTO;
                harSetAnimation(o, har_move::WALK, true, r.stats.stride);
                r.emit(FighterEventType::WALK, nullptr, 1);
            } else if (held == 4) {
                r.state = FighterState::WALKFROM;
                harSetAnimation(o, har_move::WALK, true, r.stats.stride);
                r.emit(FighterEventType::WALK, nullptr, -1);
            } else {
                r.state = FighterState::STANDING;
                harSetAnimation(o, har_move::STAND, true, r.stats.stride);
            }
            o.setVel(0, 0);
            r.input.jumpDelay = 3;
            r.emit(FighterEventType::LAND);
            harLandingDust(o, 6, true);
        } else if (r.state == FighterState::RECOIL) {
            // A fast fall bounces. For example, velY 8 gives dust of power 24, an upward velY of
            // -3 and half the horizontal speed. Robot id 10 uses the other string and a shake of
            // 15 instead of 5.
            if (o.velY > 6) {
                harLandingDust(o, 3 * o.velY, false);
                o.velY = -3;
                o.velX /= 2;
                bool heavy = r.id == 10;
                o.setCustomString(heavy ? "l40s4sp13zzN3-zzM100" : "l20s4sp13zzN3-zzM100");
                o.world.shakeScreen(0, heavy ? 15 : 5);
            }
            // This forces a landing for a recoil that has sat on sprite 12 for more than 5 ticks,
            // so the check below finishes it.
            if (o.velY >= 0 && o.playerCurrentTick() > 5 && o.curSpriteId == 12 && !r.isGrabbed) o.velY = 1;
            if (o.velY > 0) {
                o.setVel(0, 0);
                r.emit(FighterEventType::LAND);
                harFinished(o);
            }
        }
        // Ground friction takes 1 from velX per tick toward zero, so 3.5 becomes 2.5, then 1.5,
        // then 0.5, then 0. SCRAP keeps its slide.
        if (r.state != FighterState::SCRAP) {
            if (std::abs(o.velX) <= 1) {
                o.velX = 0;
            } else {
                o.velX -= o.velX > 0 ? 1 : -1;
            }
        }
        // Walking turns the fighter toward the enemy and then adds the walk speed straight to x,
        // on top of any velocity.
        if (r.state == FighterState::WALKTO) {
            harFaceEnemy(o);
            o.posX += r.stats.fwdSpeed * o.direction;
        } else if (r.state == FighterState::WALKFROM) {
            harFaceEnemy(o);
            o.posX -= r.stats.backSpeed * o.direction;
        }
    } else {
        // In the air, once either fighter is down, a fixed 230/256 per tick replaces the object's
        // own gravity. Fall speed is capped at 13.
        o.velY += bothAlive ? o.gravity : 230.0 / 256;
        if (o.velY > 13) o.velY = 13;
    }
}
// ---------------------------------------------------------------------------
// Arena rules

void closeCheck(SceneObject& a, SceneObject& b) {
    FighterRecord* ra = fighterOf(&a);
    FighterRecord* rb = fighterOf(&b);
    if (!ra || !rb) return;
    // Both flags are reset on every call, so close holds only for the tick it was computed in.
    ra->close = rb->close = 0;
    auto check = [](FighterRecord& w, SceneObject& wo, FighterRecord& e, SceneObject& eo) {
        bool enemyIdle = e.state == FighterState::STANDING || e.state == FighterState::STUNNED ||
                         e.isWalking() || e.isCrouching();
        // A fighter is close only while walking forward within 45 units of an enemy that is
        // standing, stunned, walking or crouching. Each side is checked on its own.
        if (w.state == FighterState::WALKTO && std::abs(wo.px() - eo.px()) < 45 && enemyIdle) w.close = 1;
    };
    check(*ra, a, *rb, b);
    check(*rb, b, *ra, a);
}

void pushApart(SceneObject& p0, SceneObject& p1) {
    FighterRecord* r0 = fighterOf(&p0);
    FighterRecord* r1 = fighterOf(&p1);
    if (!r0 || !r1 || !r0->alive() || !r1->alive()) return;
    // Nothing happens unless at least one fighter is on the floor.
    if (p0.posY != kFloorY && p1.posY != kFloorY) return;
    // Each step widens the gap by 2, so fighters 26 apart stop after two steps at 30. The 400-step
    // limit ends the loop when both fighters are pinned against walls.
    for (int steps = 0; steps < 400; ++steps) {
        if (std::abs(p0.px() - p1.px()) >= 30) break;
        // The fighter higher up (smaller y; player 1 on equal y) sets the height.
        const FighterRecord& higher = p0.posY < p1.posY ? *r0 : *r1;
        if (std::abs(p0.py() - p1.py()) >= higher.height) break;
        if (r0->throwDuration > 0 || r1->throwDuration > 0) break;
        // With equal x, player 0 moves right.
        SceneObject& left = p0.posX < p1.posX ? p0 : p1;
        SceneObject& right = (&left == &p0) ? p1 : p0;
        left.posX = std::clamp(left.posX - 1, double{kWallLeft}, double{kWallRight});
        right.posX = std::clamp(right.posX + 1, double{kWallLeft}, double{kWallRight});
    }
}

}  // namespace kst
