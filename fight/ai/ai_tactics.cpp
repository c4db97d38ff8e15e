/*
 * Picks, starts and runs the computer's tactics. tryTactics walks a list and sets the first tactic
 * tacticViable accepts; setTactic fills tactic_ with a movement and an attack, each with its own
 * timer. On later polls, runTactic first spends the movement timer in runMovement, then the attack
 * timer in runAttack, and ends the tactic when both are spent. A finished attack may arm a chain
 * through setChain, and robot projectiles, charges and pushes are typed by sendRobotSequence. All
 * of them share tactic_, which endTactic clears apart from the chain fields.
 */
#include "fight/ai/ai_controller.h"

#include <utility>

namespace kst {

namespace {

using T = AiTactic;
using FS = FighterState;
using ET = FighterEventType;

}  // namespace

// Dice are rolled only as far as each condition needs, so the order of the tests decides which
// rolls are drawn. A jumping fighter starts nothing, and repeating the current tactic, or with
// none the last one, is refused whenever chance(2) passes.
bool AiController::tacticViable(AiTactic t) {
    if (t == T::NONE || !look()) return false;
    const FighterRecord& rec = *v_.rec;
    if (rec.state == FS::JUMPING) return false;
    const AiTactic last = tactic_.tacticType != T::NONE ? tactic_.tacticType : tactic_.lastTactic;
    if (t == last && dice_.chance(2)) return false;
    const AiPersonality& p = personality_;
    const AiRobotRoles* roles = game_.robotRoles(rec.id);
    const int cls = v_.cls;
    const int robot = rec.id;
    const bool wall = againstWall();
    AiDice& x = dice_;
    switch (t) {
        case T::SHOOT:
            // Robot 6 shoots only when smart at class 2 or less, or when the easy roll passes.
            return aiRobotHas(AiRobotRole::PROJECTILE, robot, roles) && x.holds(p.attSniper) && cls > 0 &&
                   (robot != 6 || (cls <= 2 && x.smart()) || x.easy());
        case T::CLOSE:
            return cls > 0 && (aiRobotHas(AiRobotRole::CHARGE, robot, roles) || x.chance(4)) &&
                   x.holds(p.attHyper);
        case T::QUICK:
            return (cls == 1 || cls == 2) &&
                   ((x.holds(p.attSniper) && x.chance(3)) || (x.holds(p.attHyper) && x.chance(6)) ||
                    (x.holds(p.attNormal) && x.chance(8)));
        case T::GRAB:
            // GRAB allows thrown_ up to kThrowCount, while COUNTER below needs it under
            // kThrowCount; past that GRAB still passes on chance(2). Robots 7 and 2 may grab
            // without the attHyper roll.
            return (thrown_ <= kThrowCount || x.chance(2)) &&
                   ((x.holds(p.attHyper) && x.chance(3)) || ((robot == 7 || robot == 2) && x.chance(3)));
        case T::TURTLE:
            return thrown_ <= kThrowCount && x.holds(p.attDef) && x.chance(3);
        case T::COUNTER:
            return thrown_ < kThrowCount && x.holds(p.attDef) && x.chance(3);
        case T::ESCAPE:
            return (x.holds(p.attJump) && x.chance(3)) || (x.holds(p.attDef) && x.chance(5));
        case T::FLY:
            // shot_ must exceed kShotCount here, whereas dodgeProjectiles accepts it reaching it;
            // robots 8 and 3 always meet this first part.
            return (x.holds(p.attJump) || (shot_ > kShotCount && x.learns(p.learning)) || robot == 8 ||
                    robot == 3) &&
                   ((wall && x.chance(2)) || x.chance(4));
        case T::PUSH:
            // Robots 2 and 5 may push from class 2 as well.
            return (cls <= 1 || ((robot == 2 || robot == 5) && cls <= 2)) &&
                   aiRobotHas(AiRobotRole::PUSH, robot, roles) && x.smart() &&
                   ((x.holds(p.attHyper) && x.chance(2)) || (x.holds(p.attDef) && x.chance(4)) ||
                    (wall && x.chance(5)));
        case T::TRIP:
            return cls <= 2 && ((x.holds(p.attDef) && x.chance(4)) || (x.holds(p.attSniper) && x.chance(6)));
        case T::SPAM:
            // Needs the fighters close or a dumb roll, then the wall or chance(6), then attNormal.
            return (rec.close || x.dumb()) && (wall || x.chance(6)) && x.holds(p.attNormal);
        case T::NONE:
            break;
    }
    return false;
}

// Each tactic's viability is rolled afresh; NONE comes back when none passes, and tactic_ is then
// left untouched.
AiTactic AiController::tryTactics(std::span<const AiTactic> list) {
    for (AiTactic t : list) {
        if (tacticViable(t)) {
            setTactic(t);
            return t;
        }
    }
    return T::NONE;
}

void AiController::endTactic() {
    // Remembers the ended tactic for tacticViable's repeat test. chainHitOn and chainHitTactic are
    // not cleared, so a chain set after this call survives it.
    if (tactic_.tacticType != T::NONE) tactic_.lastTactic = tactic_.tacticType;
    tactic_.tacticType = T::NONE;
    tactic_.moveType = AiMovement::NONE;
    tactic_.moveTimer = 0;
    tactic_.attackType = AiAttack::NONE;
    tactic_.attackId = 0;
    tactic_.attackTimer = 0;
    tactic_.attackOn.reset();
}

void AiController::setTactic(AiTactic t) {
    // Always ends the current tactic first, so its type becomes lastTactic and every timer
    // restarts from zero.
    if (t == T::NONE || !look()) {
        endTactic();
        return;
    }
    endTactic();
    tactic_.tacticType = t;
    const FighterRecord& rec = *v_.rec;
    const AiRobotRoles* roles = game_.robotRoles(rec.id);
    const int cls = v_.cls;
    const bool wall = againstWall();
    const AiPersonality& p = personality_;

    AiMovement move = AiMovement::NONE;
    bool charge = false;
    switch (t) {
        case T::GRAB:
        case T::TRIP:
        case T::QUICK:
        case T::CLOSE:
            // Already close means no movement. Otherwise CLOSE, or QUICK when chance(3) passes,
            // charges if smart and the robot has a charge; else the fighter jumps if smart and
            // prefJump holds, else walks in.
            if (rec.close) {
                move = AiMovement::NONE;
            } else if ((t == T::CLOSE || (t == T::QUICK && dice_.chance(3))) && dice_.smart() &&
                       aiRobotHas(AiRobotRole::CHARGE, rec.id, roles)) {
                charge = true;
            } else if (dice_.smart() && dice_.holds(p.prefJump)) {
                move = AiMovement::JUMP;
            } else {
                move = AiMovement::CLOSE;
            }
            break;
        case T::FLY:
            move = AiMovement::HIGH_JUMP;
            break;
        case T::SHOOT:
            // SHOOT backs off only at class 0 away from the wall.
            move = cls == 0 && !wall ? AiMovement::AVOID : AiMovement::NONE;
            break;
        case T::ESCAPE:
            move = wall ? AiMovement::JUMP : AiMovement::AVOID;
            break;
        case T::TURTLE:
            // TURTLE at class 0 jumps when against a wall and backs off otherwise; farther away it
            // blocks.
            move = cls == 0 ? (wall ? AiMovement::JUMP : AiMovement::AVOID) : AiMovement::BLOCK;
            break;
        case T::COUNTER:
            move = cls > 0 ? AiMovement::BLOCK : AiMovement::NONE;
            break;
        default:
            break;
    }
    tactic_.moveType = move;
    // A tactic without movement keeps moveTimer 0, so runTactic goes straight to the attack.
    if (move != AiMovement::NONE) tactic_.moveTimer = kMovementTimer;

    AiAttack attack = AiAttack::NONE;
    switch (t) {
        case T::GRAB:
            attack = AiAttack::GRAB;
            break;
        case T::TRIP:
            attack = AiAttack::TRIP;
            // After a jump, the trip waits for the LAND event through attackOn.
            if (move == AiMovement::JUMP) tactic_.attackOn = ET::LAND;
            break;
        case T::QUICK:
            attack = AiAttack::LIGHT;
            break;
        case T::FLY:
            attack = dice_.smart() ? AiAttack::JUMP : AiAttack::NONE;
            break;
        case T::SHOOT:
            attack = AiAttack::RANGED;
            break;
        case T::PUSH:
            attack = aiRobotHas(AiRobotRole::PUSH, rec.id, roles) ? AiAttack::PUSH : AiAttack::HEAVY;
            break;
        case T::SPAM:
            if (lastMoveId_ != 0) {
                attack = AiAttack::ID;
                tactic_.attackId = lastMoveId_;
            } else {
                attack = AiAttack::LIGHT;
            }
            break;
        case T::COUNTER:
            attack = dice_.chance(3) ? AiAttack::TRIP : AiAttack::HEAVY;
            // At a distance, the counter waits for a BLOCK event.
            if (cls > 0) tactic_.attackOn = ET::BLOCK;
            break;
        case T::CLOSE:
            attack = AiAttack::RANDOM;
            break;
        default:
            break;
    }
    // A charge replaces whatever attack the switch chose, e.g. CLOSE's RANDOM.
    if (charge) attack = AiAttack::CHARGE;
    tactic_.attackType = attack;
    if (attack != AiAttack::NONE) {
        const bool jumped = move == AiMovement::JUMP || move == AiMovement::HIGH_JUMP;
        // Attacks after JUMP or HIGH_JUMP use kAttackTimerAfterJump instead of kAttackTimer.
        tactic_.attackTimer = jumped ? kAttackTimerAfterJump : kAttackTimer;
    }
}

// Arms the first viable tactic to follow a hit of this move category; when none is viable, the
// chain fields keep their old values.
void AiController::setChain(int category, std::initializer_list<AiTactic> tactics) {
    for (AiTactic t : tactics) {
        if (tacticViable(t)) {
            tactic_.chainHitOn = category;
            tactic_.chainHitTactic = t;
            return;
        }
    }
}

// Returns true when it acted this poll, which ends pollValues' turn.
bool AiController::runTactic() {
    if (tactic_.moveTimer > 0) return runMovement();
    if (tactic_.attackTimer > 0) return runAttack();
    endTactic();
    return false;
}

bool AiController::runMovement() {
    const FighterRecord& rec = *v_.rec;
    const AiPersonality& p = personality_;
    const int cls = v_.cls;
    switch (tactic_.moveType) {
        case AiMovement::CLOSE:
            // Once close, the walk stops; a tactic with no attack switches to GRAB on a smart
            // roll, and nothing is sent this poll.
            if (rec.close) {
                tactic_.moveTimer = 0;
                if (tactic_.attackType == AiAttack::NONE && dice_.smart()) setTactic(T::GRAB);
                return false;
            }
            sendKey(6);
            --tactic_.moveTimer;
            return true;
        case AiMovement::AVOID:
            // At class 3 there is nothing to back away from, so the movement ends.
            if (cls == 3) {
                tactic_.moveTimer = 0;
                return false;
            }
            // At class 0 or without prefJump it steps back with 4; otherwise it jumps back with 7
            // and then neutral, preceded by 2 on a smart roll.
            if (cls == 0 || !dice_.holds(p.prefJump)) {
                sendKey(4);
            } else {
                if (dice_.smart()) sendKey(2);
                sendKey(7);
                sendKey(5);
            }
            --tactic_.moveTimer;
            return true;
        case AiMovement::JUMP:
        case AiMovement::HIGH_JUMP:
            // From a distance each poll sends a forward jump (9 then 5), adding 2 first for
            // HIGH_JUMP, or at class 3 on a smart roll; the jumping repeats only while prefJump
            // holds.
            if (cls > 0) {
                if ((cls == 3 && dice_.smart()) || tactic_.moveType == AiMovement::HIGH_JUMP) sendKey(2);
                sendKey(9);
                sendKey(5);
                if (dice_.holds(p.prefJump)) {
                    --tactic_.moveTimer;
                } else {
                    tactic_.moveTimer = 0;
                }
            } else {
                // Point-blank there is a single jump; a FLY tactic may add 2 first.
                if (tactic_.tacticType == T::FLY && dice_.holds(p.attJump) && dice_.sharp()) sendKey(2);
                sendKey(9);
                sendKey(5);
                tactic_.moveTimer = 0;
            }
            return true;
        case AiMovement::BLOCK:
            // Blocks low with 1 against a wall or while crouching, otherwise back with 4.
            sendKey(againstWall() || rec.isCrouching() ? 1 : 4);
            --tactic_.moveTimer;
            return true;
        case AiMovement::NONE:
            break;
    }
    tactic_.moveTimer = 0;
    return false;
}

bool AiController::runAttack() {
    // The timer runs down even while waiting on attackOn, so runTactic ends the tactic once it
    // reaches 0 without the event.
    --tactic_.attackTimer;
    if (tactic_.attackOn) return false;
    // Near means class 1 or less, or class 2 when the easy roll passes.
    auto near = [this] { return v_.cls <= 1 || (v_.cls == 2 && dice_.easy()); };
    auto categoryOf = [this](int id) { return v_.rec->moves[static_cast<size_t>(id)].category; };
    switch (tactic_.attackType) {
        case AiAttack::ID:
            // Repeats the remembered move id when near and available; otherwise it waits for a
            // later poll.
            if (near() && moveAvailable(tactic_.attackId)) {
                selectMove(tactic_.attackId);
                endTactic();
                return true;
            }
            return false;
        case AiAttack::TRIP: {
            // The low kick waits for an idle fighter; after it, the tactic ends and the first
            // viable of QUICK, GRAB, ESCAPE and SHOOT is set.
            if (!idle()) return false;
            sendKey(1, action::KICK);
            endTactic();
            constexpr AiTactic kNext[] = {T::QUICK, T::GRAB, T::ESCAPE, T::SHOOT};
            // A landed low move then ends the chain with no tactic at all.
            if (tryTactics(kNext) != T::NONE) {
                tactic_.chainHitOn = 4;
                tactic_.chainHitTactic = T::NONE;
            }
            return true;
        }
        case AiAttack::GRAB:
            if (v_.rec->close && chooseCategoryMove(kCategoryThrow, true) >= 0) {
                endTactic();
                if (dice_.sharp()) setChain(kCategoryThrow, {T::PUSH, T::FLY, T::COUNTER, T::SHOOT});
                return true;
            }
            return false;
        case AiAttack::LIGHT:
        case AiAttack::HEAVY: {
            if (!near()) return false;
            const bool light = tactic_.attackType == AiAttack::LIGHT;
            // LIGHT picks category 9 or 5 and HEAVY category 5 or 6, each on chance(2); HEAVY
            // passes true to chooseCategoryMove.
            const int c = light ? (dice_.chance(2) ? 9 : 5) : (dice_.chance(2) ? 5 : 6);
            const int id = chooseCategoryMove(c, !light);
            // The tactic ends even when no move is found, and the poll is then left to the later
            // steps.
            endTactic();
            if (id < 0) return false;
            if (dice_.sharp()) {
                if (light) {
                    setChain(c, {T::PUSH, T::TRIP, T::FLY});
                } else {
                    setChain(c, {T::TRIP, T::COUNTER, T::QUICK});
                }
            }
            return true;
        }
        case AiAttack::JUMP:
        case AiAttack::RANDOM: {
            // JUMP waits while its timer lasts and the enemy is not near; once the timer is spent,
            // it attacks from any distance.
            if (tactic_.attackType == AiAttack::JUMP && tactic_.attackTimer > 0 && !near()) return false;
            const int id = chooseAnyMove(false);
            endTactic();
            if (id < 0) return false;
            // The chain keys on the category of the move that was actually chosen.
            if (dice_.smart()) setChain(categoryOf(id), {T::TRIP, T::GRAB, T::PUSH});
            return true;
        }
        case AiAttack::RANGED: {
            if (!sendRobotSequence(AiRobotRole::PROJECTILE)) return false;
            endTactic();
            if (dice_.sharp()) {
                if (personality_.attSniper != 0) {
                    // Category 8 is the chain after a shot; SHOOT is offered again only when
                    // attSniper is not zero.
                    setChain(8, {T::SHOOT, T::FLY, T::COUNTER});
                } else {
                    setChain(8, {T::FLY, T::COUNTER});
                }
            }
            return true;
        }
        case AiAttack::CHARGE: {
            // A sequence that was not sent leaves the tactic running until its timer ends; a sent
            // one ends the tactic and tries its thenTry list, which is empty for mod robots.
            auto thenTry = sendRobotSequence(AiRobotRole::CHARGE);
            if (!thenTry) return false;
            endTactic();
            tryTactics(*thenTry);
            return true;
        }
        case AiAttack::PUSH: {
            auto thenTry = sendRobotSequence(AiRobotRole::PUSH);
            if (!thenTry) return false;
            endTactic();
            tryTactics(*thenTry);
            return true;
        }
        case AiAttack::NONE:
            break;
    }
    return false;
}

std::optional<std::vector<AiTactic>> AiController::sendRobotSequence(AiRobotRole role) {
    const FighterRecord& rec = *v_.rec;
    const bool walksOrCrouches = rec.isWalking() || rec.isCrouching();
    // Only a standing, walking or crouching fighter can type a sequence.
    if (rec.state != FS::STANDING && !walksOrCrouches) return std::nullopt;
    std::vector<AiKey> keys;
    std::vector<AiTactic> thenTry;
    // The built-in table wins whenever it has an entry; if that sequence declines the situation,
    // the mod's lists are not consulted.
    if (aiHasBuiltInSequence(role, rec.id)) {
        AiSequenceSituation s;
        s.distanceClass = v_.cls;
        s.enemyStunnedOrFrozen = v_.enemyRec->state == FS::STUNNED || v_.enemyRec->inStasis();
        auto q = aiBuiltInSequence(role, rec.id, s, dice_, personality_);
        if (!q) return std::nullopt;
        keys = std::move(q->keys);
        thenTry = std::move(q->thenTry);
    } else {
        const AiRobotRoles* roles = game_.robotRoles(rec.id);
        if (!roles) return std::nullopt;
        const std::vector<int>& list = role == AiRobotRole::PROJECTILE ? roles->projectile
                                       : role == AiRobotRole::CHARGE   ? roles->charge
                                                                       : roles->push;
        std::vector<std::vector<AiKey>> usable;
        for (int id : list) {
            // Move ids outside the stats table, moves not present and strings that do not parse
            // are skipped; one of the rest is picked by dice_.r.
            if (!AiMoveStatsTable::inRange(id)) continue;
            const MoveInfo& info = rec.moves[static_cast<size_t>(id)];
            if (!info.present) continue;
            if (auto seq = aiSequenceOfMoveString(info.moveString)) usable.push_back(std::move(*seq));
        }
        if (usable.empty()) return std::nullopt;
        const int pick = usable.size() > 1 ? dice_.r(static_cast<int>(usable.size())) : 0;
        keys = std::move(usable[static_cast<size_t>(pick)]);
    }
    // A walking or crouching fighter is given a neutral key before the sequence.
    if (walksOrCrouches) sendKey(5);
    for (const AiKey& k : keys) sendKey(k.digit, k.buttons);
    // An engaged result means the keys went out, even when thenTry is empty.
    return thenTry;
}

}  // namespace kst
