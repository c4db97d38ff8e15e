#pragma once
// The fight's impacts felt in the players' pads.
// fx_event.h uses std::string without including it.
#include <string>

#include "fight/fx_event.h"

namespace kst {

class GameState;

// Rumbles the controllers of the player the event names ("own") and of the
// opponent for one impact, by the event's type and power, while the rumble
// setting is on.
void rumbleForImpact(GameState& gs, const FxEvent& e);

// Listens on the bus; returns the token for FxBus::remove. The game state must
// outlive the listener.
int connectPadRumble(FxBus& bus, GameState& gs);

}  // namespace kst
