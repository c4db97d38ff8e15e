/*
 * Reads what a keyboard player holds: each control is on when any key bound to its action is held,
 * and when the pad source yields a pad, that pad's directions and buttons are added on top.
 */
#include "fight/keyboard_controller.h"

namespace kst {

HeldControls KeyboardController::held() const {
    HeldControls h;
    // Diagonals and walks map to actions by side, not by name: jumpLeft holds up-left, and
    // duckBack holds down-left.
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
    h.special = keys_.anyHeld(bindings_[KeyAction::special]);
    h.scrap = keys_.anyHeld(bindings_[KeyAction::scrap]);
    h.destruction = keys_.anyHeld(bindings_[KeyAction::destruction]);
    h.fireIce = keys_.anyHeld(bindings_[KeyAction::fireIce]);
    // The pad source is asked on every read, with the pad layout from the switches (the defaults
    // when none are set); an empty result leaves the keys alone.
    if (pad_) {
        if (auto pad = pad_(switches().padLayout)) addPad(h, *pad);
    }
    return h;
}

}  // namespace kst
