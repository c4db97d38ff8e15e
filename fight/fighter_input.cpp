/*
 * Turns one input value per tick into a fighter's moves and idle states. harAct records the input,
 * handles mashing out of negative endurance and searches the punch and kick tables through
 * searchMove, passing the record as its availability check. It then applies a forced chain move
 * from frame tags or an easy finisher before startMove plays what was found. When no move starts,
 * an idle or just-landed grounded fighter maps the facing-adjusted direction digit to crouch,
 * stand, walk or a jump through enterJump.
 */
#include "fight/fighter.h"

#include "fight/hits.h"
#include "fight/object_world.h"

namespace kst {

namespace {

// Converts the value into a direction digit relative to facing. kNoDigit passes through unchanged.
int frameDigit(int value, int direction) {
    int d = actionDigit(static_cast<ActionBits>(value));
    return d == kNoDigit ? d : facingDigit(d, direction);
}

}  // namespace

bool FighterRecord::available(int id) const {
    // Rejects in order a missing move, one disabled by a positive count, a wall-only move without
    // wall hugging, and a move the position bits forbid.
    const MoveInfo& info = moves[id];
    if (!info.present) return false;
    auto dis = disabledAnimations.find(id);
    if (dis != disabledAnimations.end() && dis->second > 0) return false;
    if ((info.posConstraints & 1) && !isWallhugging) return false;
    int current = currentPositionBits(obj->world.arenaIndex(), wayDown, obj->world.wonByFinish2(player));
    if (!positionBitsAllow(info, current)) return false;
    // posConstraints bit 2 marks chain-only moves, which may not start from idle.
    const bool chainOnly = info.posConstraints & 2;
    const bool freeStart = isIdle() && !chainOnly;
    const SceneObject* o = obj;
    // A JN frame tag naming this move allows it whatever its category.
    if (o->frameIsSet(AnimTag::JN) && o->frameGet(AnimTag::JN) == id) return true;
    switch (info.category) {
        case 7:
            // Jump-category moves chain from JZ or JJ frames, or start from the plain jump while
            // both are alive, once per jump.
            return o->frameIsSet(AnimTag::JZ) || o->frameIsSet(AnimTag::JJ) ||
                   (animationId() == har_move::JUMP && bothAlive() && !chainOnly && !airAttacked);
        case 2: {
            if (!o->frameIsSet(AnimTag::JG) && !freeStart) return false;
            const SceneObject* eo = enemyObject();
            const FighterRecord* e = enemy();
            // A throw needs an enemy standing on the floor that is not throw-proof, and the enemy
            // must then be within reach.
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
            // Category 12 starts only from a JF frame, before the fighter is done, once the round
            // is over.
            return o->frameIsSet(AnimTag::JF) && state != FighterState::DONE && !chainOnly &&
                   obj->world.roundOver();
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
    // Rehit tracking restarts with every move.
    r.rehits.clear();
    r.rehitCombo = false;
    if (r.isWalking()) r.state = FighterState::STANDING;
    harSetAnimation(o, moveId, false);
    // Set after harSetAnimation, because that call zeroes executingMove.
    r.executingMove = 1;
    if (mv->category == 12 || mv->category == 13) {
        // Finishers play the same whatever the pilots' agility.
        for (SceneObject* f : {&o, o.enemy()}) {
            FighterRecord* fr = fighterOf(f);
            if (!fr) continue;
            f->horizontalVelocityModifier = f->verticalVelocityModifier = 1;
            // Gravity returns to the robot's raw fall speed rather than the stats value.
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
        // One attack per jump: the fighter may not jump-attack again before it lands.
        if (o.isAirborne()) r.airAttacked = 1;
        r.emit(FighterEventType::ATTACK, mv);
    }
    // A fighter in state NONE takes a standing or crouching state from the move's category.
    if (r.state == FighterState::NONE) {
        if (mv->category == 6 || mv->category == 5 || mv->category == 2) r.state = FighterState::STANDING;
        if (mv->category == 4) r.state = FighterState::CROUCHING;
    }
}

int easyFinisher(const SceneObject& o, const FighterRecord& r) {
    // Scans the slots in order and returns the first match, or -1 if none matches.
    for (int id = 0; id < kMoveSlots; ++id) {
        const FighterMove* mv = r.move(id);
        if (!mv) continue;
        bool named = o.frameIsSet(AnimTag::JN) && o.frameGet(AnimTag::JN) == id;
        // After a victory, category 12 needs a recent kick; during scrap, category 13 needs a
        // recent punch. Each also needs its JF or JF2 frame tag, or a JN tag naming it.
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
        // A forward jump starts 110 ticks into its animation. A backward jump sets playback
        // direction 0 and starts 110 ticks before the end.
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
        // Straight jumps keep stride 1, except for robot 8.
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
    // Idle fighters more than 4 units from the enemy turn to face it before the input is read.
    if (r.isIdle() && eo && o.distance(*eo) > 4) harFaceEnemy(o);

    int screen = actionDigit(static_cast<ActionBits>(value));
    // The held digit is the screen direction before facing adjustment. A value with no direction
    // keeps the previous one.
    if (screen != kNoDigit) r.heldScreenDigit = screen;
    uint32_t elapsed = recordInput(r.input, static_cast<ActionBits>(value), o.world.gameTick(), o.direction);
    // Input is still recorded while halted or before the round begins, so the history is complete
    // when control returns.
    if (o.halt || (r.obj->world.inFight() && !r.obj->world.roundBegun())) return 0;
    // Kick wins when both buttons arrive in one value. Each press stays valid with a count of 3.
    if (value & action::KICK) {
        r.input.kickValid = 3;
    } else if (value & action::PUNCH) {
        r.input.punchValid = 3;
    }
    // Negative endurance must be mashed out: each press adds 512 and is used up. For example,
    // -1000 needs two presses to reach 24.
    if (r.endurance < 0) {
        if (r.input.punchValid > 0 || r.input.kickValid > 0) {
            r.endurance += 512;
            r.input.punchValid = r.input.kickValid = 0;
        }
        return 0;
    }
    MatchHistory history = matchHistory(r.input, elapsed, o.direction);
    bool defensive = r.obj->world.inFight() && r.obj->world.match().defensiveThrows;
    int found = -1;
    // Punch is searched before kick, and a found move uses up both buttons.
    if (r.input.punchValid > 0) found = searchMove('P', history, r.moves, r, defensive, &r.input);
    if (found < 0 && r.input.kickValid > 0) found = searchMove('K', history, r.moves, r, defensive, &r.input);
    if (found >= 0) r.input.punchValid = r.input.kickValid = 0;

    FighterRecord* e = r.enemy();
    // A JN frame with a CW tag, while the enemy is in wall damage, forces the named move over any
    // search result.
    if (o.frameIsSet(AnimTag::JN) && o.frameIsSet(AnimTag::CW) && e && e->state == FighterState::WALLDAMAGE) {
        found = o.frameGet(AnimTag::JN);
    }
    if (found < 0 && (r.state == FighterState::VICTORY || r.state == FighterState::SCRAP) &&
        r.obj->world.ezDestruct(r.player)) {
        found = easyFinisher(o, r);
    }
    // A found id without move data is dropped.
    if (found >= 0 && r.move(found)) {
        startMove(o, r, found);
        return 0;
    }
    if (r.executingMove) {
        // During a move, leaving the floor marks the fighter as jumping unless its state is
        // already jumping or later.
        if (o.posY < kFloorY && r.state < FighterState::JUMPING) r.state = FighterState::JUMPING;
        return 0;
    }
    const int digit = frameDigit(value, o.direction);
    if (o.isAirborne()) {
        if (r.state == FighterState::NONE) r.state = FighterState::JUMPING;
        // Pressing sideways in the air while facing away from the enemy emits AIR_TURN.
        bool horizontal = digit == 4 || digit == 6 || digit == 1 || digit == 3;
        if (horizontal && eo &&
            ((o.posX > eo->posX && o.direction > 0) || (o.posX < eo->posX && o.direction < 0))) {
            r.emit(FighterEventType::AIR_TURN);
        }
        return 0;
    }
    // A jump animation still on the floor counts as idle here, so the next direction applies at
    // once.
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
            // A nonzero jumpDelay blocks new jumps.
            if (r.input.jumpDelay != 0) return 0;
            want = FighterState::JUMPING;
            break;
        default:
            want = FighterState::STANDING;
            break;
    }
    // Asking for the current state does nothing, so holding a direction does not restart its
    // animation.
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

}  // namespace kst
