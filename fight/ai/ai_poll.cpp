/*
 * Runs one input poll of a computer pilot. pollValues takes the poll's event sink and returns
 * early when look() fails or the game is paused; a fight that is over goes to finisherPoll. During
 * a fight it tries these steps in a fixed order: a block, a projectile dodge, the next key of a
 * move being typed, a reaction to the enemy's UJ frame, a throw escape, the current tactic, a
 * random attack, and finally idle movement with a fresh tactic. The first step that acts ends the
 * poll. dodgeProjectiles measures each foreign projectile from where its sprite is drawn.
 */
#include "fight/ai/ai_controller.h"

#include <cmath>

#include "core/numbers.h"
#include "fight/object_world.h"
#include "fight/projectile.h"

namespace kst {

namespace {

using T = AiTactic;
using FS = FighterState;

// Tried in this order by tryTactics when idle; the first viable one is set, so an earlier entry
// wins whenever its rolls pass.
constexpr AiTactic kIdleTactics[] = {T::SHOOT, T::CLOSE, T::FLY, T::PUSH, T::TRIP, T::GRAB, T::QUICK};

// Null for any object without userdata or whose userdata is not a projectile, which lets the
// caller skip it with one check.
const ProjectileRecord* projectileRecord(const SceneObject& o) {
    return o.userdata && o.userdata->kind() == UserdataKind::PROJECTILE
               ? static_cast<const ProjectileRecord*>(o.userdata.get())
               : nullptr;
}

// The left edge of the shown sprite as the renderer places it.
int drawnLeft(const SceneObject& o, const AnimationSprite& sp) {
    // Bit 0 of the flip mode is inverted for a fighter facing left. Example: posX 300, sprite posX
    // 10, no correction, xPercent 1, width 40; unflipped this gives 310, flipped it gives 300 - 10
    // - 40 = 250.
    const auto& ss = o.spriteState;
    int flip = ss.flipmode;
    if (o.direction < 0) flip ^= 1;
    const int w = static_cast<int>(num::trunc(sp.surface->w * o.xPercent));
    const double offset = (sp.posX + ss.oCorrectionX) * o.xPercent;
    return static_cast<int>(num::trunc((flip & 1) ? o.posX - offset - w : o.posX + offset));
}

}  // namespace

bool AiController::dodgeProjectiles() {
    ObjectWorld* world = game_.objects();
    if (!world) return false;
    for (SceneObject* o : world->objects()) {
        const ProjectileRecord* pr = projectileRecord(*o);
        if (!pr || pr->playerId == v_.rec->player) continue;
        const AnimationSprite* sp = o->shownSprite();
        if (!sp || !sp->surface) continue;
        // Only projectiles whose drawn left edge is within 120 of this fighter's posX count, and
        // each gets its own rolls, so a failed roll on one still leaves later ones a chance.
        if (std::abs(drawnLeft(*o, *sp) - v_.self->posX) > 120) continue;
        // Dodges when smart or, once shot_ has reached kShotCount, when the learning roll passes;
        // the first dodge ends the scan.
        if (dice_.smart() || (shot_ >= kShotCount && dice_.learns(personality_.learning))) {
            sendKey(1);
            return true;
        }
    }
    return false;
}

void AiController::finisherPoll() {
    const FighterRecord& rec = *v_.rec;
    const bool won = game_.fightState() == 2 && game_.fightWinner() == rec.player &&
                     (rec.state == FS::VICTORY || rec.state == FS::SCRAP);
    if (!won) {
        selectedMove_ = -1;
        finisherState_ = FS::NONE;
        return;
    }
    // The skilled roll is made once per new state, so a failed roll keeps this pilot from
    // finishing until its state changes.
    if (finisherState_ != rec.state) {
        finisherState_ = rec.state;
        finisherGo_ = dice_.skilled();
        selectedMove_ = -1;
    }
    if (finisherGo_ && selectedMove_ < 0) {
        const bool bothFaceRight = v_.self->direction > 0 && v_.enemy->direction > 0;
        // Robot 1 makes no victory move while both fighters face right.
        if (!(rec.id == 1 && rec.state == FS::VICTORY && bothFaceRight)) {
            // Category 12 for a victory, 13 for a scrap.
            chooseCategoryMove(rec.state == FS::VICTORY ? 12 : 13, false);
        }
    }
    if (selectedMove_ >= 0) typeStep();
}

void AiController::pollValues(ControllerEvents& events) {
    events_ = &events;
    // Clears events_ on every return below, so the sink is only reachable during this poll.
    struct Done {
        ControllerEvents*& e;
        ~Done() { e = nullptr; }
    } done{events_};

    const SceneId scene = game_.sceneId();
    if (scene == SceneId::VS || scene == SceneId::NEWSROOM) {
        // Demos move on by themselves.
        const uint32_t t = game_.sceneTicks();
        // At warp speed a punch goes out every poll, otherwise every 256 scene ticks.
        if (game_.warpSpeed() || (t > 0 && t % 256 == 0)) send(action::PUNCH);
    }
    if (!look()) return;
    if (game_.paused()) return;
    const int fightState = game_.fightState();
    // Negative states and state 1 are played as a fight; every other state goes to the finisher.
    if (fightState >= 0 && fightState != 1) {
        finisherPoll();
        return;
    }
    --actTimer_;
    const FighterRecord& rec = *v_.rec;
    const FighterRecord& enemy = *v_.enemyRec;

    // Block an incoming attack.
    if (std::abs(v_.dx) <= 100 && enemy.executingMove && dice_.smart()) {
        // Sends digit 1 against a crouching enemy and 4 otherwise, but only when the enemy is
        // within 100, executing a move, and the smart roll passes.
        sendKey(enemy.isCrouching() ? 1 : 4);
        return;
    }
    if (dodgeProjectiles()) return;
    // A move already being typed continues one step per poll before anything new is chosen.
    if (selectedMove_ >= 0) {
        typeStep();
        return;
    }
    const bool isIdle = idle();
    const bool isFree = free();
    if (isIdle && isFree && v_.enemy->frameIsSet(AnimTag::UJ) && dice_.sharp()) {
        endTactic();
        // Up followed by neutral, after the current tactic is dropped.
        sendKey(8);
        sendKey(5);
        return;
    }
    // With thrown_ at 2 this needs distance class 0; from 3 up, class 1 also passes. Category 4 is
    // tried first, then any move.
    if (isIdle && isFree && thrown_ > 1 && dice_.d() > 2 && v_.cls <= (thrown_ > 2 ? 1 : 0)) {
        int id = chooseCategoryMove(4, false);
        if (id < 0) id = chooseAnyMove(false);
        if (id >= 0) {
            endTactic();
            return;
        }
    }
    // Tactics run while idle, or mid-jump for a jump attack; when the tactic ends during the run,
    // actTimer is set to 3.
    if (tactic_.tacticType != T::NONE &&
        (isIdle || (rec.state == FS::JUMPING && tactic_.attackType == AiAttack::JUMP))) {
        const bool acted = runTactic();
        if (tactic_.tacticType == T::NONE) actTimer_ = 3;
        if (acted) return;
    }
    if ((dice_.chance(kRandomAttackChance) || dice_.skilled()) && (v_.cls <= 1 || dice_.easy()) &&
        chooseAnyMove(false) >= 0) {
        resetActTimer();
        return;
    }
    // Idle movement comes first; a new tactic is then sought when there was no last move, no
    // tactic, or both the random and skilled rolls pass.
    if (isIdle) {
        moveIdle();
        if (lastMoveId_ == 0 || tactic_.tacticType == T::NONE ||
            (dice_.chance(kRandomAttackChance) && dice_.skilled())) {
            tryTactics(kIdleTactics);
        }
    }
}

}  // namespace kst
