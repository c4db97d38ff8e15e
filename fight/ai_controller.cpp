/*
 * Drives a computer-controlled fighter. Each poll reads the fight through look() and then does one
 * of several things: blocks, dodges a projectile, keeps typing a selected move, runs the current
 * tactic, or picks a new tactic. Keys go out through the ControllerEvents that pollValues holds
 * only for the length of that call. A tactic is a movement phase counted down by moveTimer and
 * then an attack phase counted down by attackTimer; setTactic fills both, runMovement and
 * runAttack spend them, and endTactic clears them but keeps the chain fields. harHook takes
 * fighter events outside the poll, updates per-move statistics and the personality, and may
 * replace or chain tactics. Every random choice draws from dice_, so the order of the checks
 * decides which rolls are used.
 */
#include "fight/ai_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/numbers.h"
#include "fight/object_world.h"
#include "fight/projectile.h"

namespace kst {

namespace {

using T = AiTactic;
using FS = FighterState;
using ET = FighterEventType;

// The order is the priority, because tryTactics takes the first viable entry, so SHOOT is tried
// before CLOSE. ESCAPE, TURTLE, SPAM and COUNTER are never started from this list.
constexpr AiTactic kIdleTactics[] = {T::SHOOT, T::CLOSE, T::FLY, T::PUSH, T::TRIP, T::GRAB, T::QUICK};

// Strings of a button and at most one plain digit are ordinary attacks.
bool isSpecialString(std::string_view s) {
    // Only an exact match with one of these twelve strings counts as ordinary. Any other string is
    // special, and moveScore and chooseAnyMove then treat it with their own rolls.
    constexpr std::string_view kPlain[] = {"K", "K1", "K2", "K3", "K4", "K6",
                                           "P", "P1", "P2", "P3", "P4", "P6"};
    return std::find(std::begin(kPlain), std::end(kPlain), s) == std::end(kPlain);
}

// Linear scan of a short literal list. It returns false when the list is empty.
bool oneOf(AiTactic t, std::initializer_list<AiTactic> list) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

// Checks the userdata kind before the static_cast. It gives null when the object has no userdata
// or its userdata is of another kind.
const ProjectileRecord* projectileRecord(const SceneObject& o) {
    return o.userdata && o.userdata->kind() == UserdataKind::PROJECTILE
               ? static_cast<const ProjectileRecord*>(o.userdata.get())
               : nullptr;
}

// The left edge of the shown sprite as the renderer places it.
int drawnLeft(const SceneObject& o, const AnimationSprite& sp) {
    const auto& ss = o.spriteState;
    // Flipping is the sprite's own flip bit, inverted once more when the object faces left. So a
    // flipped sprite on a left-facing object is drawn unflipped.
    int flip = ss.flipmode;
    if (o.direction < 0) flip ^= 1;
    // The width is scaled by xPercent and truncated before it is used.
    const int w = static_cast<int>(num::trunc(sp.surface->w * o.xPercent));
    const double offset = (sp.posX + ss.oCorrectionX) * o.xPercent;
    // Example: posX 100, sprite posX 10, no correction, xPercent 1 and width 40 give 110 when
    // unflipped and 100 - 10 - 40 = 50 when flipped.
    return static_cast<int>(num::trunc((flip & 1) ? o.posX - offset - w : o.posX + offset));
}

}  // namespace

// The table is indexed by the enum's numeric value, so its order must follow AiTactic's twelve
// values exactly, with none first.
const char* aiTacticName(AiTactic t) {
    constexpr const char* kNames[] = {"none", "escape", "turtle", "grab", "spam", "shoot",
                                      "trip", "quick",  "close",  "fly",  "push", "counter"};
    return kNames[static_cast<int>(t)];
}

// Indexed by AiMovement's value, with six entries in enum order.
const char* aiMovementName(AiMovement m) {
    constexpr const char* kNames[] = {"none", "close", "avoid", "jump", "high_jump", "block"};
    return kNames[static_cast<int>(m)];
}

// Indexed by AiAttack's value, with eleven entries in enum order.
const char* aiAttackName(AiAttack a) {
    constexpr const char* kNames[] = {"none", "id",     "trip",   "grab", "light", "heavy",
                                      "jump", "ranged", "charge", "push", "random"};
    return kNames[static_cast<int>(a)];
}

// The difficulty is clamped to 0..6 and then raised by one, so the dice always get 1..7. For
// example, 9 becomes 7 and -3 becomes 1. The pilot id keeps only its low byte, so 300 becomes 44.
AiController::AiController(AiGameView& game, int difficultySetting, const AiPilot& pilot, int pilotId,
                           Random rng)
    : Controller(ControllerType::AI),
      game_(game),
      rng_(rng),
      dice_(rng_, std::clamp(difficultySetting, 0, 6) + 1),
      pilot_(pilot),
      pilotId_(pilotId & 255) {
    personality_ = resolvePersonality(pilot_, pilotId_);
    // An untouched copy is kept because learnFromLanding passes it to forgottenPersonality when
    // the learned changes are forgotten.
    basePersonality_ = personality_;
}

std::string AiController::debugLine() const {
    // Space-separated tactic, movement and attack names, followed by lastMoveId_.
    return std::string(aiTacticName(tactic_.tacticType)) + " " + aiMovementName(tactic_.moveType) + " " +
           aiAttackName(tactic_.attackType) + " " + std::to_string(lastMoveId_);
}

// ---------------------------------------------------------------------------
// Looking at the fight

bool AiController::look() {
    // Cleared first, so a failed look never leaves stale pointers from an earlier call for later
    // code to use.
    v_ = View{};
    ObjectWorld* world = game_.objects();
    if (!world) return false;
    SceneObject* self = world->findObject(harObjId);
    // fighterOf is checked instead of self, so a missing object or one without a fighter record
    // both end the look.
    FighterRecord* rec = fighterOf(self);
    if (!rec) return false;
    SceneObject* enemy = self->enemy();
    FighterRecord* enemyRec = fighterOf(enemy);
    if (!enemyRec) return false;
    v_.self = self;
    v_.rec = rec;
    v_.enemy = enemy;
    v_.enemyRec = enemyRec;
    // Signed distance: positive when the enemy's posX is larger than this fighter's.
    // aiDistanceClass reduces it to the small class number that tactics compare against 0..3.
    v_.dx = enemy->posX - self->posX;
    v_.cls = aiDistanceClass(v_.dx);
    return true;
}

bool AiController::idle() const {
    // Only these five ground states count as idle. Jumping, attacking, being hit and the rest do
    // not, so tactics and idle movement wait them out.
    switch (v_.rec->state) {
        case FS::STANDING:
        case FS::WALKTO:
        case FS::WALKFROM:
        case FS::CROUCHING:
        case FS::CROUCHBLOCK:
            return true;
        default:
            return false;
    }
}

bool AiController::free() const {
    // With a tactic running, a charge, push or trip attack keeps the fighter busy. pollValues then
    // skips its jump-over and throw-retaliation interrupts.
    const AiAttack a = tactic_.attackType;
    return tactic_.tacticType == T::NONE ||
           (a != AiAttack::CHARGE && a != AiAttack::PUSH && a != AiAttack::TRIP);
}

bool AiController::freeNow() {
    // Reactions to events only start a new tactic when none is running and the smart roll passes.
    return tactic_.tacticType == T::NONE && dice_.smart();
}

void AiController::send(ActionBits value) {
    // events_ is set only inside pollValues. Calls made at any other time send nothing.
    if (events_) cmd(value, *events_);
}

void AiController::sendKey(int digit, ActionBits buttons) {
    // The facing direction goes to aiKeyValue along with the digit, so the same digit can map to
    // different key bits depending on which way the fighter faces.
    send(aiKeyValue(AiKey{digit, buttons}, v_.self->direction));
}

// ---------------------------------------------------------------------------
// Moves

bool AiController::moveAvailable(int id) const {
    // The range check comes first because the moves array is indexed directly below.
    if (!AiMoveStatsTable::inRange(id)) return false;
    const MoveInfo& info = v_.rec->moves[static_cast<size_t>(id)];
    const FighterMove* m = v_.rec->move(id);
    if (!info.present || !m) return false;
    // Only what the typing covers: a string with other characters would be
    // sent as something else, so such a move is never chosen.
    if (!aiTypeable(info.moveString)) return false;
    const int c = info.category;
    const FS state = v_.rec->state;
    const bool jumping = state == FS::JUMPING;
    // Category 11 is never chosen. Category 12 is allowed only in VICTORY and 13 only in SCRAP,
    // which is how finisherPoll's choices get through.
    if (c == 11) return false;
    if (c == 12 && state != FS::VICTORY) return false;
    if (c == 13 && state != FS::SCRAP) return false;
    // In the air only jumping moves; on the ground those never, and throws and
    // low, middle and high moves only while walking into the enemy.
    if (jumping != (c == 7)) return false;
    if ((c == 2 || c == 4 || c == 5 || c == 6) && !v_.rec->close) return false;
    // Moves with no damage are offered only in categories 8, 12 and 13.
    return m->damage > 0 || c == 8 || c == 12 || c == 13;
}

bool AiController::special(int id) const {
    return isSpecialString(v_.rec->moves[static_cast<size_t>(id)].moveString);
}

// Scores one move slot; a higher score wins. byDamage ranks by raw damage, and otherwise the
// learned value plus a roll is used. anyMove adds the repeat and personality penalties that
// chooseAnyMove needs.
int AiController::moveScore(int id, bool byDamage, bool anyMove) {
    const FighterMove& m = *v_.rec->move(id);
    const AiMoveStats& st = stats_.get(id);
    const AiPersonality& p = personality_;
    // Example: damage 7 with byDamage gives a base of 70. Otherwise the base is the stats value,
    // which landed hits raise up to 10, plus dice_.r(10).
    int score = byDamage ? 10 * m.damage : st.value + dice_.r(10);
    // Only the broad search punishes repeating the last landed or blocked move.
    if (anyMove && id == lastMoveId_) score -= dice_.r(10);
    if (st.maxHitDist >= 0 && dice_.learns(p.learning)) {
        // maxHitDist >= 0 means at least one hit has landed. Example: with min 20 and max 60, a
        // lastDist of 40 gains 2, 75 loses 3, and 65 changes nothing.
        if (st.lastDist > st.minHitDist + 5 && st.lastDist < st.maxHitDist + 5) {
            score += 2;
        } else if (st.lastDist > st.maxHitDist + 10) {
            score -= 3;
        }
    }
    if (dice_.smart()) score += anyMove ? m.damage / 4 : m.damage / 3;
    if (anyMove) {
        const int c = m.category;
        // A special string can be disliked on its own. Otherwise each of categories 9, 4, 5, 6, 2,
        // 7 and 8 has its own pair of personality rolls, and both must fail before the move is
        // disliked.
        bool dislikes = special(id) && !dice_.holds(p.apSpecial);
        if (!dislikes) {
            switch (c) {
                case 9:
                    dislikes = !dice_.holds(p.attNormal) && dice_.smart();
                    break;
                case 4:
                    dislikes = !dice_.holds(p.attNormal) && !dice_.holds(p.apLow);
                    break;
                case 5:
                    dislikes = !dice_.holds(p.attNormal) && !dice_.holds(p.apMiddle);
                    break;
                case 6:
                    dislikes = !dice_.holds(p.attNormal) && !dice_.holds(p.apHigh);
                    break;
                case 2:
                    dislikes = !dice_.holds(p.attHyper) && !dice_.holds(p.apThrow);
                    break;
                case 7:
                    dislikes = !dice_.holds(p.attJump) && !dice_.holds(p.apJump);
                    break;
                case 8:
                    dislikes = !dice_.holds(p.attSniper) && !dice_.holds(p.apSpecial);
                    break;
                default:
                    break;
            }
        }
        if (dislikes) score -= dice_.r(10);
    }
    // Example: 5 attempts and 2 consecutive picks take off 2 and 4, so 6 in all.
    score -= st.attempts / 2;
    score -= 2 * st.consecutive;
    return score;
}

int AiController::chooseCategoryMove(int category, bool byDamage) {
    if (!look()) return -1;
    // bestScore starts at 0, but best < 0 makes the first candidate win outright. Later candidates
    // need a strictly higher score, so a tie keeps the lower slot id.
    int best = -1, bestScore = 0;
    for (int id = 0; id < kMoveSlots; ++id) {
        if (v_.rec->moves[static_cast<size_t>(id)].category != category || !moveAvailable(id)) continue;
        const int score = moveScore(id, byDamage, false);
        if (best < 0 || score > bestScore) {
            best = id;
            bestScore = score;
        }
    }
    // Runs after every scan, whether or not a move was found.
    stats_.halveConsecutive();
    if (best >= 0) selectMove(best);
    return best;
}

int AiController::chooseAnyMove(bool byDamage) {
    if (!look()) return -1;
    int best = -1, bestScore = 0;
    // The nearness roll is drawn at most once per scan, and only when a move of category 9, 4, 5
    // or 6 comes up. All such moves in that scan then share the answer.
    std::optional<bool> near;
    for (int id = 0; id < kMoveSlots; ++id) {
        if (!moveAvailable(id)) continue;
        const int c = v_.rec->moves[static_cast<size_t>(id)].category;
        if (c == 9 || c == 4 || c == 5 || c == 6) {
            if (!near) near = v_.cls <= 1 || (v_.cls == 2 && dice_.easy());
            if (!*near) continue;
        }
        // A dumb roll is drawn for each special move and can skip it before it is scored.
        if (special(id) && dice_.dumb()) continue;
        const int score = moveScore(id, byDamage, true);
        if (best < 0 || score > bestScore) {
            best = id;
            bestScore = score;
        }
    }
    stats_.halveConsecutive();
    if (best >= 0) selectMove(best);
    return best;
}

void AiController::selectMove(int id) {
    AiMoveStats* st = stats_.find(id);
    // Without a stats entry nothing is selected, and selectedMove_ keeps its old value.
    if (!st) return;
    ++st->attempts;
    ++st->consecutive;
    // The distance at selection time is stored so that learnFromLanding can widen the hit range if
    // this move lands.
    st->lastDist = static_cast<int>(num::trunc(std::abs(v_.dx)));
    selectedMove_ = id;
    selectedString_ = v_.rec->moves[static_cast<size_t>(id)].moveString;
    // Typing starts at the last character. typeStep walks toward index 0, and blocked_ is cleared
    // so a block of this new move can be penalized again.
    moveStrPos_ = static_cast<int>(selectedString_.size()) - 1;
    blocked_ = 0;
}

// One value of the selected move per poll, from the oldest direction to the
// newest, which goes out together with the buttons before it.
void AiController::typeStep() {
    // A position outside the string ends the selection without sending anything.
    if (selectedMove_ < 0 || moveStrPos_ < 0 || moveStrPos_ >= static_cast<int>(selectedString_.size())) {
        selectedMove_ = -1;
        return;
    }
    // While the lag timer runs, the position stays and its character is sent again. When the timer
    // is out, the position steps one toward the start and the timer is rearmed with kInputLag.
    if (inputLagTimer_ > 0) {
        --inputLagTimer_;
    } else {
        moveStrPos_ = std::max(0, moveStrPos_ - 1);
        inputLagTimer_ = kInputLag;
    }
    auto buttonOf = [](char c) -> ActionBits {
        return c == 'K' ? action::KICK : c == 'P' ? action::PUNCH : 0;
    };
    const char c = selectedString_[static_cast<size_t>(moveStrPos_)];
    AiKey key;
    if (c >= '1' && c <= '9') {
        key.digit = c - '0';
    } else {
        key.buttons = buttonOf(c);
    }
    // Up to two button characters just before the current one are folded into the same key.
    // Example: at position 2 of "PK6", the '6' picks up 'K' and 'P', one key of 6 with kick and
    // punch goes out, and the move ends at position 0.
    for (int joined = 0; joined < 2 && moveStrPos_ > 0; ++joined) {
        const ActionBits b = buttonOf(selectedString_[static_cast<size_t>(moveStrPos_ - 1)]);
        if (!b) break;
        key.buttons |= b;
        --moveStrPos_;
    }
    sendKey(key.digit, key.buttons);
    if (moveStrPos_ == 0) selectedMove_ = -1;
}

// ---------------------------------------------------------------------------
// Tactics

bool AiController::tacticViable(AiTactic t) {
    // Every tactic is refused while jumping.
    if (t == T::NONE || !look()) return false;
    const FighterRecord& rec = *v_.rec;
    if (rec.state == FS::JUMPING) return false;
    const AiTactic last = tactic_.tacticType != T::NONE ? tactic_.tacticType : tactic_.lastTactic;
    // The current tactic, or the last one if none is running, is refused again when chance(2)
    // passes.
    if (t == last && dice_.chance(2)) return false;
    const AiPersonality& p = personality_;
    const AiRobotRoles* roles = game_.robotRoles(rec.id);
    const int cls = v_.cls;
    const int robot = rec.id;
    const bool wall = againstWall();
    AiDice& x = dice_;
    // The && and || chains short-circuit. Each case therefore draws later rolls only when the
    // earlier tests pass, and this changes which rolls the rest of the poll gets.
    switch (t) {
        case T::SHOOT:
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
            // GRAB and TURTLE still allow thrown_ equal to kThrowCount, while COUNTER needs
            // strictly fewer throws. GRAB can also bypass the limit with chance(2).
            return (thrown_ <= kThrowCount || x.chance(2)) &&
                   ((x.holds(p.attHyper) && x.chance(3)) || ((robot == 7 || robot == 2) && x.chance(3)));
        case T::TURTLE:
            return thrown_ <= kThrowCount && x.holds(p.attDef) && x.chance(3);
        case T::COUNTER:
            return thrown_ < kThrowCount && x.holds(p.attDef) && x.chance(3);
        case T::ESCAPE:
            return (x.holds(p.attJump) && x.chance(3)) || (x.holds(p.attDef) && x.chance(5));
        case T::FLY:
            // FLY needs a jumping personality, learned caution after more than kShotCount shots,
            // or one of the listed robot ids. It then passes more often against a wall, because
            // chance(2) is tried before chance(4).
            return (x.holds(p.attJump) || (shot_ > kShotCount && x.learns(p.learning)) || robot == 8 ||
                    robot == 3) &&
                   ((wall && x.chance(2)) || x.chance(4));
        case T::PUSH:
            return (cls <= 1 || ((robot == 2 || robot == 5) && cls <= 2)) &&
                   aiRobotHas(AiRobotRole::PUSH, robot, roles) && x.smart() &&
                   ((x.holds(p.attHyper) && x.chance(2)) || (x.holds(p.attDef) && x.chance(4)) ||
                    (wall && x.chance(5)));
        case T::TRIP:
            return cls <= 2 && ((x.holds(p.attDef) && x.chance(4)) || (x.holds(p.attSniper) && x.chance(6)));
        case T::SPAM:
            return (rec.close || x.dumb()) && (wall || x.chance(6)) && x.holds(p.attNormal);
        case T::NONE:
            break;
    }
    return false;
}

// Stops at the first viable tactic in list order and starts it. It returns NONE and leaves any
// running tactic alone when none passes.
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
    // chainHitOn and chainHitTactic are left alone here. A chain set after the attack still waits
    // for harHook's landed-hit event.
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
    if (t == T::NONE || !look()) {
        endTactic();
        return;
    }
    // The fields are cleared before the new values are written, so nothing from the previous
    // tactic carries over. This also records the previous tactic as lastTactic.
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
            // When already close, no movement is needed. Otherwise a charge is preferred for CLOSE
            // (or QUICK on chance(3)) if the robot has a charge role, then a jump, and finally
            // walking in.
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
            // SHOOT backs off only at distance class 0 with room behind. Otherwise it fires from
            // where it stands.
            move = cls == 0 && !wall ? AiMovement::AVOID : AiMovement::NONE;
            break;
        case T::ESCAPE:
            move = wall ? AiMovement::JUMP : AiMovement::AVOID;
            break;
        case T::TURTLE:
            move = cls == 0 ? (wall ? AiMovement::JUMP : AiMovement::AVOID) : AiMovement::BLOCK;
            break;
        case T::COUNTER:
            move = cls > 0 ? AiMovement::BLOCK : AiMovement::NONE;
            break;
        default:
            break;
    }
    tactic_.moveType = move;
    // A tactic without movement keeps moveTimer at 0 from endTactic, so runTactic goes straight to
    // the attack.
    if (move != AiMovement::NONE) tactic_.moveTimer = kMovementTimer;

    AiAttack attack = AiAttack::NONE;
    switch (t) {
        case T::GRAB:
            attack = AiAttack::GRAB;
            break;
        case T::TRIP:
            attack = AiAttack::TRIP;
            // A trip after a jump waits for the LAND event, which harHook uses to release it.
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
            // At a distance, the counter waits for a BLOCK event before attacking.
            if (cls > 0) tactic_.attackOn = ET::BLOCK;
            break;
        case T::CLOSE:
            attack = AiAttack::RANDOM;
            break;
        default:
            break;
    }
    // The charge flag set during movement overrides whatever attack the tactic would otherwise
    // use.
    if (charge) attack = AiAttack::CHARGE;
    tactic_.attackType = attack;
    if (attack != AiAttack::NONE) {
        const bool jumped = move == AiMovement::JUMP || move == AiMovement::HIGH_JUMP;
        // Attacks that follow a jump get kAttackTimerAfterJump instead of kAttackTimer.
        tactic_.attackTimer = jumped ? kAttackTimerAfterJump : kAttackTimer;
    }
}

// Only stores a follow-up. Nothing starts until harHook sees a landed hit whose category equals
// chainHitOn. If no tactic is viable, the previous chain stays.
void AiController::setChain(int category, std::initializer_list<AiTactic> tactics) {
    for (AiTactic t : tactics) {
        if (tacticViable(t)) {
            tactic_.chainHitOn = category;
            tactic_.chainHitTactic = t;
            return;
        }
    }
}

bool AiController::runTactic() {
    // Movement runs to completion before the attack starts. When both timers are spent, the tactic
    // ends and the poll falls through to other choices.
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
            // Once close, walking stops. A tactic with no attack may be replaced by GRAB, and
            // setTactic then restarts all timers.
            if (rec.close) {
                tactic_.moveTimer = 0;
                if (tactic_.attackType == AiAttack::NONE && dice_.smart()) setTactic(T::GRAB);
                return false;
            }
            sendKey(6);
            --tactic_.moveTimer;
            return true;
        case AiMovement::AVOID:
            if (cls == 3) {
                tactic_.moveTimer = 0;
                return false;
            }
            // Jumping away is used only when not at class 0 and the fighter likes jumping. It
            // sends an optional 2, then 7 and 5 in the same poll.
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
            // A distant jump may keep counting down and jump again on later polls. A jump at class
            // 0 happens once, and moveTimer goes to 0.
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
                if (tactic_.tacticType == T::FLY && dice_.holds(p.attJump) && dice_.sharp()) sendKey(2);
                sendKey(9);
                sendKey(5);
                tactic_.moveTimer = 0;
            }
            return true;
        case AiMovement::BLOCK:
            // Holds 1 against a wall or while crouching, and 4 otherwise.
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
    // The timer is spent even while waiting on attackOn, so a trigger that never comes still runs
    // out and runTactic then ends the tactic.
    --tactic_.attackTimer;
    if (tactic_.attackOn) return false;
    // Same rule as chooseAnyMove: class 0 or 1, or class 2 when easy() passes. Each call draws a
    // new roll.
    auto near = [this] { return v_.cls <= 1 || (v_.cls == 2 && dice_.easy()); };
    auto categoryOf = [this](int id) { return v_.rec->moves[static_cast<size_t>(id)].category; };
    switch (tactic_.attackType) {
        case AiAttack::ID:
            // Replays the stored slot through the typing path and ends the tactic at once. Typing
            // then carries on over the next polls.
            if (near() && moveAvailable(tactic_.attackId)) {
                selectMove(tactic_.attackId);
                endTactic();
                return true;
            }
            return false;
        case AiAttack::TRIP: {
            if (!idle()) return false;
            // Sent directly, not through a move slot.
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
            // Light attacks pick category 9 or 5, and heavy ones pick 5 or 6, ranked by damage.
            // The tactic ends even when no move in that category is available.
            const int c = light ? (dice_.chance(2) ? 9 : 5) : (dice_.chance(2) ? 5 : 6);
            const int id = chooseCategoryMove(c, !light);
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
            // A jump attack waits for nearness only while time remains. On the poll where
            // attackTimer reaches 0 it fires at any distance.
            if (tactic_.attackType == AiAttack::JUMP && tactic_.attackTimer > 0 && !near()) return false;
            const int id = chooseAnyMove(false);
            endTactic();
            if (id < 0) return false;
            if (dice_.smart()) setChain(categoryOf(id), {T::TRIP, T::GRAB, T::PUSH});
            return true;
        }
        case AiAttack::RANGED: {
            // A failed sequence leaves the tactic running, so it is retried on the next poll until
            // attackTimer runs out.
            if (!sendRobotSequence(AiRobotRole::PROJECTILE)) return false;
            endTactic();
            if (dice_.sharp()) {
                if (personality_.attSniper != 0) {
                    setChain(8, {T::SHOOT, T::FLY, T::COUNTER});
                } else {
                    setChain(8, {T::FLY, T::COUNTER});
                }
            }
            return true;
        }
        case AiAttack::CHARGE: {
            // The follow-up list returned with the sequence is tried right after the tactic ends.
            // From the role-table path it is empty.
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
    // Sequences are only sent from standing, walking or crouching.
    if (rec.state != FS::STANDING && !walksOrCrouches) return std::nullopt;
    std::vector<AiKey> keys;
    std::vector<AiTactic> thenTry;
    // Robots with a built-in sequence ignore the role table. The built-in generator can still
    // refuse a sequence for this distance and enemy state.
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
            if (!AiMoveStatsTable::inRange(id)) continue;
            const MoveInfo& info = rec.moves[static_cast<size_t>(id)];
            if (!info.present) continue;
            if (auto seq = aiSequenceOfMoveString(info.moveString)) usable.push_back(std::move(*seq));
        }
        if (usable.empty()) return std::nullopt;
        // Only role moves whose strings convert to key sequences are candidates. A single
        // candidate is used without drawing a roll.
        const int pick = usable.size() > 1 ? dice_.r(static_cast<int>(usable.size())) : 0;
        keys = std::move(usable[static_cast<size_t>(pick)]);
    }
    // A neutral 5 goes out first when walking or crouching, before the sequence keys.
    if (walksOrCrouches) sendKey(5);
    for (const AiKey& k : keys) sendKey(k.digit, k.buttons);
    return thenTry;
}

// ---------------------------------------------------------------------------
// Moving while idle

void AiController::moveIdle() {
    const AiPersonality& p = personality_;
    // a is the chance passed to the jump check at the end. Example: prefJump and skilled both
    // passing give 80 when no step is taken this poll.
    int a = 100;
    if (dice_.holds(p.prefJump)) a -= 10;
    if (dice_.skilled()) a -= 10;
    // A step is taken only once actTimer_ has run out, and each step rearms it through
    // resetActTimer.
    if (actTimer_ <= 0 && (dice_.chance(kMovementChance) || dice_.skilled())) {
        enum class Dir { STAY, FORWARD, BACK } dir = Dir::STAY;
        const bool wall = againstWall();
        const int robot = v_.rec->id;
        // Away from a wall at class 0, it only backs off or stays. Forward is never chosen there.
        if (!wall && v_.cls == 0) {
            dir = dice_.holds(p.prefBack) ? Dir::BACK : Dir::STAY;
        } else if (dice_.holds(p.prefFwd)) {
            dir = Dir::FORWARD;
        } else if (!wall && dice_.holds(p.prefBack)) {
            dir = Dir::BACK;
        } else if ((robot == 7 || robot == 2 || robot == 10) && dice_.smart()) {
            dir = Dir::FORWARD;
        }
        switch (dir) {
            case Dir::FORWARD:
            case Dir::BACK:
                sendKey(dir == Dir::FORWARD ? 6 : 4);
                // After a step, the jump chance drops to 3 or 5.
                a = dice_.skilled() ? 3 : 5;
                break;
            case Dir::STAY:
                // Key 1 with a of 0 rules out a jump this poll. Key 5 lowers the jump chance to
                // kIdleChance, or 5 less when skilled.
                if (dice_.smart() || dice_.holds(p.attDef)) {
                    sendKey(1);
                    a = 0;
                } else {
                    sendKey(5);
                    a = dice_.skilled() ? kIdleChance - 5 : kIdleChance;
                }
                break;
        }
        resetActTimer();
    }
    // The jump sends raw action bits, not facing-relative digits.
    if (a > 0 && dice_.chance(a) && dice_.holds(p.prefJump)) {
        if (dice_.smart() && dice_.holds(p.attJump)) send(action::DOWN);
        // The jump follows the fighter's current motion on the screen.
        const double vx = v_.self->velX;
        // The direction comes from the sign of velX as screen left or right, and NEUTRAL follows
        // to release it.
        send(vx < 0 ? (action::UP | action::LEFT) : vx > 0 ? (action::UP | action::RIGHT) : action::UP);
        send(action::NEUTRAL);
    }
}

// ---------------------------------------------------------------------------
// The poll

bool AiController::dodgeProjectiles() {
    ObjectWorld* world = game_.objects();
    if (!world) return false;
    for (SceneObject* o : world->objects()) {
        const ProjectileRecord* pr = projectileRecord(*o);
        // Projectiles whose playerId matches this fighter's player are skipped.
        if (!pr || pr->playerId == v_.rec->player) continue;
        const AnimationSprite* sp = o->shownSprite();
        if (!sp || !sp->surface) continue;
        // Distance is measured from the projectile's drawn left edge to this fighter's posX, with
        // a window of 120 either side.
        if (std::abs(drawnLeft(*o, *sp) - v_.self->posX) > 120) continue;
        // A projectile that fails the roll does not end the scan. The next nearby projectile gets
        // its own roll.
        if (dice_.smart() || (shot_ >= kShotCount && dice_.learns(personality_.learning))) {
            sendKey(1);
            return true;
        }
    }
    return false;
}

void AiController::finisherPoll() {
    const FighterRecord& rec = *v_.rec;
    // Finishers are only tried by the winner in state 2, while it is in VICTORY or SCRAP. Anything
    // else cancels a pending selection.
    const bool won = game_.fightState() == 2 && game_.fightWinner() == rec.player &&
                     (rec.state == FS::VICTORY || rec.state == FS::SCRAP);
    if (!won) {
        selectedMove_ = -1;
        finisherState_ = FS::NONE;
        return;
    }
    // One skilled roll is drawn each time the state changes, and it decides for the whole state
    // whether a finisher is tried.
    if (finisherState_ != rec.state) {
        finisherState_ = rec.state;
        finisherGo_ = dice_.skilled();
        selectedMove_ = -1;
    }
    if (finisherGo_ && selectedMove_ < 0) {
        const bool bothFaceRight = v_.self->direction > 0 && v_.enemy->direction > 0;
        // Robot id 1 tries no VICTORY move when both fighters face right.
        if (!(rec.id == 1 && rec.state == FS::VICTORY && bothFaceRight)) {
            chooseCategoryMove(rec.state == FS::VICTORY ? 12 : 13, false);
        }
    }
    if (selectedMove_ >= 0) typeStep();
}

void AiController::pollValues(ControllerEvents& events) {
    events_ = &events;
    // The destructor clears events_ on every return path. sends from outside this call therefore
    // go nowhere.
    struct Done {
        ControllerEvents*& e;
        ~Done() { e = nullptr; }
    } done{events_};

    const SceneId scene = game_.sceneId();
    if (scene == SceneId::VS || scene == SceneId::NEWSROOM) {
        // Demos move on by themselves.
        const uint32_t t = game_.sceneTicks();
        // Punch is sent every poll at warp speed, and otherwise on each tick count that is a
        // nonzero multiple of 256.
        if (game_.warpSpeed() || (t > 0 && t % 256 == 0)) send(action::PUNCH);
    }
    if (!look()) return;
    if (game_.paused()) return;
    const int fightState = game_.fightState();
    // Every state other than 1 goes to finisherPoll. A negative fight state runs normal fighting.
    if (fightState >= 0 && fightState != 1) {
        finisherPoll();
        return;
    }
    // Counts down only during fighting. moveIdle waits for it to reach 0.
    --actTimer_;
    const FighterRecord& rec = *v_.rec;
    const FighterRecord& enemy = *v_.enemyRec;

    // Block an incoming attack.
    if (std::abs(v_.dx) <= 100 && enemy.executingMove && dice_.smart()) {
        // While the enemy executes a move within 100 units and a smart roll passes, blocking beats
        // everything below, including typing a move.
        sendKey(enemy.isCrouching() ? 1 : 4);
        return;
    }
    if (dodgeProjectiles()) return;
    // Typing a selected move takes the whole poll until typeStep ends it.
    if (selectedMove_ >= 0) {
        typeStep();
        return;
    }
    const bool isIdle = idle();
    const bool isFree = free();
    // Against an enemy frame tagged UJ, key 8 then 5 is sent and any running tactic is dropped.
    if (isIdle && isFree && v_.enemy->frameIsSet(AnimTag::UJ) && dice_.sharp()) {
        endTactic();
        sendKey(8);
        sendKey(5);
        return;
    }
    // After repeated throws, it hits back only at small distances. With thrown_ at 2, class must
    // be 0; at 3 or more, class 1 is also enough. A low move (category 4) is tried first and any
    // move after that.
    if (isIdle && isFree && thrown_ > 1 && dice_.d() > 2 && v_.cls <= (thrown_ > 2 ? 1 : 0)) {
        int id = chooseCategoryMove(4, false);
        if (id < 0) id = chooseAnyMove(false);
        if (id >= 0) {
            endTactic();
            return;
        }
    }
    // Tactics advance only from idle states, except that a jump attack also runs in the air.
    if (tactic_.tacticType != T::NONE &&
        (isIdle || (rec.state == FS::JUMPING && tactic_.attackType == AiAttack::JUMP))) {
        const bool acted = runTactic();
        // A tactic that ended this poll holds off idle steps for three polls.
        if (tactic_.tacticType == T::NONE) actTimer_ = 3;
        if (acted) return;
    }
    // When chooseAnyMove succeeds, the move is already selected and typing starts on the next
    // poll.
    if ((dice_.chance(kRandomAttackChance) || dice_.skilled()) && (v_.cls <= 1 || dice_.easy()) &&
        chooseAnyMove(false) >= 0) {
        resetActTimer();
        return;
    }
    if (isIdle) {
        moveIdle();
        // New tactics are picked only while idle. If a tactic is still running, a new pick needs
        // no last move or the joint random and skilled rolls, and then replaces it.
        if (lastMoveId_ == 0 || tactic_.tacticType == T::NONE ||
            (dice_.chance(kRandomAttackChance) && dice_.skilled())) {
            tryTactics(kIdleTactics);
        }
    }
}

// ---------------------------------------------------------------------------
// Events

void AiController::learnFromHit(bool thrownNow, bool shotNow) {
    AiPersonality& p = personality_;
    // Throw learning starts once kThrowCount throws are reached and each later throw can roll
    // learns again.
    if (thrownNow) {
        ++thrown_;
        if (thrown_ >= kThrowCount && dice_.learns(p.learning)) {
            if (p.attDef > 90) p.attDef = 10;
            // Each of the four fields rises by 10 while under 90, so it can reach 99. Example: 85
            // becomes 95, and 95 stays. A defensive value over 90 drops straight to 10.
            for (int AiPersonality::*f : {&AiPersonality::attSniper, &AiPersonality::attJump,
                                          &AiPersonality::prefJump, &AiPersonality::prefBack}) {
                if (p.*f < 90) p.*f += 10;
            }
            if (p.prefFwd > 90) p.prefFwd -= 10;
        }
    }
    if (shotNow) {
        ++shot_;
        if (shot_ >= kShotCount && dice_.learns(p.learning)) {
            if (p.attDef > 90) p.attDef = 10;
            // For attSniper and attHyper, any value under 90 is set to 10 rather than raised.
            // Example: 50 becomes 10.
            if (p.attSniper < 90) p.attSniper = 10;
            if (p.attHyper < 90) p.attHyper = 10;
            if (p.attJump < 20) p.attJump += 20;
            if (p.prefJump < 90) p.prefJump += 10;
            if (p.prefFwd < 90) p.prefFwd += 10;
            if (p.prefBack > 90) p.prefBack -= 10;
        }
    }
}

void AiController::learnFromLanding(const FighterEvent& e) {
    // On forgetting, the personality is rebuilt from the base copy and the current one, and all
    // hit counters start over.
    if (dice_.chance(2) && dice_.forgets(personality_.forget)) {
        personality_ = forgottenPersonality(pilot_, pilotId_, basePersonality_, personality_);
        blocked_ = thrown_ = shot_ = 0;
    }
    const int id = e.move ? e.move->id : -1;
    // A move without an id gives -1, which is looked up like any other id.
    if (AiMoveStats* st = stats_.find(id)) {
        if (st->lastDist >= 0) {
            // Widens the stored range of distances at which this move has landed, using the
            // distance saved by selectMove.
            if (st->maxHitDist < st->lastDist) st->maxHitDist = st->lastDist;
            if (st->minHitDist < 0 || st->lastDist < st->minHitDist) st->minHitDist = st->lastDist;
        }
        // Each landing raises the learned value by one, up to 10. A blocked move takes one off in
        // harHook.
        st->value = std::min(st->value + 1, 10);
    }
    // lastMoveId_ changes only when the event carries a move. SPAM and the repeat penalty read it.
    if (e.move) lastMoveId_ = id;
}

void AiController::harHook(const FighterEvent& e) {
    if (!look()) return;
    const int category = e.move ? e.move->category : -1;
    const AiTactic t = tactic_.tacticType;

    // A running tactic first checks whether it still makes sense.
    if (t != T::NONE) {
        // First pass: a running tactic is checked against the event. Blocks, hits and stuns can
        // end it before the reactions below pick something new.
        switch (e.type) {
            case ET::BLOCK:
            case ET::BLOCK_PROJECTILE: {
                // A blocked attack keeps only the listed tactics, or any tactic whose chain waits
                // on the blocked move's category. GRAB is dropped only when chance(2) passes.
                const bool keep = oneOf(t, {T::COUNTER, T::TURTLE, T::TRIP, T::PUSH, T::SPAM, T::FLY}) ||
                                  (tactic_.chainHitOn != 0 && tactic_.chainHitOn == category);
                if (!keep && (t != T::GRAB || dice_.chance(2))) endTactic();
                break;
            }
            case ET::TAKE_HIT:
                if (oneOf(t, {T::CLOSE, T::FLY, T::COUNTER}) ||
                    (t == T::TURTLE && personality_.attDef == 0)) {
                    endTactic();
                }
                break;
            case ET::ENEMY_STUN:
                if (oneOf(t, {T::GRAB, T::CLOSE, T::TRIP})) {
                    // A stunned enemy restarts movement for tactics that need to get close. SHOOT
                    // carries on, and every other tactic ends.
                    tactic_.moveTimer = kMovementTimer;
                } else if (t != T::SHOOT) {
                    endTactic();
                }
                break;
            default:
                break;
        }
    }
    switch (e.type) {
        case ET::ATTACK:
        case ET::ENEMY_BLOCK:
        case ET::ENEMY_BLOCK_PROJECTILE:
        case ET::LAND_HIT:
        case ET::LAND_HIT_PROJECTILE:
            // Once a move has started, been blocked or landed, any characters still waiting to be
            // typed are dropped.
            selectedMove_ = -1;
            break;
        default:
            break;
    }

    switch (e.type) {
        case ET::LAND_HIT:
        case ET::LAND_HIT_PROJECTILE: {
            learnFromLanding(e);
            // A matching chain replaces the running tactic with the stored one and is used up. The
            // stored tactic can be NONE, and setTactic then simply ends the tactic.
            if (tactic_.chainHitOn != 0 && tactic_.chainHitOn == category) {
                const AiTactic next = tactic_.chainHitTactic;
                tactic_.chainHitOn = 0;
                tactic_.chainHitTactic = T::NONE;
                setTactic(next);
            } else if (freeNow()) {
                if (e.type == ET::LAND_HIT_PROJECTILE) {
                    constexpr AiTactic kList[] = {T::FLY, T::TURTLE, T::CLOSE, T::SHOOT};
                    tryTactics(kList);
                } else {
                    constexpr AiTactic kList[] = {T::QUICK, T::TRIP,  T::GRAB,   T::PUSH,
                                                  T::CLOSE, T::SHOOT, T::TURTLE, T::SPAM};
                    tryTactics(kList);
                }
            }
            break;
        }
        case ET::ENEMY_BLOCK:
        case ET::ENEMY_BLOCK_PROJECTILE: {
            // selectMove clears blocked_, so each selected move loses value at most once however
            // many hits are blocked.
            if (blocked_) break;  // once per move
            blocked_ = 1;
            const int id = e.move ? e.move->id : -1;
            if (AiMoveStats* st = stats_.find(id)) --st->value;
            if (e.move) lastMoveId_ = id;
            if (freeNow()) {
                if (e.type == ET::ENEMY_BLOCK_PROJECTILE) {
                    constexpr AiTactic kList[] = {T::FLY, T::ESCAPE, T::TURTLE, T::CLOSE, T::SHOOT};
                    tryTactics(kList);
                } else {
                    constexpr AiTactic kList[] = {T::GRAB,   T::TRIP, T::PUSH,  T::COUNTER, T::TURTLE,
                                                  T::ESCAPE, T::FLY,  T::QUICK, T::SPAM};
                    tryTactics(kList);
                }
            }
            break;
        }
        case ET::BLOCK:
        case ET::BLOCK_PROJECTILE:
            // The released counter attacks on its next runAttack, because moveTimer is zeroed and
            // the wait is removed.
            if (tactic_.tacticType != T::NONE && tactic_.attackOn == ET::BLOCK) {
                // The counter goes once it has blocked.
                tactic_.moveTimer = 0;
                tactic_.attackOn.reset();
            } else if (freeNow()) {
                if (e.type == ET::BLOCK_PROJECTILE) {
                    // A blocked projectile counts toward shot_ without going through learnFromHit,
                    // so the personality is not changed here.
                    ++shot_;
                    constexpr AiTactic kList[] = {T::FLY, T::SHOOT, T::CLOSE, T::TURTLE};
                    tryTactics(kList);
                } else {
                    constexpr AiTactic kList[] = {T::TRIP,   T::PUSH,  T::TURTLE, T::GRAB,
                                                  T::ESCAPE, T::QUICK, T::SPAM};
                    tryTactics(kList);
                }
            }
            break;
        case ET::LAND:
            // A jump-trip is released only when landing in STANDING. Any other landing resets
            // actTimer_, so moveIdle can step on the next poll.
            if (tactic_.tacticType != T::NONE && tactic_.attackOn == ET::LAND &&
                v_.rec->state == FS::STANDING) {
                tactic_.moveTimer = 0;
                tactic_.attackOn.reset();
            } else {
                actTimer_ = 0;
                if (freeNow()) {
                    constexpr AiTactic kList[] = {T::TRIP,  T::QUICK,   T::PUSH,   T::GRAB,
                                                  T::SHOOT, T::COUNTER, T::TURTLE, T::CLOSE};
                    tryTactics(kList);
                }
            }
            break;
        case ET::ATTACK:
            // Starting an attack stops any remaining movement.
            if (tactic_.moveTimer > 0) tactic_.moveTimer = 0;
            break;
        case ET::HIT_WALL:
            if (freeNow()) {
                constexpr AiTactic kList[] = {T::SHOOT, T::PUSH,   T::TURTLE,  T::TRIP,
                                              T::FLY,   T::ESCAPE, T::COUNTER, T::CLOSE};
                tryTactics(kList);
            }
            break;
        case ET::TAKE_HIT:
        case ET::TAKE_HIT_PROJECTILE: {
            // Only a direct hit in the throw category counts as a throw. Projectile hits count as
            // shots instead.
            const bool thrownNow = e.type == ET::TAKE_HIT && category == kCategoryThrow;
            const bool shotNow = e.type == ET::TAKE_HIT_PROJECTILE;
            learnFromHit(thrownNow, shotNow);
            if (freeNow()) {
                if (thrownNow) {
                    constexpr AiTactic kList[] = {T::ESCAPE, T::PUSH, T::FLY};
                    tryTactics(kList);
                } else if (shotNow) {
                    constexpr AiTactic kList[] = {T::CLOSE, T::FLY, T::SHOOT, T::GRAB};
                    tryTactics(kList);
                } else {
                    constexpr AiTactic kList[] = {T::COUNTER, T::TURTLE, T::ESCAPE, T::PUSH,
                                                  T::TRIP,    T::QUICK,  T::SPAM};
                    tryTactics(kList);
                }
            }
            break;
        }
        case ET::RECOVER:
            if (freeNow()) {
                constexpr AiTactic kList[] = {T::SHOOT, T::COUNTER, T::TURTLE, T::ESCAPE};
                tryTactics(kList);
            }
            break;
        case ET::ENEMY_HAZARD_HIT:
            if (freeNow()) {
                constexpr AiTactic kList[] = {T::GRAB, T::TRIP, T::QUICK, T::CLOSE, T::SHOOT};
                tryTactics(kList);
            }
            break;
        case ET::ENEMY_STUN:
            if (freeNow()) {
                constexpr AiTactic kList[] = {T::GRAB, T::CLOSE, T::TRIP, T::SHOOT};
                tryTactics(kList);
            }
            break;
        default:
            break;
    }
}

}  // namespace kst
