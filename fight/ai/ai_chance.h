#pragma once
// The computer opponent's dice: every random choice it makes, weighted by its
// difficulty d (the setting + 1, 1..7), drawn from its own generator.
#include "core/random.h"

namespace kst {

class AiDice {
  public:
    AiDice(Random& rng, int d) : rng_(rng), d_(d) {}

    int d() const { return d_; }
    // 0..n-1; 0 when n is 0 or less (nothing is drawn then).
    int r(int n);
    // One in n; always for n <= 1.
    bool chance(int n);
    // Sees through the opponent: d >= 6 nearly always, d 3..5 sometimes, never below 3.
    bool smart();
    // Plays badly: d 1 nearly always, d 2 one time in three.
    bool dumb();
    bool sharp();
    bool easy();
    bool skilled();
    // A personality value v holds with probability (v + 101) / 200.
    bool holds(int v);
    bool learns(float learning);
    bool forgets(float forget);
    // The act timer's new value: 28 - 2d - r(3).
    int actTimerReset();

  private:
    Random& rng_;
    int d_;
};

// The distance class of a horizontal distance: 0 below 60 pixels, 1 below 90,
// 2 below 150, 3 beyond.
int aiDistanceClass(double dx);

}  // namespace kst
