#include "fight/fighter.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/numbers.h"
#include "core/palette_transforms.h"
#include "core/random.h"
#include "fight/hits.h"
#include "fight/object_world.h"
#include "fight/projectile.h"

namespace kst {

using num::trunc;

namespace {

// Nested animation changes (a first frame that names its own move, or two
// moves naming each other) stop here; the tag is ignored beyond it.
constexpr int kMaxAnimationDepth = 8;

int frameDigit(int value, int direction) {
    int d = actionDigit(static_cast<ActionBits>(value));
    return d == kNoDigit ? d : facingDigit(d, direction);
}

}  // namespace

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
    if (controllerHook) controllerHook(e);
}

int FighterRecord::healthPercent() const {
    return static_cast<int>(trunc(100 * health / healthMax));
}

bool FighterRecord::isExecuting() const {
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
    return (a == har_move::STAND || a == har_move::CROUCH || a == har_move::WALK) && bothAlive();
}

const std::string* FighterRecord::moveFooter(int moveId) const {
    const FighterMove* m = move(moveId);
    return m ? &m->footerString : nullptr;
}

// ---------------------------------------------------------------------------
// Creation

std::shared_ptr<SceneObject> createFighter(ObjectWorld& world, AnimationScriptCache& scripts,
                                           FightContext& ctx, const FighterSetup& s) {
    auto o = std::make_shared<SceneObject>(world, scripts, s.x, s.y);
    auto rec = std::make_shared<FighterRecord>();
    rec->obj = o.get();
    rec->ctx = &ctx;
    rec->pilot = s.pilot;
    rec->id = s.robotId;
    rec->player = s.player;
    rec->pilotId = s.pilotId;
    rec->wayDown = s.wayDown;
    // Each fighter gets its own copy: variants and enhancements must not leak.
    rec->afData = std::make_shared<FighterData>(*s.data);
    FighterData& af = *rec->afData;
    const MatchSettings& m = ctx.match();
    const bool tournament = ctx.tournament();

    FighterBase base{af.health,       static_cast<int>(af.endurance),
                     af.forwardSpeed, af.reverseSpeed,
                     af.jumpSpeed,    af.fallSpeed};
    rec->stats = fighterStats(base, s.pilot, m, s.player, tournament);
    rec->healthMax = rec->stats.healthMax;
    rec->health = rec->healthMax;
    rec->enduranceMax = rec->stats.enduranceMax;
    rec->stunFactor = rec->stats.stunFactor;

    // Variant strings: hyper fights, enhancements and tournament upgrades.
    for (auto& slot : af.moves) {
        if (!slot) continue;
        FighterMove& mv = *slot;
        int n = static_cast<int>(mv.ani.extraStrings.size());
        if (n == 0) continue;
        int index = m.fightMode == 1 ? 1 : 0;
        int e = s.pilot.enhancement(s.robotId);
        if (mv.extraStringSelector != 1 && mv.extraStringSelector != 2 && e > 0) {
            int enhanced = std::min(1 + e, n - 1);
            if (enhanced >= 2) index = enhanced;
        }
        if (tournament && mv.extraStringSelector == 1) index = std::min(s.pilot.armSpeed, n - 1);
        if (tournament && mv.extraStringSelector == 2) index = std::min(s.pilot.legSpeed, n - 1);
        if (index >= 0 && index < n) {
            const std::string& v = mv.ani.extraStrings[index];
            if (!v.empty() && v != "!") mv.ani.animationString = v;
        }
    }
    for (int i = 0; i < kMoveSlots; ++i) {
        const FighterMove* mv = afMove(af, i);
        MoveInfo& info = rec->moves[i];
        if (!mv) continue;
        info.present = true;
        info.moveString = mv->moveString;
        info.category = mv->category;
        info.posConstraints = mv->posConstraints;
        info.posConstraintsFull = mv->posConstraintsFull;
        if (mv->ani.animationString == "A1" || ((mv->posConstraints & 64) && !s.wayDown))
            info.moveString = "!";
    }

    SceneObject& obj = *o;
    obj.horizontalVelocityModifier = rec->stats.horizontalVelocityModifier;
    obj.verticalVelocityModifier = rec->stats.verticalVelocityModifier;
    obj.group = group::FIGHTER;
    obj.palOffset = 48 * s.player;
    obj.palLimit = 48 * (s.player + 1);
    obj.gravity = rec->stats.fallSpeed;
    obj.layers = layer::FIGHTERS | (s.player == 0 ? layer::PLAYER0 : layer::PLAYER1);
    obj.direction = s.facing;
    obj.setRepeat(true);
    obj.soundTranslationTable = &af.soundTranslationTable;
    obj.castShadow = true;
    obj.addAnimationEffects(effect::FIGHTER);
    obj.fighter = rec.get();
    obj.userdata = rec;

    FighterRecord* r = rec.get();
    obj.animationState.spawn = [r](SceneObject& spawner, const SpawnRequest& req) {
        // Shared effect moves throw debris instead.
        if (req.animId == 7 || req.animId == 12 || req.animId == 13 || req.animId == 14) {
            debrisBurst(*r->obj, 12, req.x == 0 ? spawner.posX : req.x, req.y == 0 ? spawner.posY : req.y);
            return;
        }
        ProjectileOwner po;
        po.fighter = r->obj;
        po.afData = r->afData;
        po.playerId = r->player;
        po.robotId = r->id;
        po.finishing = r->state == FighterState::SCRAP || r->state == FighterState::DESTRUCTION;
        po.enemySideBit = r->player == 0 ? layer::PLAYER1 : layer::PLAYER0;
        spawnProjectile(spawner, req, po);
    };
    obj.animationState.destroy = [r](SceneObject&, int animId) {
        // A fighter ends its own projectiles that play that move.
        for (SceneObject* p : r->obj->world.objects()) {
            auto* pr = p->userdata && p->userdata->kind() == UserdataKind::PROJECTILE
                           ? static_cast<ProjectileRecord*>(p->userdata.get())
                           : nullptr;
            if (pr && pr->ownerId == r->obj->id && p->curAnimation && p->curAnimation->id == animId) {
                p->setFinished(true);
            }
        }
    };
    obj.animationState.disable = [r](SceneObject&, int animId, int ticks) {
        if (ticks > 0) r->disabledAnimations[animId] = ticks;
    };
    obj.onAct = [](SceneObject& self, int value) { return harAct(self, value); };
    obj.onMove = harMove;
    obj.onDynamicTick = harDynamicTick;
    obj.onFinish = harFinished;
    obj.onCollide = fighterCollide;
    harSetAnimation(obj, har_move::STAND, true, rec->stats.stride);
    obj.startX = s.x;
    obj.startY = s.y;
    return o;
}

void resetFighter(SceneObject& o) {
    FighterRecord* r = fighterOf(&o);
    if (!r) return;
    o.gravity = r->stats.fallSpeed;
    r->close = r->executingMove = r->airAttacked = r->isWallhugging = r->isGrabbed = 0;
    r->input.jumpDelay = 0;
    r->endurance = 0;
    r->inStasisTicks = r->throwDuration = r->walkDoneAnim = 0;
    r->walkDestination = -1;
    r->health = r->healthMax;
    r->state = FighterState::STANDING;
    o.halt = false;
    o.haltTicks = 0;
    o.delAnimationEffects(effect::STASIS);
    harSetAnimation(o, har_move::STAND, true, r->stats.stride);
}

// ---------------------------------------------------------------------------
// Set animation, facing, walk-to

namespace {
thread_local int tAnimationDepth = 0;
}

void harSetAnimation(SceneObject& o, int moveId, bool repeat, int stride) {
    FighterRecord* r = fighterOf(&o);
    if (!r) return;
    if (moveId == har_move::WALK && r->animationId() == har_move::WALK) return;
    const FighterMove* mv = r->move(moveId);
    if (!mv) return;
    if (tAnimationDepth >= kMaxAnimationDepth) {
        static thread_local bool logged = false;
        if (!logged) {
            logLine("fight", "animation changes nest too deep; move " + std::to_string(moveId) + " ignored");
            logged = true;
        }
        return;
    }
    ++tAnimationDepth;
    o.setAnimation(&mv->ani);
    if (mv->category == 7 && r->state < FighterState::VICTORY) r->state = FighterState::JUMPING;
    r->height = (mv->category == 4 || moveId == 4 || moveId == 6) ? 30 : 55;
    o.setRepeat(repeat);
    o.setStride(1);
    o.dynamicTick();
    o.setStride(stride);
    o.startX = o.posX;
    o.startY = o.posY;
    r->damageDone = r->damageReceived = r->executingMove = 0;
    --tAnimationDepth;
}

void harFaceEnemy(SceneObject& o) {
    FighterRecord* r = fighterOf(&o);
    SceneObject* e = o.enemy();
    if (!r || !e || r->inStasis()) return;
    o.direction = o.px() > e->px() ? -1 : 1;
}

void FighterRecord::switchAnimation(SceneObject& self, int m) {
    harSetAnimation(self, m, false);
    if (m == 2) harFaceEnemy(self);
}

void FighterRecord::walkTo(SceneObject& self, double targetX) {
    walkDoneAnim = animationId();
    walkDoneTick = self.playerCurrentTick();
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
// Availability of a move (recognition)

bool FighterRecord::available(int id) const {
    const MoveInfo& info = moves[id];
    if (!info.present) return false;
    auto dis = disabledAnimations.find(id);
    if (dis != disabledAnimations.end() && dis->second > 0) return false;
    if ((info.posConstraints & 1) && !isWallhugging) return false;
    int current =
        currentPositionBits(ctx ? ctx->arenaIndex() : -1, wayDown, ctx && ctx->wonByFinish2(player));
    if (!positionBitsAllow(info, current)) return false;
    const bool chainOnly = info.posConstraints & 2;
    const bool freeStart = isIdle() && !chainOnly;
    const SceneObject* o = obj;
    if (o->frameIsSet(AnimTag::JN) && o->frameGet(AnimTag::JN) == id) return true;
    switch (info.category) {
        case 7:
            return o->frameIsSet(AnimTag::JZ) || o->frameIsSet(AnimTag::JJ) ||
                   (animationId() == har_move::JUMP && bothAlive() && !chainOnly && !airAttacked);
        case 2: {
            if (!o->frameIsSet(AnimTag::JG) && !freeStart) return false;
            const SceneObject* eo = enemyObject();
            const FighterRecord* e = enemy();
            if (!eo || !e || eo->posY != kFloorY || throwProof(*e)) return false;
            return withinReach(*this, *move(id));
        }
        case 4:
            return o->frameIsSet(AnimTag::JL) || freeStart;
        case 5:
            return o->frameIsSet(AnimTag::JM) || freeStart;
        case 6:
            return o->frameIsSet(AnimTag::JH) || freeStart;
        case 12:
            return o->frameIsSet(AnimTag::JF) && state != FighterState::DONE && !chainOnly && ctx &&
                   ctx->roundOver();
        case 13:
            return o->frameIsSet(AnimTag::JF2) && !chainOnly;
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------
// Input

namespace {

void startMove(SceneObject& o, FighterRecord& r, int moveId) {
    const FighterMove* mv = r.move(moveId);
    if (!mv) return;
    r.rehits.clear();
    r.rehitCombo = false;
    if (r.isWalking()) r.state = FighterState::STANDING;
    harSetAnimation(o, moveId, false);
    r.executingMove = 1;
    if (mv->category == 12 || mv->category == 13) {
        // Finishers play the same whatever the pilots' agility.
        for (SceneObject* f : {&o, o.enemy()}) {
            FighterRecord* fr = fighterOf(f);
            if (!fr) continue;
            f->horizontalVelocityModifier = f->verticalVelocityModifier = 1;
            f->gravity = fr->afData->fallSpeed;
        }
        if (mv->category == 12) {
            r.state = FighterState::SCRAP;
            r.emit(FighterEventType::SCRAP, mv);
        } else {
            r.state = FighterState::DESTRUCTION;
            r.emit(FighterEventType::DESTRUCTION, mv);
        }
    } else {
        r.emit(FighterEventType::ATTACK, mv);
    }
    if (r.state == FighterState::NONE) {
        if (mv->category == 6 || mv->category == 5 || mv->category == 2) r.state = FighterState::STANDING;
        if (mv->category == 4) r.state = FighterState::CROUCHING;
    }
}

int easyFinisher(const SceneObject& o, const FighterRecord& r) {
    for (int id = 0; id < kMoveSlots; ++id) {
        const FighterMove* mv = r.move(id);
        if (!mv) continue;
        bool named = o.frameIsSet(AnimTag::JN) && o.frameGet(AnimTag::JN) == id;
        if (mv->category == 12 && r.state == FighterState::VICTORY && r.input.kickValid > 0 &&
            (o.frameIsSet(AnimTag::JF) || named)) {
            return id;
        }
        if (mv->category == 13 && r.state == FighterState::SCRAP && r.input.punchValid > 0 &&
            (o.frameIsSet(AnimTag::JF2) || named)) {
            return id;
        }
    }
    return -1;
}

void enterJump(SceneObject& o, FighterRecord& r, int digit, uint32_t elapsed) {
    // A super jump: down (1, 2, 3) changed to up within 6 ticks.
    char before = r.input.inputs[1];
    bool superJump = (before == '1' || before == '2' || before == '3') && elapsed <= 6;
    harSetAnimation(o, har_move::JUMP, false);
    r.state = FighterState::JUMPING;
    o.velX = 0;
    o.velY = superJump ? r.stats.superjumpSpeed : r.stats.jumpSpeed;
    int dir = 0;
    if (digit == 9) {
        o.velX = r.stats.fwdSpeed * o.direction;
        o.setTickPos(110);
        o.setStride(7);
        dir = 1;
    } else if (digit == 7) {
        o.setPlaybackDirection(0);
        o.setTickPos(o.playerLenTicks() - 110);
        o.velX = -r.stats.backSpeed * o.direction;
        o.setStride(7);
        dir = -1;
    } else {
        o.setTickPos(110);
        if (r.id == 8) o.setStride(7);
    }
    r.emit(FighterEventType::JUMP, nullptr, dir);
}

}  // namespace

int harAct(SceneObject& o, int value) {
    FighterRecord* rp = fighterOf(&o);
    if (!rp) return 0;
    FighterRecord& r = *rp;
    SceneObject* eo = o.enemy();
    if (r.isIdle() && eo && o.distance(*eo) > 4) harFaceEnemy(o);

    int screen = actionDigit(static_cast<ActionBits>(value));
    if (screen != kNoDigit) r.heldScreenDigit = screen;
    uint32_t elapsed = recordInput(r.input, static_cast<ActionBits>(value), o.world.gameTick(), o.direction);
    if (o.halt || (r.ctx && !r.ctx->roundBegun())) return 0;
    if (value & action::KICK) {
        r.input.kickValid = 3;
    } else if (value & action::PUNCH) {
        r.input.punchValid = 3;
    }
    if (r.endurance < 0) {
        if (r.input.punchValid > 0 || r.input.kickValid > 0) {
            r.endurance += 512;
            r.input.punchValid = r.input.kickValid = 0;
        }
        return 0;
    }
    MatchHistory history = matchHistory(r.input, elapsed, o.direction);
    bool defensive = r.ctx && r.ctx->match().defensiveThrows;
    int found = -1;
    if (r.input.punchValid > 0) found = searchMove('P', history, r.moves, r, defensive, &r.input);
    if (found < 0 && r.input.kickValid > 0) found = searchMove('K', history, r.moves, r, defensive, &r.input);
    if (found >= 0) r.input.punchValid = r.input.kickValid = 0;

    FighterRecord* e = r.enemy();
    if (o.frameIsSet(AnimTag::JN) && o.frameIsSet(AnimTag::CW) && e && e->state == FighterState::WALLDAMAGE) {
        found = o.frameGet(AnimTag::JN);
    }
    if (found < 0 && (r.state == FighterState::VICTORY || r.state == FighterState::SCRAP) && r.ctx &&
        r.ctx->ezDestruct(r.player)) {
        found = easyFinisher(o, r);
    }
    if (found >= 0 && r.move(found)) {
        startMove(o, r, found);
        return 0;
    }
    if (r.executingMove) {
        if (o.posY < kFloorY && r.state < FighterState::JUMPING) r.state = FighterState::JUMPING;
        return 0;
    }
    const int digit = frameDigit(value, o.direction);
    if (o.isAirborne()) {
        if (r.state == FighterState::NONE) r.state = FighterState::JUMPING;
        bool horizontal = digit == 4 || digit == 6 || digit == 1 || digit == 3;
        if (horizontal && eo &&
            ((o.posX > eo->posX && o.direction > 0) || (o.posX < eo->posX && o.direction < 0))) {
            r.emit(FighterEventType::AIR_TURN);
        }
        return 0;
    }
    bool groundJump = r.animationId() == har_move::JUMP && o.posY >= kFloorY;
    if (!r.isIdle() && !groundJump) return 0;

    FighterState want = FighterState::STANDING;
    switch (digit) {
        case 1:
            want = FighterState::CROUCHBLOCK;
            break;
        case 2:
        case 3:
            want = FighterState::CROUCHING;
            break;
        case 5:
            want = FighterState::STANDING;
            break;
        case 4:
            want = FighterState::WALKFROM;
            break;
        case 6:
            want = FighterState::WALKTO;
            break;
        case 7:
        case 8:
        case 9:
            if (r.input.jumpDelay != 0) return 0;
            want = FighterState::JUMPING;
            break;
        default:
            want = FighterState::STANDING;
            break;
    }
    if (want == r.state) return 0;
    switch (want) {
        case FighterState::CROUCHBLOCK:
        case FighterState::CROUCHING:
            r.state = want;
            harSetAnimation(o, har_move::CROUCH, true);
            o.setVel(0, 0);
            break;
        case FighterState::STANDING:
            r.state = want;
            harSetAnimation(o, har_move::STAND, true, r.stats.stride);
            o.setVel(0, 0);
            break;
        case FighterState::WALKTO:
        case FighterState::WALKFROM:
            r.state = want;
            harSetAnimation(o, har_move::WALK, true, r.stats.stride);
            r.emit(FighterEventType::WALK, nullptr, want == FighterState::WALKTO ? 1 : -1);
            break;
        case FighterState::JUMPING:
            enterJump(o, r, digit, elapsed);
            break;
        default:
            break;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Physics

void harLandingDust(SceneObject& o, double power, bool withSound) {
    FighterRecord* r = fighterOf(&o);
    if (!r || !r->ctx) return;
    r->ctx->fx().emit({FxType::LANDING, o.posX, o.posY, power, o.direction, r->player, r->ctx->sceneId()});
    int pieces = 1 + static_cast<int>(o.world.visualRand().nextInt(2));
    for (int k = 0; k < pieces; ++k) {
        double dx = static_cast<double>(o.world.visualRand().nextInt(20)) - 10 + 10 * k;
        r->ctx->spawnSceneAnimation(26, o.posX + dx, o.posY, 1, false);
    }
    if (withSound) {
        SoundParams p;
        p.volume = 38;
        p.panning = static_cast<int>(std::clamp<int64_t>(trunc((o.posX - 160) * 100 / 160), -100, 100));
        o.world.playSound(56, p);
    }
}

void harMove(SceneObject& o) {
    FighterRecord* rp = fighterOf(&o);
    if (!rp) return;
    FighterRecord& r = *rp;
    if (r.isGrabbed || r.inStasis()) return;
    applyControllableVelocity(o, facingDigit(r.heldScreenDigit, o.direction), false);
    o.posX += o.velX + o.cvelX;
    o.posY += o.velY + o.cvelY;

    if (r.walkDestination > 0 && r.walkDoneAnim) {
        bool arrived = o.direction > 0 ? o.posX >= r.walkDestination : o.posX <= r.walkDestination;
        if (arrived) {
            o.posX = r.walkDestination;
            if (o.animationState.shadowCornerHack) harFaceEnemy(o);
            o.setVel(0, 0);
            int anim = r.walkDoneAnim;
            uint32_t tick = r.walkDoneTick;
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
            if (o.velY > 6) {
                harLandingDust(o, 3 * o.velY, false);
                o.velY = -3;
                o.velX /= 2;
                bool heavy = r.id == 10;
                o.setCustomString(heavy ? "l40s4sp13zzN3-zzM100" : "l20s4sp13zzN3-zzM100");
                o.world.shakeScreen(0, heavy ? 15 : 5);
            }
            if (o.velY >= 0 && o.playerCurrentTick() > 5 && o.curSpriteId == 12 && !r.isGrabbed) o.velY = 1;
            if (o.velY > 0) {
                o.setVel(0, 0);
                r.emit(FighterEventType::LAND);
                harFinished(o);
            }
        }
        if (r.state != FighterState::SCRAP) {
            if (std::abs(o.velX) <= 1) {
                o.velX = 0;
            } else {
                o.velX -= o.velX > 0 ? 1 : -1;
            }
        }
        if (r.state == FighterState::WALKTO) {
            harFaceEnemy(o);
            o.posX += r.stats.fwdSpeed * o.direction;
        } else if (r.state == FighterState::WALKFROM) {
            harFaceEnemy(o);
            o.posX -= r.stats.backSpeed * o.direction;
        }
    } else {
        o.velY += bothAlive ? o.gravity : 230.0 / 256;
        if (o.velY > 13) o.velY = 13;
    }
}

// ---------------------------------------------------------------------------
// Per-tick bookkeeping

namespace {

PaletteEffect fighterPaletteEffect(const SceneObject& o, const FighterRecord& r) {
    const int from = 48 * (r.player ^ r.pHarSwitch) + 1, to = from + 47;
    const bool positionTint = o.hasEffect(effect::POSITION_TINT);
    double rx = std::abs(160 - o.posX), h = kFloorY - o.posY;
    int level = -1;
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
    return [=](Palette& p) {
        if (positionTint) {
            double a = std::max(static_cast<double>(trunc((160 - rx - h) / 2)) - 30, -41.0);
            int grey = a < 1 ? 4 : 212;
            double amount = 4 * std::abs(a);
            for (int i = from; i < to && i < 256; ++i) {
                Rgb c = p.get(i);
                double m = std::max({c.r, c.g, c.b});
                auto ch = [&](uint8_t v) {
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
    const AnimationSprite* sp = o.shownSprite();
    if (!sp || !sp->surface) return;
    auto& ghostAni = r.trailCache[o.curSpriteId];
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
    auto ghost = std::make_shared<SceneObject>(o.world, o.scripts(), o.px(), o.py());
    ghost->direction = o.direction;
    ghost->palOffset = o.palOffset;
    ghost->palLimit = o.palLimit;
    ghost->setAnimation(ghostAni.get());
    ghost->addAnimationEffects(effect::TRAIL_GHOST);
    ghost->group = group::DEBRIS;
    ghost->layers = layer::DEBRIS;
    // The ghost keeps its sprite alive: the cache entry may be replaced later.
    auto keep = ghostAni;
    ghost->onFree = [keep](SceneObject&) {};
    o.world.addObject(std::move(ghost), 0);
}

}  // namespace

void harDynamicTick(SceneObject& o) {
    FighterRecord* rp = fighterOf(&o);
    if (!rp) return;
    FighterRecord& r = *rp;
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
    r.isGrabbed = r.throwDuration > 0 ? 1 : 0;
    throwCountdown(o, r);
    if (o.frameIsSet(AnimTag::AA)) r.airAttacked = 0;

    if (!o.frameIsSet(AnimTag::AB)) {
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
            if (o.frameIsSet(AnimTag::AW) && cur && cur->nextMove && r.move(cur->nextMove)) {
                harSetAnimation(o, cur->nextMove, false);
                r.executingMove = 1;
            } else {
                o.setPos(o.posX, o.posY);
                r.emit(FighterEventType::HIT_WALL, nullptr, 0, wall);
            }
        }
    }
    if ((o.frameIsSet(AnimTag::B1) || o.frameIsSet(AnimTag::B2)) && r.ctx) {
        r.ctx->fireIceTag(o, o.frameIsSet(AnimTag::B1), o.frameIsSet(AnimTag::B2));
    }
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
        r.emit(FighterEventType::AIR_ATTACK_DONE);
        r.airAttacked = 0;
    }
    for (auto it = r.disabledAnimations.begin(); it != r.disabledAnimations.end();) {
        if (it->second <= 1) {
            it = r.disabledAnimations.erase(it);
        } else {
            --it->second;
            ++it;
        }
    }
    if (o.hasEffect(effect::TRAIL) && o.age % 2 == 0 && o.shownSprite()) makeTrailGhost(o, r);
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
    if (r.blockDuration > 0 && (r.state == FighterState::BLOCKSTUN || r.state == FighterState::CROUCHBLOCK)) {
        o.setCustomString("A1");
        o.setRepeat(false);
        o.dynamicTick();
        --r.blockDuration;
        return;
    }
    if (r.state == FighterState::SCRAP || r.state == FighterState::DESTRUCTION) {
        r.state = FighterState::DONE;
        harSetAnimation(o, har_move::VICTORY_POSE, false);
        r.emit(FighterEventType::DONE);
        return;
    }
    if (r.state == FighterState::VICTORY || r.state == FighterState::DONE) {
        o.setFinished(false);
        if (r.animationId() != har_move::VICTORY_POSE)
            harSetAnimation(o, har_move::STAND, true, r.stats.stride);
        return;
    }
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
    r.state = FighterState::NONE;
    harSetAnimation(o, har_move::CROUCH, true);
    inputNow();
}

// ---------------------------------------------------------------------------
// Arena rules

void closeCheck(SceneObject& a, SceneObject& b) {
    FighterRecord* ra = fighterOf(&a);
    FighterRecord* rb = fighterOf(&b);
    if (!ra || !rb) return;
    ra->close = rb->close = 0;
    auto check = [](FighterRecord& w, SceneObject& wo, FighterRecord& e, SceneObject& eo) {
        bool enemyIdle = e.state == FighterState::STANDING || e.state == FighterState::STUNNED ||
                         e.isWalking() || e.isCrouching();
        if (w.state == FighterState::WALKTO && std::abs(wo.px() - eo.px()) < 45 && enemyIdle) w.close = 1;
    };
    check(*ra, a, *rb, b);
    check(*rb, b, *ra, a);
}

void pushApart(SceneObject& p0, SceneObject& p1) {
    FighterRecord* r0 = fighterOf(&p0);
    FighterRecord* r1 = fighterOf(&p1);
    if (!r0 || !r1 || !r0->alive() || !r1->alive()) return;
    if (p0.posY != kFloorY && p1.posY != kFloorY) return;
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
