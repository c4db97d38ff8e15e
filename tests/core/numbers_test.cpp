// Single-precision rounding must survive the optimiser. GCC 12 at -O2 turned two
// neighbouring roundings stored into one record into a no-op when it vectorised
// them, and fights built with it drifted from fights built with clang.
#include "core/numbers.h"

#include <gtest/gtest.h>

#include "fight/fighter_stats.h"

namespace {

struct Speeds {
    double forward, back;
};

// Not inlined, so the two roundings are compiled side by side as the fight's own are.
[[gnu::noinline]] Speeds speeds(double agility, const double* in) {
    Speeds s;
    s.forward = kst::num::f32((agility + 20) / 30 * in[0]);
    s.back = kst::num::f32((agility + 20) / 30 * in[1]);
    return s;
}

TEST(SinglePrecision, NeighbouringRoundingsKeepTheirRounding) {
    // A volatile source keeps the compiler from folding the whole computation.
    volatile double agility = 12;
    const double in[2] = {4.1, 4.1};
    const Speeds s = speeds(agility, in);
    EXPECT_EQ(s.forward, 4.3733334541320801);
    EXPECT_EQ(s.back, 4.3733334541320801);
    EXPECT_NE(s.forward, (12.0 + 20) / 30 * 4.1);
}

TEST(SinglePrecision, FighterSpeedsAreSinglePrecision) {
    const kst::FighterBase af{200, 14080, 4.1, 4.1, -13.1, 0.7};
    kst::PilotStats p;
    p.agility = 12;
    const kst::FighterStats s = kst::fighterStats(af, p, kst::matchSettingsDefaults(), 0, false);
    EXPECT_EQ(s.fwdSpeed, 4.3733334541320801);
    EXPECT_EQ(s.backSpeed, 4.3733334541320801);
    for (double v : {s.horizontalVelocityModifier, s.verticalVelocityModifier, s.jumpSpeed, s.superjumpSpeed,
                     s.fallSpeed}) {
        EXPECT_EQ(v, static_cast<double>(static_cast<float>(v)));
    }
}

}  // namespace
