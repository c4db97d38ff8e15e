/*
 * Runs each fighter's per-tick bookkeeping apart from movement. harDynamicTick rebuilds the
 * palette effect and counts down input windows, fades, stasis and disabled animations. It also
 * decays or restores endurance, finishes throws, keeps the fighter inside the walls with corner
 * pushes and wall slams, reads palette fade tags from the current frame and spawns trail ghosts.
 * The anonymous-namespace helpers serve that tick. trailGhostAnimation caches one mask animation
 * per move and sprite in the fighter record.
 */
#include "fight/fighter.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/palette_transforms.h"
#include "core/random.h"
#include "fight/hits.h"
#include "fight/object_kinds.h"
#include "fight/object_world.h"
#include "fight/projectile.h"
#include "fight/wall_slam.h"

namespace kst {

using num::trunc;

namespace {

PaletteEffect fighterPaletteEffect(const SceneObject& o, const FighterRecord& r) {
    // Each player owns a block of 48 palette entries, starting at 1 or at 49; pHarSwitch swaps the
    // block. Entries are changed from from up to, but not including, to.
    const int from = 48 * (r.player ^ r.pHarSwitch) + 1, to = from + 47;
    const bool positionTint = o.hasEffect(effect::POSITION_TINT);
    double rx = std::abs(160 - o.posX), h = kFloorY - o.posY;
    int level = -1;
    // Fade-in rises with elapsed time: 10 ticks with 4 left gives (1 - 0.4) * 255 = 153. Sustain
    // holds 255, and fade-out falls with the ticks left. Level -1 means no blend.
    if (r.pFadeInTicksLeft > 0 && r.pFadeInTicks > 0) {
        level = static_cast<int>(std::clamp<int64_t>(
            trunc((1 - static_cast<double>(r.pFadeInTicksLeft) / r.pFadeInTicks) * 255), 0, 255));
    } else if (r.pSustainTicksLeft > 0) {
        level = 255;
    } else if (r.pFadeOutTicksLeft > 0 && r.pFadeOutTicks > 0) {
        level = static_cast<int>(std::clamp<int64_t>(
            trunc(static_cast<double>(r.pFadeOutTicksLeft) / r.pFadeOutTicks * 255), 0, 255));
    }
    const int ref = std::clamp(r.pPalRef, 0, 255);
    const bool tint = r.pColorFn != 0;
    // The closure copies every value it uses, so it reflects this tick's state; harDynamicTick
    // rebuilds it each tick.
    return [=](Palette& p) {
        if (positionTint) {
            // a shrinks with distance from x 160 and with height. Centred on the floor (rx 0, h 0)
            // it gives 50, grey 212 and amount 200. At x 0 on the floor it gives -30, grey 4 and
            // amount 120. It never goes below -41.
            double a = std::max(static_cast<double>(trunc((160 - rx - h) / 2)) - 30, -41.0);
            int grey = a < 1 ? 4 : 212;
            double amount = 4 * std::abs(a);
            for (int i = from; i < to && i < 256; ++i) {
                Rgb c = p.get(i);
                double m = std::max({c.r, c.g, c.b});
                auto ch = [&](uint8_t v) {
                    // Each channel moves toward grey by amount/256 of the gap, weighted by the
                    // brightest channel divided by 256, with truncation at each stage.
                    double moved = static_cast<double>(
                        trunc(static_cast<double>(
                                  trunc(static_cast<double>(trunc((grey - v) * amount / 256)) * m)) /
                              256));
                    return static_cast<uint8_t>(std::clamp(v + moved, 0.0, 255.0));
                };
                p.set(i, ch(c.r), ch(c.g), ch(c.b));
            }
        }
        if (level >= 0) {
            if (tint) {
                tintTowardEntry(p, from, to, ref, level);
            } else {
                blendTowardEntry(p, from, to, ref, level);
            }
        }
    };
}

void makeTrailGhost(SceneObject& o, FighterRecord& r) {
    // A fighter always plays one of its moves.
    const FighterMove* mv = o.curAnimation ? r.move(o.curAnimation->id) : nullptr;
    // A ghost is made only when the object plays the animation held in the fighter's own move for
    // that id.
    if (!mv || &mv->ani != o.curAnimation) return;
    auto rec = std::make_shared<TrailGhostRecord>();
    rec->player = r.player;
    rec->animId = o.curAnimation->id;
    rec->sprite = o.curSpriteId;
    rec->animation = trailGhostAnimation(r, rec->animId, rec->sprite);
    if (!rec->animation) return;
    auto ghost = std::make_shared<SceneObject>(o.world, o.scripts(), o.px(), o.py());
    ghost->direction = o.direction;
    ghost->palOffset = o.palOffset;
    ghost->palLimit = o.palLimit;
    ghost->setAnimation(rec->animation.get());
    ghost->addAnimationEffects(effect::TRAIL_GHOST);
    ghost->group = group::DEBRIS;
    ghost->layers = layer::DEBRIS;
    ghost->kind = ObjectKind::TRAIL_GHOST;
    ghost->userdata = std::move(rec);
    o.world.addObject(std::move(ghost), 0);
}

int sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

void enduranceRecovery(SceneObject& o, FighterRecord& r) {
    // Endurance is the stun counter. Positive values decay toward 0, and negative values are a
    // running stun that counts up. A fighter that is not alive is held 2 below its maximum.
    if (!r.alive()) {
        r.endurance = r.enduranceMax - 2;
    } else if (r.endurance < r.enduranceMax) {
        int anim = r.animationId();
        if (r.endurance < 1) {
            // Stun recovers only while the STUNNED animation plays, by 1.4 times the stun factor
            // per tick.
            if (anim == har_move::STUNNED) r.endurance += static_cast<int>(trunc(r.stunFactor * 1.4));
        } else if (anim < 15) {
            const double hm = r.healthMax;
            // Decay grows with the stun factor, the filled share of endurance and the health. For
            // example, at full health with anim 5, k is about 1.93; half-full endurance with
            // factor 307 then drops by about 153.5 * 1.93 + 27 = 323.
            const double e = static_cast<double>(r.stunFactor) * r.endurance / r.enduranceMax;
            double k, add = 18;
            if (anim == 11 || anim == 4 || anim == 48) {
                k = (hm * 5 / 9 + r.health) / hm;
            } else if (anim == 5 || anim == 6) {
                k = (hm * 25 / 27 + r.health) / hm;
                add = 27;
            } else if (anim == 1) {
                k = (hm * 25 / 81 + r.health) / hm;
            } else {
                k = (hm * 5 / 27 + r.health) / hm;
            }
            r.endurance = std::max<int>(0, static_cast<int>(trunc(r.endurance - (k * e + add))));
        }
    }
    if (r.state == FighterState::STUNNED) {
        r.stunTimer = (r.stunTimer + 1) % 256;
        // On every 10th tick of the timer, which wraps at 256, five oil debris pieces spray upward
        // if the fighter has an OIL move.
        if (r.stunTimer % 10 == 0) {
            if (const FighterMove* oil = r.move(har_move::OIL)) {
                for (int i = 0; i < 5; ++i) {
                    auto d = std::make_shared<SceneObject>(o.world, o.scripts(), o.posX, o.posY - 60);
                    d->setAnimation(&oil->ani);
                    d->setRepeat(false);
                    d->velX = (o.world.visualRand().nextFloat() * 4 - 2);
                    d->velY = -(o.world.visualRand().nextFloat() * 3 + 1);
                    d->gravity = 0.3;
                    d->group = group::DEBRIS;
                    d->layers = layer::DEBRIS;
                    d->kind = ObjectKind::DEBRIS;
                    bindBehaviour(*d);
                    o.world.addObject(std::move(d), 0);
                }
            }
        }
        // The stun ends once recovery brings endurance to 0 or above.
        if (r.endurance >= 0) {
            r.endurance = 0;
            r.state = FighterState::STANDING;
            harSetAnimation(o, har_move::STAND, true, r.stats.stride);
        }
    }
}

void throwCountdown(SceneObject& o, FighterRecord& r) {
    if (r.throwDuration <= 0) return;
    // The throw's stored lastDamageValue and lastStunValue apply only on the tick the countdown
    // reaches 0.
    if (--r.throwDuration > 0) return;
    const double before = r.health;
    // The landing of a throw spares a player in god mode like every other hit.
    if (!godMode(r)) r.health = static_cast<double>(trunc(r.health - r.lastDamageValue));
    // In training, a throw never takes health below 1.
    if (r.obj->world.inFight() && r.obj->world.training() && r.health < 1) r.health = 1;
    // The KO effect plays only for the throw that takes health from above 0 to 0 or below.
    bool ko = before > 0 && r.health <= 0;
    emitFx(r, ko ? FxType::KO : FxType::LANDING, o.posX, o.posY - 20, 20 + r.lastDamageValue, -o.direction,
           r.player);
    // A throw that lands on a stunned fighter ends the stun instead of adding to it.
    if (r.endurance < 0) {
        r.endurance = 0;
    } else if (!godMode(r)) {
        r.endurance = addStun(r.endurance, r.lastStunValue, false);
    }
    if (r.health <= 0) {
        knockedOut(r, r.health == 0 ? 10 : 6);
        r.emit(FighterEventType::DEFEAT);
    }
}

void cornerPush(SceneObject& o, FighterRecord& r, double q) {
    SceneObject* eo = o.enemy();
    if (!eo) return;
    // q is how far the wall clamp moved this fighter: positive at the left wall, negative at the
    // right. When this fighter is grabbed, or blocking with cornerpush enabled, the enemy takes
    // the whole push.
    if (r.isGrabbed || (r.cornerpushEnabled && r.state == FighterState::BLOCKSTUN)) {
        eo->posX += q;
        return;
    }
    if (!r.cornerpushEnabled || r.state != FighterState::RECOIL) return;
    bool selfGround = o.posY >= kFloorY, enemyGround = eo->posY >= kFloorY;
    if (selfGround && enemyGround) {
        // When both fighters are on the floor the enemy moves half the push plus 2, so q = 6 moves
        // it 5.
        eo->posX += q / 2 + 2 * sign(q);
    } else if (!selfGround && enemyGround && o.playerCurrentTick() <= 2 && !r.cornerpushVelApplied) {
        // When this fighter is in the air and the enemy is grounded, this applies once, within the
        // first two ticks. Raw damage 6 gives a speed of 7, and raw damage 12 or more hits the cap
        // of 9.
        eo->velX = sign(q) * std::min((r.lastHitRawDamage + 15) / 3.0, 9.0);
        r.cornerpushVelApplied = true;
    }
}

}  // namespace

std::shared_ptr<AnimationData> trailGhostAnimation(FighterRecord& r, int animId, int sprite) {
    const FighterMove* mv = r.move(animId);
    const AnimationSprite* sp = mv ? mv->ani.getSprite(sprite) : nullptr;
    if (!sp || !sp->surface) return nullptr;
    // Keyed by move and sprite: sprite numbers repeat from move to move.
    auto& ghostAni = r.trailCache[{animId, sprite}];
    if (!ghostAni) {
        ghostAni = std::make_shared<AnimationData>();
        ghostAni->id = -2;
        AnimationSprite g = *sp;
        auto mask = sp->surface->clone();
        // One mid colour of the fighter's ramps; drawing adds the palette offset.
        mask->flattenToMask(24);
        g.surface = std::shared_ptr<Surface>(std::move(mask));
        ghostAni->sprites.push_back(g);
        ghostAni->animationString = "bs100A1-bf0A15";
    }
    return ghostAni;
}

void harDynamicTick(SceneObject& o) {
    FighterRecord* rp = fighterOf(&o);
    if (!rp) return;
    FighterRecord& r = *rp;
    // The palette effect is built before the fade counters below count down, so a fade's first
    // tick uses its full count.
    const bool fading = r.pFadeInTicksLeft > 0 || r.pFadeOutTicksLeft > 0 || r.pSustainTicksLeft > 0;
    if (o.hasEffect(effect::POSITION_TINT) || fading) {
        o.paletteTransform = fighterPaletteEffect(o, r);
    } else {
        o.paletteTransform = nullptr;
    }
    if (r.input.punchValid > 0) --r.input.punchValid;
    if (r.input.kickValid > 0) --r.input.kickValid;
    if (r.pFadeInTicksLeft > 0) --r.pFadeInTicksLeft;
    if (r.pFadeOutTicksLeft > 0) --r.pFadeOutTicksLeft;
    if (r.pSustainTicksLeft > 0) --r.pSustainTicksLeft;
    // Endurance stays unchanged while the fighter is in stasis or a throw is pending.
    if (!r.inStasis() && r.throwDuration <= 0) enduranceRecovery(o, r);
    if (r.inStasisTicks > 0) {
        --r.inStasisTicks;
        if (r.inStasisTicks > 0) {
            o.setHalt(true);
            o.addAnimationEffects(effect::STASIS);
        } else {
            o.setHalt(false);
            o.delAnimationEffects(effect::STASIS);
        }
    }
    // isGrabbed is read before throwCountdown decrements, so it still holds on the tick the throw
    // lands.
    r.isGrabbed = r.throwDuration > 0 ? 1 : 0;
    throwCountdown(o, r);
    if (o.frameIsSet(AnimTag::AA)) r.airAttacked = 0;

    if (!o.frameIsSet(AnimTag::AB)) {
        // In the air, the right wall limit is one unit nearer.
        const double limit = o.posY >= kFloorY ? kWallRight : kWallRight - 1;
        double push = 0;
        int wall = -1;
        if (o.posX < kWallLeft) {
            push = kWallLeft - o.posX;
            o.posX = kWallLeft;
            wall = 0;
        } else if (o.posX > limit) {
            push = limit - o.posX;
            o.posX = limit;
            wall = 1;
        } else if (o.wallCollision) {
            wall = o.posX > 160 ? 1 : 0;
        }
        if (push != 0 && (r.state == FighterState::BLOCKSTUN || r.state == FighterState::RECOIL)) {
            cornerPush(o, r, push);
        }
        if (wall >= 0) {
            o.wallCollision = false;
            const FighterMove* cur = r.currentMove();
            // An AW frame whose next move exists chains into that move instead of slamming into
            // the wall.
            if (o.frameIsSet(AnimTag::AW) && cur && cur->nextMove && r.move(cur->nextMove)) {
                harSetAnimation(o, cur->nextMove, false);
                r.executingMove = 1;
            } else {
                o.setPos(o.posX, o.posY);
                wallSlam(o, wall);
                r.emit(FighterEventType::HIT_WALL, nullptr, 0, wall);
            }
        }
    }
    if ((o.frameIsSet(AnimTag::B1) || o.frameIsSet(AnimTag::B2)) && r.obj->world.inFight()) {
        r.obj->world.fireIceTag(o, o.frameIsSet(AnimTag::B1), o.frameIsSet(AnimTag::B2));
    }
    // Any of these tags starts a new palette effect and replaces a running one. PTR sets the
    // fade-out, PTD the fade-in, PTP the sustain, PD the reference entry, PE the block swap, and
    // PA selects tint instead of blend.
    if (o.frameIsSet(AnimTag::PTR) || o.frameIsSet(AnimTag::PTD) || o.frameIsSet(AnimTag::PTP)) {
        r.pPalRef = std::clamp(o.frameGet(AnimTag::PD), 0, 255);
        r.pHarSwitch = o.frameIsSet(AnimTag::PE) ? 1 : 0;
        r.pFadeOutTicks = r.pFadeOutTicksLeft = std::max(0, o.frameGet(AnimTag::PTR));
        r.pFadeInTicks = r.pFadeInTicksLeft = std::max(0, o.frameGet(AnimTag::PTD));
        r.pSustainTicksLeft = std::max(0, o.frameGet(AnimTag::PTP));
        r.pColorFn = o.frameIsSet(AnimTag::PA) ? 1 : 0;
    }
    if (r.state == FighterState::WALLDAMAGE && o.posY >= kFloorY) r.state = FighterState::RECOIL;
    if (o.posY >= kFloorY && r.airAttacked) {
        r.airAttacked = 0;
        r.emit(FighterEventType::AIR_ATTACK_DONE);
    }
    // Each disabled animation's count drops by one per tick, and an entry is removed instead of
    // being counted down to 0.
    for (auto it = r.disabledAnimations.begin(); it != r.disabledAnimations.end();) {
        if (it->second <= 1) {
            it = r.disabledAnimations.erase(it);
        } else {
            --it->second;
            ++it;
        }
    }
    // A trail ghost spawns every other tick, and only while a sprite is shown.
    if (o.hasEffect(effect::TRAIL) && o.age % 2 == 0 && o.shownSprite()) makeTrailGhost(o, r);
}

}  // namespace kst
