// The fight's impacts in the players' pads: who feels which, how strong and
// for how long.
#include "fight/pad_rumble.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/core_fakes.h"

namespace kst::testing {
namespace {

using Rumbles = std::vector<std::pair<double, int>>;

// A world whose two players each own a fake controller that records every rumble as a (strength,
// duration) pair, with the rumble setting switched on.
struct RumbleWorld : World {
    // Non-owning pointers into the controllers held by g().players, kept so the tests can read the
    // recorded rumbles after the world has taken ownership.
    FakeController* ctrl[2];
    RumbleWorld() {
        for (int i = 0; i < 2; ++i) {
            auto c = std::make_unique<FakeController>();
            ctrl[i] = c.get();
            g().players[static_cast<size_t>(i)].ctrl = std::move(c);
        }
        g().settings.rumble = true;
    }
};

// Only the type, power and player are set; every other event field keeps its default.
FxEvent impact(FxType type, double power, int player) {
    FxEvent e;
    e.type = type;
    e.power = power;
    e.playerId = player;
    return e;
}

// Each case lists the rumbles expected for the struck player and for the other one. For HIT power
// 9 the own pad gets 0.3 + 9/45 = 0.5 for 70 + 4 * 9 = 106, and the other pad gets 0.2. Negative
// or NaN power rumbles like power 0. A landing below 15 gives nothing, and landing power 60 stops
// at strength 0.8.
TEST(PadRumble, ImpactTable) {
    const struct {
        FxType type;
        double power;
        Rumbles own, other;
    } cases[] = {
        {FxType::HIT, 0, {{0.3, 70}}, {{0.1, 60}}},
        {FxType::HIT, 9, {{0.3 + 9 / 45.0, 106}}, {{0.2, 60}}},
        {FxType::PROJECTILE_HIT, 31.5, {{1, 196}}, {{0.45, 60}}},
        {FxType::HAZARD_HIT, 200, {{1, 310}}, {{0.5, 60}}},  // power clamped to 60
        {FxType::HIT, -10, {{0.3, 70}}, {{0.1, 60}}},
        {FxType::HIT, NAN, {{0.3, 70}}, {{0.1, 60}}},
        {FxType::BLOCK, 30, {{0.18, 60}}, {}},
        {FxType::KO, 0, {{1, 450}}, {{0.6, 300}}},
        {FxType::WALL_SLAM, 50, {{0.85, 260}}, {}},
        {FxType::LANDING, 14.9, {}, {}},
        {FxType::LANDING, 15, {{0.25 + 15 / 80.0, 140}}, {}},
        {FxType::LANDING, 60, {{0.8, 140}}, {}},
    };
    // Every case runs for both players, so swapping the own and other pads is caught.
    for (int player : {0, 1}) {
        for (const auto& c : cases) {
            // A fresh world per case keeps rumbles from earlier cases out of the recorded lists.
            RumbleWorld w;
            rumbleForImpact(w.g(), impact(c.type, c.power, player));
            const Rumbles& own = w.ctrl[player]->rumbles;
            const Rumbles& other = w.ctrl[1 - player]->rumbles;
            // The sizes are asserted before indexing so a short list cannot be read past its end.
            ASSERT_EQ(own.size(), c.own.size()) << static_cast<int>(c.type) << " " << c.power;
            ASSERT_EQ(other.size(), c.other.size()) << static_cast<int>(c.type) << " " << c.power;
            for (size_t i = 0; i < own.size(); ++i) {
                EXPECT_DOUBLE_EQ(own[i].first, c.own[i].first) << static_cast<int>(c.type) << " " << c.power;
                EXPECT_EQ(own[i].second, c.own[i].second) << static_cast<int>(c.type) << " " << c.power;
            }
            for (size_t i = 0; i < other.size(); ++i) {
                EXPECT_DOUBLE_EQ(other[i].first, c.other[i].first)
                    << static_cast<int>(c.type) << " " << c.power;
                EXPECT_EQ(other[i].second, c.other[i].second) << static_cast<int>(c.type) << " " << c.power;
            }
        }
    }
}

TEST(PadRumble, OnlyWithTheSettingAndAPlayer) {
    // Ids outside 0..1 must reach neither pad, even for a KO.
    for (int player : {-1, 2}) {
        RumbleWorld w;
        rumbleForImpact(w.g(), impact(FxType::KO, 0, player));
        EXPECT_TRUE(w.ctrl[0]->rumbles.empty() && w.ctrl[1]->rumbles.empty()) << player;
    }
    RumbleWorld w;
    w.g().settings.rumble = false;
    FxBus bus;
    // The returned token is what bus.remove takes later to disconnect the handler.
    const int token = connectPadRumble(bus, w.g());
    bus.emit(impact(FxType::KO, 0, 0));
    EXPECT_TRUE(w.ctrl[0]->rumbles.empty());
    // The setting is read when each event arrives, so turning it on after connecting takes effect
    // at once.
    w.g().settings.rumble = true;
    bus.emit(impact(FxType::KO, 0, 0));
    EXPECT_EQ(w.ctrl[0]->rumbles, (Rumbles{{1, 450}}));
    // A player without a controller feels nothing; the other still does.
    w.g().players[1].ctrl.reset();
    bus.emit(impact(FxType::KO, 0, 1));
    // Player 1 has no controller now, so only player 0's "other" KO rumble of 0.6 for 300 is
    // added.
    EXPECT_EQ(w.ctrl[0]->rumbles, (Rumbles{{1, 450}, {0.6, 300}}));
    bus.remove(token);
    bus.emit(impact(FxType::KO, 0, 0));
    // After removal the count stays at the two rumbles already recorded.
    EXPECT_EQ(w.ctrl[0]->rumbles.size(), 2u);
}

}  // namespace
}  // namespace kst::testing
