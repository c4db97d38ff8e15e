/*
 * Difficulty-scaled dice for the fight AI, every roll drawn through r from rng_, plus a
 * classification of horizontal distance.
 */
#include "fight/ai/ai_chance.h"

#include <cmath>

namespace kst {

int AiDice::r(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(rng_.nextInt(n));
}

bool AiDice::chance(int n) {
    // An n of 1 or less always succeeds without rolling.
    return n <= 1 || r(n) == 1;
}

bool AiDice::smart() {
    if (d_ >= 6) return !chance(12);
    // Example: d_ of 3 rolls chance(4) and d_ of 5 rolls chance(2); from d_ of 6 up, the roll
    // succeeds unless chance(12) does.
    if (d_ >= 3) return chance(7 - d_);
    return false;
}

bool AiDice::dumb() {
    if (d_ == 1) return !chance(12);
    if (d_ == 2) return chance(3);
    return false;
}

bool AiDice::sharp() {
    // From d_ of 9 up, the odds reach chance(1) or less, which always succeeds.
    return d_ >= 2 && chance(10 - d_);
}

bool AiDice::easy() {
    return d_ <= 2 && chance(d_ + 2);
}

bool AiDice::skilled() {
    // Example: d_ of 3 succeeds when r(36) is at most 9.
    return r(36) <= d_ * d_;
}

bool AiDice::holds(int v) {
    return r(200) <= v + 100;
}

bool AiDice::learns(float learning) {
    const int n = skilled() ? 8 : 15;
    return static_cast<float>(r(n)) <= learning;
}

bool AiDice::forgets(float forget) {
    const int n = skilled() ? 3 : 2;
    return static_cast<float>(r(n)) <= forget;
}

int AiDice::actTimerReset() {
    // Example: d_ of 5 gives 18 minus r(3).
    return 28 - 2 * d_ - r(3);
}

int aiDistanceClass(double dx) {
    // Counts whole 30-unit steps: dx of -95 gives 3 steps and class 2. Under 60 is class 0, under
    // 90 is class 1, under 150 is class 2, and anything further is class 3.
    const double steps = std::trunc(std::abs(dx) / 30);
    if (steps <= 1) return 0;
    if (steps == 2) return 1;
    if (steps <= 4) return 2;
    return 3;
}

}  // namespace kst
