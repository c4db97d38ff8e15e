/*
 * Resolves contacts between fighters, projectiles and scene hazards. fighterCollide is the entry
 * point: a fighter's contact with a projectile goes to projectileHit, with scenery to hazardHit,
 * and with another fighter to fighterAttack in both directions. Each path checks state and
 * invulnerability, runs pixelTest for a contact point, and then either blocks (animation, spark,
 * sound, chip damage, push-back) or calls takeDamage. takeDamage computes damage and stun, updates
 * health and endurance and picks the victim's reaction string. Effects, god mode and knock-outs
 * act only in a fight.
 */
#include "fight/hits.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "fight/debris.h"
#include "fight/object_world.h"
#include "fight/projectile.h"
#include "formats/bk_scene.h"

namespace kst {

using num::trunc;

namespace {

constexpr const char* kLaunchString = "A1-s01l50B2-C2-L5-M400";
constexpr const char* kKnockDownTail = "-x-20ox-20L1-ox-20L2-x-20zzs4l25sp13M1-zzM2";

// Drawn mirrored when exactly one holds, a negative direction or an R-tagged frame; both together
// cancel out.
bool mirrored(const SceneObject& o) {
    return (o.direction < 0) != o.frameIsSet(AnimTag::R);
}

ProjectileRecord* projectileOf(SceneObject& o) {
    // Null when there is no userdata or it is of another kind, so callers can skip
    // non-projectiles.
    return o.userdata && o.userdata->kind() == UserdataKind::PROJECTILE
               ? static_cast<ProjectileRecord*>(o.userdata.get())
               : nullptr;
}

// The fighter object that owns a projectile.
SceneObject* ownerOf(SceneObject& p) {
    ProjectileRecord* pr = projectileOf(p);
    return pr ? p.world.findObject(pr->ownerId) : nullptr;
}

void hitFx(const FighterRecord& victim, const SceneObject& a, const SceneObject& v, const Contact& c,
           bool knockOut, FxType normal, double power) {
    double x = c.x, y = c.y;
    // A (0,0) contact counts as no point. The effect then sits halfway between the objects and 50
    // above the victim: attacker x 100, victim x 200 and victim y 300 give (150, 250).
    if (c.x == 0 && c.y == 0) {
        x = (a.posX + v.posX) / 2;
        y = v.posY - 50;
    }
    emitFx(victim, knockOut ? FxType::KO : normal, x, y, power, a.direction, victim.player);
}

int percentOf(const SceneObject& hitter) {
    // A K tag scales the move to its value plus 10 percent, so K=40 gives 70; without it the move
    // deals 100.
    return hitter.frameIsSet(AnimTag::K) ? hitter.frameGet(AnimTag::K) + 10 : 100;
}

// Projectiles react when their owner, or their owner's enemy, is hit.
void projectilesReact(FighterRecord& v, SceneObject* attackerObj) {
    for (SceneObject* p : v.obj->world.objects()) {
        ProjectileRecord* pr = projectileOf(*p);
        if (!pr) continue;
        // Flag bit 1 makes a projectile react when its owner is hit, bit 2 when its owner hits
        // this victim.
        bool ownedByVictim = pr->ownerId == v.obj->id && (p->objectFlags & 1);
        bool ownedByAttacker = attackerObj && pr->ownerId == attackerObj->id && (p->objectFlags & 2);
        if (!ownedByVictim && !ownedByAttacker) continue;
        // With bits 4 and 1 both set, the projectile only takes on the attacker's gravity and
        // keeps its animation.
        if ((p->objectFlags & 4) && (p->objectFlags & 1)) {
            if (attackerObj) p->gravity = attackerObj->gravity;
            continue;
        }
        const FighterMove* cur =
            p->curAnimation && pr->afData ? afMove(*pr->afData, p->curAnimation->id) : nullptr;
        // A projectile owned by the victim whose move names a follow-up through throwDuration
        // switches to it; otherwise the end rule applies.
        if (pr->ownerId == v.obj->id && cur && cur->throwDuration) {
            if (const FighterMove* next = afMove(*pr->afData, cur->throwDuration)) {
                p->setAnimation(&next->ani);
                continue;
            }
        }
        projectileEndRule(*p);
    }
}

// The victim takes a move's damage and plays its reaction.
void takeDamage(SceneObject& vo, const FighterMove& m, SceneObject* attackerObj, const SceneObject& hitter,
                int hazardDamage) {
    FighterRecord& v = *fighterOf(&vo);
    // Fighters that have won or are done take no further damage or reaction.
    if (v.state == FighterState::VICTORY || v.state == FighterState::DONE) return;
    const bool wasAirborne = vo.isAirborne();
    v.inStasisTicks = 1;
    FighterRecord* attacker = fighterOf(attackerObj);
    AttackDamage d;
    // Category 10 marks the hazard move built in hazardHit, whose damage and stun both come
    // straight from hazardDamage. Other moves go through attackDamage with the hitter's percent
    // and the attacker's pilot, or default stats when the attacker is not a fighter.
    if (m.category == 10) {
        d.damage = d.stun = hazardDamage;
    } else {
        PilotStats none;
        d = attackDamage(m.damage, m.extraStringSelector, percentOf(hitter),
                         attacker ? attacker->pilot : none,
                         v.obj->world.inFight() && v.obj->world.tournament());
    }
    // A hit during a rehit combo is raised by dividing by 0.6 and truncating, so 12 becomes 20.
    if (v.rehitCombo) d.damage = static_cast<int>(trunc(d.damage / 0.6));
    v.lastDamageValue = d.damage;
    v.lastStunValue = d.stun;
    v.executingMove = 0;
    projectilesReact(v, attackerObj);
    // Health and endurance change only outside god mode and while no throw holds the victim; the
    // recorded values above are kept either way.
    if (!godMode(v) && v.throwDuration <= 0) {
        v.health = healthAfterDamage(v.health, d.damage, v.pilot);
        v.endurance = addStun(v.endurance, d.stun, v.state == FighterState::RECOIL && wasAirborne);
    }
    // Training keeps the victim at 1 health, so the knock-out below cannot trigger there.
    if (v.obj->world.inFight() && v.obj->world.training() && v.health < 1) v.health = 1;
    if (v.health < 0) v.health = 0;
    if (v.health == 0) knockedOut(v, 10);
    // Moves without a footer string deal damage but leave the victim's state and animation alone.
    if (m.footerString.empty()) return;

    v.state = FighterState::RECOIL;
    harSetAnimation(vo, har_move::HIT_REACTION, false);
    if (v.health <= 0) v.emit(FighterEventType::DEFEAT);
    const bool dead = v.health <= 0;
    // Stunned means endurance reached its maximum or went negative.
    const bool stunnedNow = v.endurance >= v.enduranceMax || v.endurance < 0;
    bool knockDown = false;
    // Category 7 knocks down only in a fight whose rule matches the move string's first letter: K
    // for kicks, P for punches, BOTH for either.
    if (m.category == 7 && v.obj->world.inFight() && !m.moveString.empty()) {
        KnockDown kd = v.obj->world.match().knockDown;
        knockDown = (m.moveString[0] == 'K' && (kd == KnockDown::KICKS || kd == KnockDown::BOTH)) ||
                    (m.moveString[0] == 'P' && (kd == KnockDown::PUNCHES || kd == KnockDown::BOTH));
    }
    std::string text;
    bool pushBack = !wasAirborne;
    if (v.throwDuration > 0) {
        text = m.footerString;
    } else if (hitter.frameIsSet(AnimTag::AI) && m.category != 8) {
        text = kLaunchString;
        vo.setCustomString(text);
        vo.setVel(-5 * vo.direction, -9);
        pushBack = false;
    } else if (wasAirborne) {
        text = m.footerString + ((stunnedNow || dead) ? "-L3-M5000" : "-L2-M5-L2");
        // Damage 15 gives velY -(15*0.1333+6.5) = -8.5 and velX 4.5 against the facing, each times
        // its modifier.
        vo.velY = vo.verticalVelocityModifier * -((30 - m.damage) * 0.133333 + 6.5);
        vo.velX = (m.damage * 0.16666666 + 2) * -vo.direction * vo.horizontalVelocityModifier;
    } else if (dead || stunnedNow || knockDown) {
        size_t cut = m.footerString.rfind('-');
        // Without any '-' in the footer the tail stands alone.
        text = (cut == std::string::npos ? std::string() : m.footerString.substr(0, cut)) + kKnockDownTail;
    } else {
        text = m.footerString;
    }
    vo.setCustomString(text);
    vo.setRepeat(false);
    vo.setStride(1);
    const AnimationScript* s = vo.script();
    // Short grounded reactions push back by at least 7; 16 ticks gives 13*20/29+0.5, about 9.47.
    if (pushBack && s && s->totalTicks() < 20) {
        vo.velX = -vo.direction * std::max(7.0, (static_cast<double>(s->totalTicks()) - 3) * 20 / 29 + 0.5);
    }
    // A K tag on the reaction's first frame replaces the velocity with a small backward hop.
    if (s && s->frameCount() > 0 && s->frame(0)->has(AnimTag::K)) vo.setVel(-5 * vo.direction, -8);
}

void blocks(SceneObject& vo, FighterRecord& v, int blockStun, const Contact& c) {
    // lastInput holds a digit; 1 and 3 select the crouching block.
    int last = v.input.lastInput - '0';
    harSetAnimation(vo, (last == 1 || last == 3) ? har_move::CROUCH_BLOCK : har_move::BLOCK, false);
    vo.setCustomString("A1");
    vo.setRepeat(false);
    vo.dynamicTick();
    v.blockDuration = blockStun;
    v.state = FighterState::BLOCKSTUN;
    // A spark appears only if the victim has a BLOCK_SPARK move; it copies the victim's facing and
    // palette range and plays once at the contact without gravity.
    if (const FighterMove* spark = v.move(har_move::BLOCK_SPARK)) {
        auto s = std::make_shared<SceneObject>(vo.world, vo.scripts(), c.x, c.y);
        s->direction = vo.direction;
        s->setAnimation(&spark->ani);
        s->setRepeat(false);
        s->gravity = 0;
        s->group = group::DEFAULT;
        s->layers = layer::DEBRIS;
        s->palOffset = vo.palOffset;
        s->palLimit = vo.palLimit;
        s->kind = ObjectKind::SPARK;
        vo.world.addObject(std::move(s), 1);
    }
    SoundParams p;
    p.volume = 89;
    p.panning = 50;
    vo.world.playSound(3, p);
    v.damageReceived = 1;
}

void blockDamage(FighterRecord& v, const FighterMove& m, const FighterRecord* attacker,
                 const SceneObject& hitter) {
    // Chip damage needs a fight with a positive percent, a damaging move, no god mode and more
    // than 1 health; health never drops below 1 from it.
    if (!v.obj->world.inFight()) return;
    int pct = v.obj->world.match().blockDamage;
    if (pct <= 0 || m.damage <= 0 || godMode(v) || v.health <= 1) return;
    PilotStats none;
    AttackDamage d = attackDamage(m.damage, m.extraStringSelector, percentOf(hitter),
                                  attacker ? attacker->pilot : none, v.obj->world.tournament());
    int amount = blockDamageAmount(d.damage, pct, v.pilot);
    if (amount > 0) v.health = std::max(1.0, v.health - amount);
}

void pushedBack(SceneObject& vo, int blockStun) {
    // Push-back grows with block stun and never goes under 2, so stun 27 gives 21 against the
    // facing.
    vo.velX = -vo.direction * std::max(2.0, 20.0 / 27 * blockStun + 1);
}

// True refuses the hit: only in a rehit combo outside stasis, and then when rehits are off,
// endurance is full or this move already hit.
bool inJuggleGuard(const FighterRecord& v, int moveId) {
    if (!v.rehitCombo || v.inStasis()) return false;
    bool rehit = v.obj->world.inFight() && v.obj->world.match().rehit;
    return !rehit || v.endurance >= v.enduranceMax ||
           std::find(v.rehits.begin(), v.rehits.end(), moveId) != v.rehits.end();
}

}  // namespace

void emitFx(const FighterRecord& r, FxType type, double x, double y, double power, int dir, int player) {
    // Outside a fight nothing is emitted.
    if (!r.obj->world.inFight()) return;
    r.obj->world.emitFx({type, x, y, power, dir, player, r.obj->world.sceneId()});
}

bool godMode(const FighterRecord& r) {
    return r.obj->world.inFight() && r.obj->world.god(r.player);
}

void knockedOut(FighterRecord& v, int slow) {
    if (!v.obj->world.inFight()) return;
    // The knock-out is credited to index 1 - player, and the speed drops by slow.
    v.obj->world.captureKnockout(1 - v.player);
    v.obj->world.slowdown(12, v.obj->world.speed() - slow);
}

// ---------------------------------------------------------------------------

bool pixelTest(const SceneObject& a, const SceneObject& v, bool anyOpaque, Contact* contact) {
    // Only the attacker's collision points for its current sprite are tested, each mirrored with
    // the attacker and moved into the victim's sprite rectangle; the first point on a counting
    // pixel gives the contact and ends the test.
    const AnimationSprite* as = a.shownSprite();
    const AnimationSprite* vs = v.shownSprite();
    if (!as || !vs || !vs->surface || !a.curAnimation || !v.curAnimation) return false;
    if (a.curAnimation->collisionCoords.empty()) return false;
    const Surface& surf = *vs->surface;
    const bool am = mirrored(a), vm = mirrored(v);
    const int vw = surf.w, vh = surf.h;
    // A mirrored victim's rectangle extends left of its position, so px 200, posX 10 and width 60
    // give left 130.
    const int left = vm ? v.px() - vs->posX - vw : v.px() + vs->posX;
    const int top = v.py() + vs->posY;
    for (const CollisionCoord& pt : a.curAnimation->collisionCoords) {
        if (pt.frameIndex != a.curSpriteId) continue;
        int sx = a.px() + (am ? -pt.x : pt.x);
        int sy = a.py() + pt.y;
        int col = sx - left, row = sy - top;
        if (col < 0 || col >= vw || row < 0 || row >= vh) continue;
        // A mirrored victim reads column (width - col), as the classic test did.
        size_t idx = static_cast<size_t>(row) * surf.w + (vm ? static_cast<size_t>(surf.w - col) : col);
        // An index beyond the pixel data is skipped, not read.
        if (idx >= surf.data.size()) continue;
        int px = surf.data[idx];
        if (px == surf.transparent) continue;
        if (!anyOpaque && px >= 96) continue;
        if (contact) *contact = {sx, sy};
        return true;
    }
    return false;
}

bool invulnerableTo(const FighterRecord& v, int category) {
    const SceneObject& o = *v.obj;
    // ZZ guards every category; other tags guard one each, and throws (2) also miss animations 2,
    // 5, 6 or 9.
    if (o.frameIsSet(AnimTag::ZZ)) return true;
    switch (category) {
        case 2: {
            int a = v.animationId();
            return o.frameIsSet(AnimTag::ZG) || a == 9 || a == 5 || a == 6 || a == 2;
        }
        case 4:
            return o.frameIsSet(AnimTag::ZL);
        case 5:
            return o.frameIsSet(AnimTag::ZM);
        case 6:
            return o.frameIsSet(AnimTag::ZH);
        case 7:
            return o.frameIsSet(AnimTag::ZJ);
        case 8:
            return o.frameIsSet(AnimTag::ZP);
        default:
            return false;
    }
}

bool throwProof(const FighterRecord& v) {
    return invulnerableTo(v, 2);
}

bool canBlock(const FighterRecord& v, int category) {
    int a = v.animationId();
    // Blocking needs an idle fighter or animation 5 or 6 outside stasis. Crossup protection folds
    // 6 into 4 and 3 into 1; then 1 blocks category 4, 4 blocks category 7, either blocks the
    // rest, and throws never.
    if (!(v.isIdle() || a == 5 || a == 6) || v.inStasis()) return false;
    int dir = v.input.lastInput - '0';
    if (v.obj->crossupProtection) {
        if (dir == 6) dir = 4;
        if (dir == 3) dir = 1;
    }
    switch (category) {
        case 2:
            return false;
        case 4:
            return dir == 1;
        case 7:
            return dir == 4;
        default:
            return dir == 1 || dir == 4;
    }
}

bool withinReach(const FighterRecord& a, const FighterMove& m) {
    const FighterMove* reachMove = &m;
    // When the next move is a throw, its reach is used.
    if (const FighterMove* next = a.move(m.nextMove); next && m.nextMove && next->category == 2)
        reachMove = next;
    // Category 8 and successorId 0 always reach; otherwise successorId is scaled by the fight's
    // throwRange percent, so 50 at range 80 allows 40.
    if (reachMove->category == 8 || reachMove->successorId == 0) return true;
    const SceneObject* e = a.enemyObject();
    if (!e) return false;
    double range = a.obj->world.inFight() ? a.obj->world.match().throwRange : 100;
    return a.obj->distance(*e) <= reachMove->successorId * range / 100;
}

void fighterCollide(SceneObject& f, SceneObject& other) {
    FighterRecord* fr = fighterOf(&f);
    if (!fr) return;
    const FighterMove* cur = fr->currentMove();
    FighterRecord* e = fr->enemy();
    // During a throw no other collision of the thrower is resolved.
    if (cur && cur->category == 2 && e && e->throwDuration > 0) return;
    if (other.layers & layer::PROJECTILE) {
        projectileHit(other, f);
    } else if (other.layers & layer::SCENERY) {
        hazardHit(other, f);
    } else if (fighterOf(&other)) {
        closeCheck(f, other);
        // Only when the first fighter lands no throw does the other get to attack.
        if (!fighterAttack(f, other, false)) fighterAttack(other, f, false);
    }
}

bool fighterAttack(SceneObject& ao, SceneObject& vo, bool reentry) {
    FighterRecord* ap = fighterOf(&ao);
    FighterRecord* vp = fighterOf(&vo);
    if (!ap || !vp) return false;
    FighterRecord& a = *ap;
    FighterRecord& v = *vp;
    const FighterMove* mp = a.currentMove();
    if (!mp || a.inStasis() || ao.hitPixelsDisabled) return false;
    const FighterMove& m = *mp;
    // The UH tag skips the state, juggle and invulnerability checks.
    if (!vo.frameIsSet(AnimTag::UH)) {
        if (v.state == FighterState::WALLDAMAGE || v.state >= FighterState::VICTORY ||
            v.state == FighterState::STANDING_UP) {
            return false;
        }
        if (inJuggleGuard(v, m.id) || invulnerableTo(v, m.category)) return false;
    }
    if (!withinReach(a, m)) return false;
    // canHit opens a new hit window by clearing damageDone; otherwise a victim in animation 5 or 6
    // against a UR frame has its block stun renewed.
    if (ao.canHit) {
        a.damageDone = 0;
        ao.canHit = 0;
    } else if ((v.animationId() == 5 || v.animationId() == 6) && ao.frameIsSet(AnimTag::UR)) {
        v.blockDuration = m.blockStun;
    }
    Contact c;
    const bool isThrow = m.category == 2;
    // Each window lands at most one hit until canHit opens another.
    if (a.damageDone != 0) return false;
    bool touched = pixelTest(ao, vo, false, &c);
    // Throws need no pixel contact, and a UE frame hits a grounded victim without one.
    if (!touched && !isThrow && !(ao.frameIsSet(AnimTag::UE) && !vo.isAirborne())) return false;
    ao.qCounter = ao.qVal;
    ao.shouldHitpause = true;
    v.cornerpushVelApplied = false;
    v.lastHitRawDamage = m.damage;
    v.cornerpushEnabled = !ao.frameIsSet(AnimTag::UN);

    // A block sets damageDone, so this window cannot hit later, and it always returns false.
    if (canBlock(v, m.category) && !ao.frameIsSet(AnimTag::BN)) {
        a.damageDone = 1;
        a.emit(FighterEventType::ENEMY_BLOCK, &m);
        v.emit(FighterEventType::BLOCK, &m);
        blocks(vo, v, m.blockStun, c);
        blockDamage(v, m, &a, ao);
        emitFx(v, FxType::BLOCK, c.x, c.y, m.damage, ao.direction, v.player);
        if (ao.frameIsSet(AnimTag::I) && m.nextMove && a.move(m.nextMove))
            harSetAnimation(ao, m.nextMove, false);
        pushedBack(vo, m.blockStun);
        return false;
    }
    // When both touch, the victim tries its own attack first. If that lands a throw or leaves the
    // victim recoiling, down or out, this attack is dropped.
    if (!isThrow && v.damageDone == 0 && !reentry && pixelTest(vo, ao, false, nullptr)) {
        bool vThrew = fighterAttack(vo, ao, true);
        if (vThrew || v.state == FighterState::RECOIL || v.state == FighterState::STANDING_UP ||
            v.state == FighterState::WALLDAMAGE || !v.alive() || v.state >= FighterState::VICTORY) {
            return false;
        }
    }
    if (isThrow) a.close = 0;
    if ((v.state == FighterState::STUNNED || v.state == FighterState::RECOIL) &&
        vo.direction == ao.direction) {
        vo.direction = -vo.direction;
    }
    v.emit(FighterEventType::TAKE_HIT, &m);
    a.emit(FighterEventType::LAND_HIT, &m);
    const bool vAirborne = vo.isAirborne();
    if (ao.isAirborne() && vAirborne) ao.velX *= 0.7;
    v.throwDuration = m.throwDuration;
    vo.direction = -ao.direction;
    const bool wasJuggled = v.rehitCombo;
    // Juggle state is read before takeDamage changes it; the combo goes on when the victim was
    // airborne or launched.
    const bool launched = ao.frameIsSet(AnimTag::AI);
    const double before = v.health;
    takeDamage(vo, m, &ao, ao, 0);
    if (!isThrow) hitFx(v, ao, vo, c, before > 0 && v.health <= 0, FxType::HIT, m.damage);
    if (wasJuggled) vo.velY -= 3;
    if ((c.x != 0 || c.y != 0) && m.damage != 0) debrisBurst(vo, m.blockStun, c.x, c.y);
    v.rehitCombo = vAirborne || launched;
    v.rehits.push_back(m.id);
    // A follow-up move is switched in and tried at once on the same victim; the reentry flag
    // allows this only one level deep.
    if (m.nextMove && a.move(m.nextMove)) {
        harSetAnimation(ao, m.nextMove, false);
        a.executingMove = 1;
        if (!reentry) return fighterAttack(ao, vo, true) || isThrow;
        return isThrow;
    }
    // Left unset when a follow-up took over, so the follow-up's window can still hit.
    a.damageDone = 1;
    v.damageReceived = 1;
    return isThrow;
}

void projectileHit(SceneObject& p, SceneObject& vo) {
    FighterRecord* vp = fighterOf(&vo);
    ProjectileRecord* pr = projectileOf(p);
    if (!vp || !pr || !pr->afData || !p.curAnimation) return;
    FighterRecord& v = *vp;
    const FighterMove* mp = afMove(*pr->afData, p.curAnimation->id);
    if (!mp) return;
    const FighterMove& m = *mp;
    if (p.hitPixelsDisabled || v.state == FighterState::STANDING_UP || v.state == FighterState::WALLDAMAGE ||
        v.state >= FighterState::VICTORY) {
        return;
    }
    // In a combo a projectile hits only with rehits on and a move that has not hit yet.
    if (v.rehitCombo) {
        bool rehit = v.obj->world.inFight() && v.obj->world.match().rehit;
        if (!rehit || std::find(v.rehits.begin(), v.rehits.end(), m.id) != v.rehits.end()) return;
    }
    // canHit clears hasHit, letting the projectile hit again.
    if (p.canHit) {
        pr->hasHit = false;
        p.canHit = 0;
    }
    Contact c;
    if (!pixelTest(p, vo, false, &c)) return;
    p.qCounter = p.qVal;
    v.cornerpushVelApplied = false;
    v.cornerpushEnabled = !p.frameIsSet(AnimTag::UN);
    v.lastHitRawDamage = m.damage;
    SceneObject* owner = ownerOf(p);
    FighterRecord* ownerRec = fighterOf(owner);
    auto switchTo = [&](int id) {
        const FighterMove* next = afMove(*pr->afData, id);
        if (!next) return false;
        p.setAnimation(&next->ani);
        p.setRepeat(false);
        p.setFinished(false);
        return true;
    };
    // A blocked projectile counts once through hasHit, is marked finished and switches to its
    // successor except for throws.
    if (canBlock(v, m.category) && !p.frameIsSet(AnimTag::BN)) {
        if (pr->hasHit) return;
        pr->hasHit = true;
        p.setFinished(true);
        if (m.successorId && m.category != 2) switchTo(m.successorId);
        if (ownerRec) ownerRec->emit(FighterEventType::ENEMY_BLOCK_PROJECTILE, &m);
        v.emit(FighterEventType::BLOCK_PROJECTILE, &m);
        v.damageReceived = 0;
        blocks(vo, v, m.blockStun, c);
        blockDamage(v, m, ownerRec, p);
        emitFx(v, FxType::BLOCK, c.x, c.y, m.damage, p.direction, v.player);
        pushedBack(vo, m.blockStun);
        return;
    }
    if (invulnerableTo(v, m.category) || pr->hasHit || !p.currentFrame()) return;
    const bool wasAirborne = vo.isAirborne();
    // Outcomes in order: a follow-up switches the projectile; an AF frame puts the victim in
    // stasis for damage ticks; positive damage goes through takeDamage with the owner as attacker;
    // otherwise throwDuration passes to the victim.
    if (m.nextMove && afMove(*pr->afData, m.nextMove)) {
        switchTo(m.nextMove);
    } else if (p.frameIsSet(AnimTag::AF)) {
        v.inStasisTicks = m.damage;
    } else if (m.damage > 0) {
        // Direction is -1 when the projectile is left of the victim, else 1.
        vo.direction = p.posX < vo.posX ? -1 : 1;
        const double before = v.health;
        takeDamage(vo, m, owner, p, 0);
        if (wasAirborne) vo.velY -= 3;
        hitFx(v, p, vo, c, before > 0 && v.health <= 0, FxType::PROJECTILE_HIT, m.damage);
    } else if (m.throwDuration) {
        v.throwDuration = m.throwDuration;
    }
    pr->hasHit = true;
    v.emit(FighterEventType::TAKE_HIT_PROJECTILE, &m);
    if (ownerRec) ownerRec->emit(FighterEventType::LAND_HIT_PROJECTILE, &m);
    debrisBurst(vo, m.blockStun, c.x, c.y);
    v.damageReceived = 1;
    v.rehitCombo = wasAirborne;
    v.rehits.push_back(m.id);
    // Switching to a successor clears hasHit so the new animation can hit.
    if (m.successorId && m.category != 2 && switchTo(m.successorId)) pr->hasHit = false;
}

void hazardHit(SceneObject& h, SceneObject& vo) {
    FighterRecord* vp = fighterOf(&vo);
    // Only objects with a SCENE record that has info count as hazards.
    if (!vp || !h.userdata || h.userdata->kind() != UserdataKind::SCENE) return;
    auto* rec = static_cast<SceneAnimationRecord*>(h.userdata.get());
    const BkInfo* info = rec->info;
    if (!info) return;
    FighterRecord& v = *vp;
    bool rehit = v.obj->world.inFight() && v.obj->world.match().rehit;
    // A juggled fighter is hit by hazards only with rehits on.
    if (v.rehitCombo && !rehit) return;
    switch (v.state) {
        case FighterState::STANDING_UP:
        case FighterState::VICTORY:
        case FighterState::DEFEAT:
        case FighterState::SCRAP:
        case FighterState::DESTRUCTION:
        case FighterState::DONE:
        case FighterState::WALLDAMAGE:
            return;
        default:
            break;
    }
    if (h.hitPixelsDisabled) return;
    Contact c;
    // One hit per damageReceived window. The move is built here as category 10, so takeDamage uses
    // hazardDamage directly, with the enemy as attacker.
    if (!v.damageReceived && pixelTest(h, vo, false, &c)) {
        const bool wasAirborne = vo.isAirborne();
        FighterMove m;
        m.id = rec->animId;
        m.category = 10;
        m.damage = info->hazardDamage;
        m.footerString = info->footerString;
        const double before = v.health;
        takeDamage(vo, m, v.enemyObject(), h, info->hazardDamage);
        emitFx(v, before > 0 && v.health <= 0 ? FxType::KO : FxType::HAZARD_HIT, c.x, c.y, info->hazardDamage,
               h.direction, v.player);
        v.emit(FighterEventType::HAZARD_HIT, nullptr, 0, 0, info);
        if (FighterRecord* e = v.enemy()) e->emit(FighterEventType::ENEMY_HAZARD_HIT, nullptr, 0, 0, info);
        // After a hit in a fight, the hazard moves on to the chainNoHit scene animation when one
        // exists.
        if (info->chainNoHit && v.obj->world.inFight()) {
            if (const BkInfo* next = v.obj->world.sceneAnimation(info->chainNoHit)) {
                h.setAnimation(&next->ani);
                rec->animId = info->chainNoHit;
                rec->info = next;
            }
        }
        debrisBurst(vo, 9, c.x, c.y);
        v.damageReceived = 1;
        v.rehitCombo = wasAirborne;
        return;
    }
    // Without a hit, any opaque victim pixel touching the hazard moves it to chainHit and passes
    // on the victim's enemy id.
    if (info->chainHit && v.obj->world.inFight() && pixelTest(vo, h, true, nullptr)) {
        if (const BkInfo* next = v.obj->world.sceneAnimation(info->chainHit)) {
            h.setAnimation(&next->ani);
            rec->animId = info->chainHit;
            rec->info = next;
            h.animationState.enemyObjId = vo.animationState.enemyObjId;
        }
    }
}

}  // namespace kst
