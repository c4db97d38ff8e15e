/*
 * Chooses the fighter's idle motion. Once the act timer has run out, a movement-chance or skill
 * roll picks a step forward, back or none from the personality, the wall and the distance class,
 * sends that one key and resets the timer. Then a separate roll may add a jump.
 */
#include "fight/ai/ai_controller.h"

namespace kst {

void AiController::moveIdle() {
    const AiPersonality& p = personality_;
    // a is the one-in-a chance of the jump below. After a step it becomes 3 or 5; after crouching
    // it becomes 0, so no jump follows; after standing it becomes 35 or 40.
    int a = 100;
    if (dice_.holds(p.prefJump)) a -= 10;
    if (dice_.skilled()) a -= 10;
    if (actTimer_ <= 0 && (dice_.chance(kMovementChance) || dice_.skilled())) {
        enum class Dir { STAY, FORWARD, BACK } dir = Dir::STAY;
        const bool wall = againstWall();
        const int robot = v_.rec->id;
        // Close in and away from the wall the fighter only backs off or stays; it never walks in.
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
                a = dice_.skilled() ? 3 : 5;
                break;
            case Dir::STAY:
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
    if (a > 0 && dice_.chance(a) && dice_.holds(p.prefJump)) {
        if (dice_.smart() && dice_.holds(p.attJump)) send(action::DOWN);
        // The jump follows the fighter's current motion on the screen.
        const double vx = v_.self->velX;
        send(vx < 0 ? (action::UP | action::LEFT) : vx > 0 ? (action::UP | action::RIGHT) : action::UP);
        send(action::NEUTRAL);
    }
}

}  // namespace kst
