#include "fight/keyboard_controller.h"

namespace kst {

ActionBits combineHeld(const HeldControls& h) {
    using namespace action;
    ActionBits v = 0;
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
    return v == 0 ? NEUTRAL : v;
}

HeldControls KeyboardController::held() const {
    HeldControls h;
    h.upLeft = keys_.anyHeld(bindings_[KeyAction::jumpLeft]);
    h.downLeft = keys_.anyHeld(bindings_[KeyAction::duckBack]);
    h.upRight = keys_.anyHeld(bindings_[KeyAction::jumpRight]);
    h.downRight = keys_.anyHeld(bindings_[KeyAction::duckForward]);
    h.left = keys_.anyHeld(bindings_[KeyAction::walkBack]);
    h.right = keys_.anyHeld(bindings_[KeyAction::walkRight]);
    h.up = keys_.anyHeld(bindings_[KeyAction::jumpUp]);
    h.down = keys_.anyHeld(bindings_[KeyAction::duck]);
    h.punch = keys_.anyHeld(bindings_[KeyAction::punch]);
    h.kick = keys_.anyHeld(bindings_[KeyAction::kick]);
    return h;
}

void KeyboardController::pollValues(ControllerEvents& events) {
    cmd(combineHeld(held()), events);
}

}  // namespace kst
