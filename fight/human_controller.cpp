/*
 * Turns held keys and pad buttons into action bits for a human player. sample records rising edges
 * of the press buttons into latches, so a press released between two polls is not lost. pollValues
 * takes and clears those latches, merges punch and kick back into the held state and sends the
 * combined value. When a fighter lookup is set, the special-button helper then adds a sequence of
 * extra commands.
 */
#include "fight/human_controller.h"

namespace kst {

const ControlSwitches HumanController::kDefaults{};

ActionBits combineHeld(const HeldControls& h) {
    using namespace action;
    ActionBits v = 0;
    // Diagonal keys win over single keys and held pairs over one; left beats right with up or
    // down, and left plus right alone gives RIGHT.
    if (h.upLeft)
        v = UP | LEFT;
    else if (h.downLeft)
        v = DOWN | LEFT;
    else if (h.upRight)
        v = UP | RIGHT;
    else if (h.downRight)
        v = DOWN | RIGHT;
    else if (h.left && h.up)
        v = UP | LEFT;
    else if (h.left && h.down)
        v = DOWN | LEFT;
    else if (h.right && h.up)
        v = UP | RIGHT;
    else if (h.right && h.down)
        v = DOWN | RIGHT;
    else if (h.right)
        v = RIGHT;
    else if (h.left)
        v = LEFT;
    else if (h.up)
        v = UP;
    else if (h.down)
        v = DOWN;
    if (h.punch) v |= PUNCH;
    if (h.kick) v |= KICK;
    // With nothing held the result is NEUTRAL, not zero.
    return v == 0 ? NEUTRAL : v;
}

void addPad(HeldControls& h, const PadState& pad) {
    h.up |= pad.up;
    h.down |= pad.down;
    h.left |= pad.left;
    h.right |= pad.right;
    h.punch |= pad.punch;
    h.kick |= pad.kick;
    h.special |= pad.special;
}

void HumanController::sample(const HeldControls& now) {
    // A press latches only on its up-to-down tick and stays latched until pollValues clears it.
    latched_.punch |= now.punch && !previous_.punch;
    latched_.kick |= now.kick && !previous_.kick;
    latched_.special |= now.special && !previous_.special;
    latched_.scrap |= now.scrap && !previous_.scrap;
    latched_.destruction |= now.destruction && !previous_.destruction;
    latched_.fireIce |= now.fireIce && !previous_.fireIce;
    previous_ = now;
}

void HumanController::staticTick() {
    sample(held());
}

void HumanController::pollValues(ControllerEvents& events) {
    HeldControls now = held();
    sample(now);
    const Presses presses = latched_;
    latched_ = {};
    // A press released before this poll still counts once.
    now.punch |= presses.punch;
    now.kick |= presses.kick;
    const ActionBits value = combineHeld(now);
    cmd(value, events);
    if (!fighters_) return;
    const ControlSwitches& sw = switches();
    const auto sequence = special_.poll(fighters_->fighter(harObjId), value, presses.special,
                                        {presses.scrap, presses.destruction, presses.fireIce},
                                        sw.specialButton, sw.finisherKeys);
    for (ActionBits v : sequence) cmd(v, events);
}

}  // namespace kst
