/*
 * Sets up the computer opponent from its difficulty and pilot, names its tactic, movement and
 * attack values for debugging, and reacts to its own fighter's events. look rebuilds the per-poll
 * view (own fighter, enemy, signed horizontal distance and its class), and each decision starts
 * from that view. harHook first calls look. It then lets a running tactic end or keep waiting on
 * the event, and clears the selected move on attacks and on landed or blocked hits. Next it
 * updates move statistics and personality. When no tactic runs and a smart roll passes, it tries a
 * list of tactics chosen for that event. Keys leave through send, which drops them while events_
 * is null.
 */
#include "fight/ai/ai_controller.h"

#include <algorithm>

#include "fight/object_world.h"

namespace kst {

namespace {

using T = AiTactic;
using FS = FighterState;
using ET = FighterEventType;

bool oneOf(AiTactic t, std::initializer_list<AiTactic> list) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

}  // namespace

// The table is indexed by the enum's integer value, so its order has to follow the enum's
// numbering, NONE first.
const char* aiTacticName(AiTactic t) {
    constexpr const char* kNames[] = {"none", "escape", "turtle", "grab", "spam", "shoot",
                                      "trip", "quick",  "close",  "fly",  "push", "counter"};
    return kNames[static_cast<int>(t)];
}

// Indexed by AiMovement's value like the tactic names; only 0..5 have a name.
const char* aiMovementName(AiMovement m) {
    constexpr const char* kNames[] = {"none", "close", "avoid", "jump", "high_jump", "block"};
    return kNames[static_cast<int>(m)];
}

// Indexed by AiAttack's value; only 0..10 have a name.
const char* aiAttackName(AiAttack a) {
    constexpr const char* kNames[] = {"none", "id",     "trip",   "grab", "light", "heavy",
                                      "jump", "ranged", "charge", "push", "random"};
    return kNames[static_cast<int>(a)];
}

// The setting is clamped to 0..6 and the dice get it plus one, so difficulty() is 1..7; a setting
// of 9 gives 7. pilotId keeps its low eight bits, so 300 becomes 44. dice_ holds a reference to
// rng_, which is declared before it and so already exists.
AiController::AiController(AiGameView& game, int difficultySetting, const AiPilot& pilot, int pilotId,
                           Random rng)
    : Controller(ControllerType::AI),
      game_(game),
      rng_(rng),
      dice_(rng_, std::clamp(difficultySetting, 0, 6) + 1),
      pilot_(pilot),
      pilotId_(pilotId & 255) {
    // The personality is kept twice: personality_ changes as the fight teaches it, and
    // basePersonality_ is what forgetting can fall back to.
    personality_ = resolvePersonality(pilot_, pilotId_);
    basePersonality_ = personality_;
}

std::string AiController::debugLine() const {
    return std::string(aiTacticName(tactic_.tacticType)) + " " + aiMovementName(tactic_.moveType) + " " +
           aiAttackName(tactic_.attackType) + " " + std::to_string(lastMoveId_);
}

// ---------------------------------------------------------------------------
// Looking at the fight

bool AiController::look() {
    // Cleared first, so a failed look leaves no pointers from an earlier poll behind.
    v_ = View{};
    ObjectWorld* world = game_.objects();
    // Missing objects, a non-fighter self or an enemy without a fighter record each make the whole
    // view invalid, and the caller then does nothing.
    if (!world) return false;
    SceneObject* self = world->findObject(harObjId);
    FighterRecord* rec = fighterOf(self);
    if (!rec) return false;
    SceneObject* enemy = self->enemy();
    FighterRecord* enemyRec = fighterOf(enemy);
    if (!enemyRec) return false;
    v_.self = self;
    v_.rec = rec;
    v_.enemy = enemy;
    v_.enemyRec = enemyRec;
    // dx keeps its sign, positive with the enemy further right. The distance class is derived from
    // that value.
    v_.dx = enemy->posX - self->posX;
    v_.cls = aiDistanceClass(v_.dx);
    return true;
}

// Standing, walking either way, crouching and crouch-blocking count as idle; every other state
// does not.
bool AiController::idle() const {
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

// A running tactic leaves the fighter free unless its attack is a charge, push or trip. With no
// tactic it is always free.
bool AiController::free() const {
    const AiAttack a = tactic_.attackType;
    return tactic_.tacticType == T::NONE ||
           (a != AiAttack::CHARGE && a != AiAttack::PUSH && a != AiAttack::TRIP);
}

// A new tactic may start only when none runs and a smart roll passes, which ties event reactions
// to difficulty.
bool AiController::freeNow() {
    return tactic_.tacticType == T::NONE && dice_.smart();
}

void AiController::send(ActionBits value) {
    if (events_) cmd(value, *events_);
}

// digit is a direction in the move strings' notation, seen from the fighter's facing; aiKeyValue
// turns it into real ActionBits using the fighter's direction.
void AiController::sendKey(int digit, ActionBits buttons) {
    send(aiKeyValue(AiKey{digit, buttons}, v_.self->direction));
}

// ---------------------------------------------------------------------------
// Events

void AiController::learnFromHit(bool thrownNow, bool shotNow) {
    // Throws and shots taken are counted across the fight. Once a count reaches its threshold (3
    // throws, 4 shots), every further hit gets a learns roll, so the shift below can repeat.
    AiPersonality& p = personality_;
    if (thrownNow) {
        ++thrown_;
        if (thrown_ >= kThrowCount && dice_.learns(p.learning)) {
            // A defensive value above 90 drops straight to 10 rather than by a step.
            if (p.attDef > 90) p.attDef = 10;
            // Being thrown raises sniping, jump attacks, jumping and backing off by ten while they
            // are below 90; attJump 85 becomes 95 and then stays.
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
            // Here sniper and hyper values below 90 are set to 10 rather than raised, so attSniper
            // 50 becomes 10.
            if (p.attSniper < 90) p.attSniper = 10;
            if (p.attHyper < 90) p.attHyper = 10;
            // A jump-attack value below 20 gains 20.
            if (p.attJump < 20) p.attJump += 20;
            if (p.prefJump < 90) p.prefJump += 10;
            if (p.prefFwd < 90) p.prefFwd += 10;
            if (p.prefBack > 90) p.prefBack -= 10;
        }
    }
}

void AiController::learnFromLanding(const FighterEvent& e) {
    // Each landing offers a coin flip and a forgets roll the chance to reset the personality and
    // all three hit counters.
    if (dice_.chance(2) && dice_.forgets(personality_.forget)) {
        personality_ = forgottenPersonality(pilot_, pilotId_, basePersonality_, personality_);
        blocked_ = thrown_ = shot_ = 0;
    }
    const int id = e.move ? e.move->id : -1;
    if (AiMoveStats* st = stats_.find(id)) {
        // lastDist, stored when the move was selected, widens the landed range; -1 means unset. A
        // range of 40..70 and a lastDist of 30 give 30..70.
        if (st->lastDist >= 0) {
            if (st->maxHitDist < st->lastDist) st->maxHitDist = st->lastDist;
            if (st->minHitDist < 0 || st->lastDist < st->minHitDist) st->minHitDist = st->lastDist;
        }
        // value rises by one per landing, capped at 10; blocks lower it with no floor.
        st->value = std::min(st->value + 1, 10);
    }
    // An event without a move (id -1) leaves lastMoveId_ as it was.
    if (e.move) lastMoveId_ = id;
}

void AiController::harHook(const FighterEvent& e) {
    // Without a valid view the whole event is ignored, learning included.
    if (!look()) return;
    const int category = e.move ? e.move->category : -1;
    const AiTactic t = tactic_.tacticType;

    // A running tactic first checks whether it still makes sense.
    if (t != T::NONE) {
        switch (e.type) {
            case ET::BLOCK:
            case ET::BLOCK_PROJECTILE: {
                // On a block, defence-built tactics keep running, and so does one whose chain
                // category matches the blocked move. GRAB ends only on a coin flip; the rest end.
                const bool keep = oneOf(t, {T::COUNTER, T::TURTLE, T::TRIP, T::PUSH, T::SPAM, T::FLY}) ||
                                  (tactic_.chainHitOn != 0 && tactic_.chainHitOn == category);
                if (!keep && (t != T::GRAB || dice_.chance(2))) endTactic();
                break;
            }
            case ET::TAKE_HIT:
                // Taking a hit ends CLOSE, FLY and COUNTER, and ends TURTLE only for a personality
                // with no defensive value.
                if (oneOf(t, {T::CLOSE, T::FLY, T::COUNTER}) ||
                    (t == T::TURTLE && personality_.attDef == 0)) {
                    endTactic();
                }
                break;
            case ET::ENEMY_STUN:
                // A stunned enemy gives GRAB, CLOSE and TRIP a fresh 30-tick movement timer. SHOOT
                // keeps running and other tactics end.
                if (oneOf(t, {T::GRAB, T::CLOSE, T::TRIP})) {
                    tactic_.moveTimer = kMovementTimer;
                } else if (t != T::SHOOT) {
                    endTactic();
                }
                break;
            default:
                break;
        }
    }
    // Own attacks and landed or blocked hits clear the selected move, which makes typeStep stop
    // typing the rest of its string.
    switch (e.type) {
        case ET::ATTACK:
        case ET::ENEMY_BLOCK:
        case ET::ENEMY_BLOCK_PROJECTILE:
        case ET::LAND_HIT:
        case ET::LAND_HIT_PROJECTILE:
            selectedMove_ = -1;
            break;
        default:
            break;
    }

    switch (e.type) {
        case ET::LAND_HIT:
        case ET::LAND_HIT_PROJECTILE: {
            learnFromLanding(e);
            // A landed move of the chain's category hands over to the chained tactic. The chain is
            // cleared first, so it fires only once.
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
            // selectMove clears blocked_, so only the first block of each selected move lowers its
            // value.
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
            // attackOn is compared with plain BLOCK, so blocking a projectile releases the waiting
            // attack too.
            if (tactic_.tacticType != T::NONE && tactic_.attackOn == ET::BLOCK) {
                // The counter goes once it has blocked.
                tactic_.moveTimer = 0;
                tactic_.attackOn.reset();
            } else if (freeNow()) {
                if (e.type == ET::BLOCK_PROJECTILE) {
                    // A blocked projectile counts toward shot_, but learning only happens in
                    // learnFromHit.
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
            // LAND releases a waiting attack only once the fighter stands. In every other case the
            // act timer is zeroed, so moveIdle may act on the next chance.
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
            // Starting any attack cuts a positive movement timer to zero.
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
            // Only a plain hit of the throw category counts as being thrown; every projectile hit
            // counts as being shot.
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
