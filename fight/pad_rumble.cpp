/*
 * Turns fight effect events into controller rumble. rumbleForImpact clamps the event's power and
 * picks, by event type, a strength and duration for the named player and for the opponent. It
 * sends each one through that player's controller, and connectPadRumble subscribes it to an effect
 * bus.
 */
#include "fight/pad_rumble.h"

#include <algorithm>
#include <cmath>

#include "core/game_state.h"
#include "core/numbers.h"

namespace kst {

namespace {

struct Rumble {
    double strength = 0;
    double ms = 0;  // none when 0
};

struct ImpactRumble {
    Rumble own;
    Rumble other;
};

// p is the event's power clamped to 0..60.
ImpactRumble impactRumble(FxType type, double p) {
    switch (type) {
        case FxType::HIT:
        case FxType::PROJECTILE_HIT:
        case FxType::HAZARD_HIT:
            // Power 45 gives the own pad min(1, 0.3 + 1) = 1 for 70 + 180 = 250 ms, and the other
            // pad min(0.5, 0.1 + 0.5) = 0.5 for 60 ms.
            return {{std::min(1.0, 0.3 + p / 45), 70 + 4 * p}, {std::min(0.5, 0.1 + p / 90), 60}};
        case FxType::BLOCK:
            return {{0.18, 60}, {}};
        case FxType::KO:
            return {{1, 450}, {0.6, 300}};
        case FxType::WALL_SLAM:
            return {{0.85, 260}, {}};
        case FxType::LANDING:
            // Landings under power 15 give no rumble at all.
            if (p < 15) return {};
            return {{std::min(0.8, 0.25 + p / 80), 140}, {}};
    }
    return {};
}

void send(GameState& gs, int player, const Rumble& r) {
    // A zero duration means no rumble, so types without a second entry send nothing to the
    // opponent.
    if (r.ms <= 0) return;
    Controller* c = gs.players[static_cast<size_t>(player)].ctrl.get();
    if (c) c->rumble(r.strength, static_cast<int>(num::roundHalfUpInt(r.ms)));
}

}  // namespace

void rumbleForImpact(GameState& gs, const FxEvent& e) {
    // Only player ids 0 and 1 pass, so 1 - playerId always names the other pad.
    if (!gs.settings.rumble || e.playerId < 0 || e.playerId > 1) return;
    // A NaN power counts as 0.
    const double p = std::isnan(e.power) ? 0.0 : num::clamp(e.power, 0.0, 60.0);
    const ImpactRumble r = impactRumble(e.type, p);
    send(gs, e.playerId, r.own);
    send(gs, 1 - e.playerId, r.other);
}

int connectPadRumble(FxBus& bus, GameState& gs) {
    return bus.add([&gs](const FxEvent& e) { rumbleForImpact(gs, e); });
}

}  // namespace kst
