/*
 * Keeps a gamepad controller bound to its physical pad by identity. Each static tick first
 * re-finds the pad if its index now shows another identity, and then samples the held controls
 * through the base class.
 */
#include "fight/gamepad_controller.h"

namespace kst {

void GamepadController::follow() {
    if (identity_.empty() || pads_.identity(index_) == identity_) return;
    const int other = otherPad_ ? otherPad_() : -1;
    for (int i : pads_.connectedIndices()) {
        // The first connected index with the same identity wins, skipping the other player's pad.
        if (i == other || pads_.identity(i) != identity_) continue;
        index_ = i;
        if (onFollow_) onFollow_(i);
        return;
    }
}

HeldControls GamepadController::held() const {
    HeldControls h;
    // A pad that is gone gives neutral values until it returns.
    if (auto pad = pads_.state(index_, switches().padLayout)) addPad(h, *pad);
    return h;
}

void GamepadController::rumble(double strength, int ms) {
    pads_.rumble(index_, strength, ms);
}

void GamepadController::staticTick() {
    follow();
    HumanController::staticTick();
}

}  // namespace kst
