/*
 * Builds fighter scene objects and drives their move changes and end-of-animation transitions.
 * createFighter copies the robot data and derives stats from the pilot and the match settings. It
 * then picks per-move animation variants, fills the move table that recognition reads, binds
 * behaviour and starts the stand move. harSetAnimation is the common path for move changes: it
 * counts nesting depth in the world, applies the first frame with a stride-1 tick and clears
 * per-move counters. harFinished runs when a move's animation ends and picks the next state and
 * move from state, health and endurance, telling listeners through emit.
 */
#include "fight/fighter.h"

#include <algorithm>

#include "core/log.h"
#include "core/numbers.h"
#include "core/palette_transforms.h"
#include "core/random.h"
#include "fight/debris.h"
#include "fight/hits.h"
#include "fight/object_kinds.h"
#include "fight/object_world.h"
#include "fight/projectile.h"

namespace kst {

using num::trunc;

namespace {

// Nested animation changes (a first frame that names its own move, or two
// moves naming each other) stop here; the tag is ignored beyond it.
constexpr int kMaxAnimationDepth = 8;

}  // namespace

// Casts only when the userdata reports the FIGHTER kind. A null object, missing userdata or
// another kind gives null.
FighterRecord* fighterOf(SceneObject* o) {
    return o && o->userdata && o->userdata->kind() == UserdataKind::FIGHTER
               ? static_cast<FighterRecord*>(o->userdata.get())
               : nullptr;
}

const FighterRecord* fighterOf(const SceneObject* o) {
    return o && o->userdata && o->userdata->kind() == UserdataKind::FIGHTER
               ? static_cast<const FighterRecord*>(o->userdata.get())
               : nullptr;
}

FighterRecord* FighterRecord::enemy() const {
    return fighterOf(enemyObject());
}

const FighterMove* FighterRecord::currentMove() const {
    return move(animationId());
}

void FighterRecord::emit(FighterEventType type, const FighterMove* m, int direction, int wall,
                         const BkInfo* info) {
    FighterEvent e{type, player, m, direction, wall, info};
    // Listeners may add or remove listeners; walk a copy.
    auto copy = hooks;
    for (auto& h : copy) h(e);
    // The controllers heard this event when the tick first ran.
    if (controllerHook && obj && obj->world.presenting()) controllerHook(e);
}

int FighterRecord::healthPercent() const {
    // Truncates toward zero, so 57.9 health out of 100 gives 57. healthMax starts at 1 and is
    // replaced from the stats at creation.
    return static_cast<int>(trunc(100 * health / healthMax));
}

bool FighterRecord::isExecuting() const {
    // Defeat counts as executing whatever executingMove holds, while scrap, destruction and
    // victory do not. In any other state, a nonzero executingMove decides it, and inFront reports
    // the same answer.
    if (state == FighterState::DEFEAT) return true;
    if (state == FighterState::SCRAP || state == FighterState::DESTRUCTION ||
        state == FighterState::VICTORY) {
        return false;
    }
    return executingMove != 0;
}

bool FighterRecord::bothAlive() const {
    const FighterRecord* e = enemy();
    return alive() && e && e->alive();
}

bool FighterRecord::isIdle() const {
    int a = animationId();
    // Idle means stand, crouch or walk while both fighters have health, so idleness ends once
    // either fighter reaches zero.
    return (a == har_move::STAND || a == har_move::CROUCH || a == har_move::WALK) && bothAlive();
}

const std::string* FighterRecord::moveFooter(int moveId) const {
    const FighterMove* m = move(moveId);
    return m ? &m->footerString : nullptr;
}

// ---------------------------------------------------------------------------
// Creation

std::shared_ptr<SceneObject> createFighter(ObjectWorld& world, AnimationScriptCache& scripts,
                                           const FighterSetup& s) {
    auto o = std::make_shared<SceneObject>(world, scripts, s.x, s.y);
    auto rec = std::make_shared<FighterRecord>();
    rec->obj = o.get();
    rec->pilot = s.pilot;
    rec->id = s.robotId;
    rec->player = s.player;
    rec->pilotId = s.pilotId;
    rec->wayDown = s.wayDown;
    // Each fighter gets its own copy: variants and enhancements must not leak.
    rec->afData = std::make_shared<FighterData>(*s.data);
    FighterData& af = *rec->afData;
    const MatchSettings& m = world.match();
    const bool tournament = world.tournament();

    // The base values come from this fighter's own copy, with endurance truncated to int.
    FighterBase base{af.health,       static_cast<int>(af.endurance),
                     af.forwardSpeed, af.reverseSpeed,
                     af.jumpSpeed,    af.fallSpeed};
    rec->stats = fighterStats(base, s.pilot, m, s.player, tournament);
    rec->healthMax = rec->stats.healthMax;
    // Health starts full at the derived maximum.
    rec->health = rec->healthMax;
    rec->enduranceMax = rec->stats.enduranceMax;
    rec->stunFactor = rec->stats.stunFactor;

    // Variant strings: hyper fights, enhancements and tournament upgrades.
    for (auto& slot : af.moves) {
        if (!slot) continue;
        FighterMove& mv = *slot;
        int n = static_cast<int>(mv.ani.extraStrings.size());
        if (n == 0) continue;
        // The default is variant string 1 when fightMode is 1, otherwise string 0.
        int index = m.fightMode == 1 ? 1 : 0;
        int e = s.pilot.enhancement(s.robotId);
        // An enhancement e picks string 1+e, capped at the last string, and is used only when the
        // result is at least 2. With e=1 and 4 strings it picks 2, but with 2 strings the cap
        // gives 1 and the default stays. Moves with selector 1 or 2 skip this step.
        if (mv.extraStringSelector != 1 && mv.extraStringSelector != 2 && e > 0) {
            int enhanced = std::min(1 + e, n - 1);
            if (enhanced >= 2) index = enhanced;
        }
        // In tournaments, selector 1 follows arm speed and selector 2 follows leg speed, each
        // capped at the last string, overriding any enhancement choice.
        if (tournament && mv.extraStringSelector == 1) index = std::min(s.pilot.armSpeed, n - 1);
        if (tournament && mv.extraStringSelector == 2) index = std::min(s.pilot.legSpeed, n - 1);
        if (index >= 0 && index < n) {
            const std::string& v = mv.ani.extraStrings[index];
            // An empty chosen string or "!" leaves the base animation in place.
            if (!v.empty() && v != "!") mv.ani.animationString = v;
        }
    }
    // The recognition table is filled from the variant-adjusted data. Slots with no move stay not
    // present.
    for (int i = 0; i < kMoveSlots; ++i) {
        const FighterMove* mv = afMove(af, i);
        MoveInfo& info = rec->moves[i];
        if (!mv) continue;
        info.present = true;
        info.moveString = mv->moveString;
        info.category = mv->category;
        info.posConstraints = mv->posConstraints;
        info.posConstraintsFull = mv->posConstraintsFull;
        // A move whose animation is "A1", or that has bit 64 of posConstraints without wayDown,
        // gets the "!" string so recognition treats it as disabled.
        if (mv->ani.animationString == "A1" || ((mv->posConstraints & 64) && !s.wayDown))
            info.moveString = "!";
    }

    SceneObject& obj = *o;
    obj.horizontalVelocityModifier = rec->stats.horizontalVelocityModifier;
    obj.verticalVelocityModifier = rec->stats.verticalVelocityModifier;
    obj.group = group::FIGHTER;
    // Each player uses its own 48-entry palette range: player 0 uses 0 up to 48 and player 1 uses
    // 48 up to 96.
    obj.palOffset = 48 * s.player;
    obj.palLimit = 48 * (s.player + 1);
    obj.gravity = rec->stats.fallSpeed;
    obj.layers = layer::FIGHTERS | (s.player == 0 ? layer::PLAYER0 : layer::PLAYER1);
    obj.direction = s.facing;
    obj.setRepeat(true);
    obj.soundTranslationTable = &af.soundTranslationTable;
    obj.castShadow = true;
    obj.addAnimationEffects(effect::FIGHTER);
    // The object owns the record through userdata, and the raw pointer is a non-owning shortcut to
    // the same record.
    obj.fighter = rec.get();
    obj.userdata = rec;

    obj.kind = ObjectKind::FIGHTER;
    bindBehaviour(obj);
    harSetAnimation(obj, har_move::STAND, true, rec->stats.stride);
    // harSetAnimation recorded the start position after its tick. It is reset here to the spawn
    // point.
    obj.startX = s.x;
    obj.startY = s.y;
    return o;
}

void fighterSpawn(FighterRecord& r, SceneObject& spawner, const SpawnRequest& req) {
    // Shared effect moves throw debris instead.
    if (req.animId == 7 || req.animId == 12 || req.animId == 13 || req.animId == 14) {
        // A zero x or y in the request falls back to the spawner's position.
        debrisBurst(*r.obj, 12, req.x == 0 ? spawner.posX : req.x, req.y == 0 ? spawner.posY : req.y);
        return;
    }
    ProjectileOwner po;
    po.fighter = r.obj;
    po.afData = r.afData;
    po.playerId = r.player;
    po.robotId = r.id;
    // Projectiles spawned while scrapping or destroying are flagged as part of the finish.
    po.finishing = r.state == FighterState::SCRAP || r.state == FighterState::DESTRUCTION;
    // The projectile is aimed at the opposite player's layer bit.
    po.enemySideBit = r.player == 0 ? layer::PLAYER1 : layer::PLAYER0;
    spawnProjectile(spawner, req, po);
}

void fighterDestroy(FighterRecord& r, int animId) {
    // A fighter ends its own projectiles that play that move.
    for (SceneObject* p : r.obj->world.objects()) {
        auto* pr = p->userdata && p->userdata->kind() == UserdataKind::PROJECTILE
                       ? static_cast<ProjectileRecord*>(p->userdata.get())
                       : nullptr;
        // Matches on the owner's object id and the projectile's current animation id, so other
        // fighters' projectiles and this fighter's other moves stay alive.
        if (pr && pr->ownerId == r.obj->id && p->curAnimation && p->curAnimation->id == animId) {
            p->setFinished(true);
        }
    }
}

void resetFighter(SceneObject& o) {
    FighterRecord* r = fighterOf(&o);
    if (!r) return;
    o.gravity = r->stats.fallSpeed;
    r->close = r->executingMove = r->airAttacked = r->isWallhugging = r->isGrabbed = 0;
    r->input.jumpDelay = 0;
    r->endurance = 0;
    r->inStasisTicks = r->throwDuration = r->walkDoneAnim = 0;
    // A walkDestination of -1 means there is no walk target.
    r->walkDestination = -1;
    r->health = r->healthMax;
    r->state = FighterState::STANDING;
    o.halt = false;
    o.haltTicks = 0;
    o.delAnimationEffects(effect::STASIS);
    // The stand move also clears damageDone, damageReceived and executingMove through
    // harSetAnimation.
    harSetAnimation(o, har_move::STAND, true, r->stats.stride);
}

// ---------------------------------------------------------------------------
// Set animation, facing, walk-to

void harSetAnimation(SceneObject& o, int moveId, bool repeat, int stride) {
    FighterRecord* r = fighterOf(&o);
    if (!r) return;
    // Asking for walk while already walking returns at once, so the walk cycle does not restart on
    // each input.
    if (moveId == har_move::WALK && r->animationId() == har_move::WALK) return;
    const FighterMove* mv = r->move(moveId);
    if (!mv) return;
    // The depth counter lives in the world, so nested changes are counted across all fighters, and
    // the overflow is logged once per world.
    int& depth = o.world.animationDepth;
    if (depth >= kMaxAnimationDepth) {
        if (!o.world.animationDepthLogged) {
            logLine("fight", "animation changes nest too deep; move " + std::to_string(moveId) + " ignored");
            o.world.animationDepthLogged = true;
        }
        return;
    }
    ++depth;
    o.setAnimation(&mv->ani);
    // Category 7 moves switch to jumping unless the state is already victory or a later state.
    if (mv->category == 7 && r->state < FighterState::VICTORY) r->state = FighterState::JUMPING;
    // Height is 30 for crouch-height moves (category 4, or slots 4 CROUCH and 6 CROUCH_BLOCK) and
    // 55 otherwise.
    r->height = (mv->category == 4 || moveId == 4 || moveId == 6) ? 30 : 55;
    o.setRepeat(repeat);
    // One tick at stride 1 applies the first frame exactly, and then the requested stride takes
    // over. That tick can itself change the move, which the depth counter limits.
    o.setStride(1);
    o.dynamicTick();
    o.setStride(stride);
    o.startX = o.posX;
    o.startY = o.posY;
    r->damageDone = r->damageReceived = r->executingMove = 0;
    --depth;
}

void harFaceEnemy(SceneObject& o) {
    FighterRecord* r = fighterOf(&o);
    SceneObject* e = o.enemy();
    if (!r || !e || r->inStasis()) return;
    // Faces left (-1) when to the right of the enemy and right (1) otherwise, including at equal
    // x.
    o.direction = o.px() > e->px() ? -1 : 1;
}

void FighterRecord::switchAnimation(SceneObject& self, int m) {
    harSetAnimation(self, m, false);
    // After move 2 (GET_UP) the fighter turns toward the enemy.
    if (m == 2) harFaceEnemy(self);
}

void FighterRecord::walkTo(SceneObject& self, double targetX) {
    // Records the move and tick at which the walk began. Unlike harSetAnimation, this path has no
    // depth guard and resets no per-move counters.
    walkDoneAnim = animationId();
    walkDoneTick = self.playerCurrentTick();
    // The velocity follows facing at forward speed, whichever side targetX lies on.
    self.velX = stats.fwdSpeed * self.direction;
    const FighterMove* walk = move(har_move::WALK);
    if (walk) {
        self.setAnimation(&walk->ani);
        self.setRepeat(true);
        self.setStride(1);
    }
    walkDestination = targetX;
    self.dynamicTick();
    self.startX = self.posX;
    self.startY = self.posY;
}

void FighterRecord::land(SceneObject&) {
    state = FighterState::STANDING;
}

void FighterRecord::followThrow(SceneObject& self, const std::string& footer, uint32_t tick) {
    // Hit reaction is entered only when not already playing it, so repeated calls keep the recoil
    // state and only replace the string and tick position.
    if (animationId() != har_move::HIT_REACTION) {
        harSetAnimation(self, har_move::HIT_REACTION, false);
        state = FighterState::RECOIL;
    }
    self.setCustomString(footer);
    self.setRepeat(false);
    self.setStride(1);
    self.setTickPos(tick);
}

// ---------------------------------------------------------------------------
// Animation finished

void harFinished(SceneObject& o) {
    FighterRecord* rp = fighterOf(&o);
    if (!rp) return;
    FighterRecord& r = *rp;
    r.executingMove = 0;
    auto defeat = [&] {
        r.state = FighterState::DEFEAT;
        int anim = r.customDefeatAnimation ? r.customDefeatAnimation : har_move::KNOCKED_OUT;
        harSetAnimation(o, anim, false);
    };
    auto inputNow = [&] { harAct(o, 0); };
    // While blocking, the "A1" string is replayed once for each remaining blockDuration count
    // before any other transition is considered.
    if (r.blockDuration > 0 && (r.state == FighterState::BLOCKSTUN || r.state == FighterState::CROUCHBLOCK)) {
        o.setCustomString("A1");
        o.setRepeat(false);
        o.dynamicTick();
        --r.blockDuration;
        return;
    }
    // Finishing moves end in the victory pose and a DONE event.
    if (r.state == FighterState::SCRAP || r.state == FighterState::DESTRUCTION) {
        r.state = FighterState::DONE;
        harSetAnimation(o, har_move::VICTORY_POSE, false);
        r.emit(FighterEventType::DONE);
        return;
    }
    if (r.state == FighterState::VICTORY || r.state == FighterState::DONE) {
        // In victory or done, the animation is marked unfinished and returns to stand unless the
        // victory pose is playing.
        o.setFinished(false);
        if (r.animationId() != har_move::VICTORY_POSE)
            harSetAnimation(o, har_move::STAND, true, r.stats.stride);
        return;
    }
    // A recoil that ends at zero health means defeat, checked before recovery or stun.
    if (r.state == FighterState::RECOIL && r.health <= 0) {
        defeat();
        return;
    }
    if (r.state == FighterState::RECOIL && o.playerLastFrameLetter() == 12) {
        r.emit(FighterEventType::RECOVER);
        r.state = FighterState::STANDING_UP;
        o.setCustomString("zzO7-bj2zzO2");
        o.setRepeat(false);
        return;
    }
    // Endurance at or above the maximum, or below zero, means stunned. A too-high value is first
    // reduced by stunnedEndurance, and both the fighter and its enemy get events.
    if ((r.state == FighterState::RECOIL || r.state == FighterState::STANDING_UP) &&
        (r.endurance >= r.enduranceMax || r.endurance < 0)) {
        if (r.state == FighterState::RECOIL) r.emit(FighterEventType::RECOVER);
        if (r.endurance >= r.enduranceMax) r.endurance = stunnedEndurance(r.endurance, r.enduranceMax);
        r.state = FighterState::STUNNED;
        harSetAnimation(o, har_move::STUNNED, true);
        r.emit(FighterEventType::STUN);
        if (FighterRecord* e = r.enemy()) e->emit(FighterEventType::ENEMY_STUN);
        return;
    }
    if (!r.isCrouching()) {
        bool airborne = o.isAirborne();
        // An airborne recoil with no health or endurance left keeps its animation running;
        // otherwise it turns into a jump.
        if (airborne && r.state == FighterState::RECOIL) {
            if (r.health <= 0 || r.endurance <= 0) {
                o.setFinished(false);
            } else {
                r.state = FighterState::JUMPING;
                harSetAnimation(o, har_move::JUMP, false);
            }
        } else if (r.state == FighterState::RECOIL) {
            r.emit(FighterEventType::RECOVER);
            r.state = FighterState::STANDING;
            harSetAnimation(o, har_move::STAND, true, r.stats.stride);
            // Runs harAct with no buttons, so the move search and the idle-state choice happen on
            // this tick.
            inputNow();
        } else if (airborne) {
            r.state = FighterState::JUMPING;
            harSetAnimation(o, har_move::JUMP, false);
        } else if (r.health <= 0) {
            defeat();
        } else {
            r.airAttacked = 0;
            r.state = FighterState::NONE;
            harSetAnimation(o, har_move::STAND, true, r.stats.stride);
            inputNow();
        }
        return;
    }
    // A crouching fighter goes back to the crouch loop.
    r.state = FighterState::NONE;
    harSetAnimation(o, har_move::CROUCH, true);
    inputNow();
}

}  // namespace kst
