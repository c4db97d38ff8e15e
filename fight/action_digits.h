#pragma once
// The keypad-digit form of the directions of ActionBits (7 8 9 / 4 5 6 / 1 2 3),
// as move recognition reads them.
#include <cstdint>

#include "core/action_bits.h"

namespace kst {

// A digit of no direction at all: a value that maps to nothing leaves the
// history unchanged.
inline constexpr int kNoDigit = -1;

// The screen direction digit of a value: its direction bits (buttons ignored)
// as a keypad digit; exactly 1 and no direction give 5; escape together with a
// direction and stray combinations give kNoDigit.
constexpr int actionDigit(ActionBits value) {
    if (value == action::NEUTRAL) return 5;
    if ((value & action::ESCAPE) && (value & action::DIRECTIONS)) return kNoDigit;
    switch (value & (action::DIRECTIONS | action::NEUTRAL)) {
        case 0:
            return 5;
        case action::UP:
            return 8;
        case action::DOWN:
            return 2;
        case action::LEFT:
            return 4;
        case action::RIGHT:
            return 6;
        case action::UP | action::RIGHT:
            return 9;
        case action::UP | action::LEFT:
            return 7;
        case action::DOWN | action::RIGHT:
            return 3;
        case action::DOWN | action::LEFT:
            return 1;
        default:
            return kNoDigit;
    }
}

// Mirrors a screen digit for a fighter facing left, so 6 is always forward.
constexpr int mirrorDigit(int digit) {
    switch (digit) {
        case 7:
            return 9;
        case 9:
            return 7;
        case 4:
            return 6;
        case 6:
            return 4;
        case 1:
            return 3;
        case 3:
            return 1;
        default:
            return digit;
    }
}

// direction is +1 facing right, -1 facing left.
constexpr int facingDigit(int screenDigit, int direction) {
    return direction < 0 ? mirrorDigit(screenDigit) : screenDigit;
}

// Direction bits of a facing-relative digit (8 up, 2 down, 6 forward, 4 back
// and diagonals); 5 and anything else give the neutral value 1.
constexpr ActionBits digitAction(int digit, int direction) {
    int d = facingDigit(digit, direction);  // mirroring is its own inverse
    switch (d) {
        case 8:
            return action::UP;
        case 2:
            return action::DOWN;
        case 4:
            return action::LEFT;
        case 6:
            return action::RIGHT;
        case 7:
            return action::UP | action::LEFT;
        case 9:
            return action::UP | action::RIGHT;
        case 1:
            return action::DOWN | action::LEFT;
        case 3:
            return action::DOWN | action::RIGHT;
        default:
            return action::NEUTRAL;
    }
}

}  // namespace kst
