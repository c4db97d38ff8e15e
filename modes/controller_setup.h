#pragma once
// Which device drives each player, from the key settings: a gamepad on its
// assigned pad, or a keyboard on the player's own bindings that may also read a
// free pad. The pads are re-found by their identity first.
#include <array>
#include <functional>
#include <memory>

#include "core/pad_layer.h"
#include "fight/human_controller.h"
#include "fight/key_state.h"
#include "modes/settings.h"

namespace kst {

class GameState;

// Each assigned pad whose index now holds another pad moves to the first
// connected pad with its identity that is not the other player's pad; without
// a match the index stays. True when keys.gamepad1 or keys.gamepad2 changed.
bool refindAssignedPads(Settings& s, const PadLayer& pads);

// The pad each player's keyboard also reads, -1 for none: with keys.autoPads
// on, among the players not set to GAMEPAD the first takes the first connected
// pad that no GAMEPAD player has as its assigned pad, the second the second.
std::array<int, 2> autoPads(const Settings& s, const PadLayer& pads);

// The key settings the running controllers follow.
ControlSwitches controlSwitchesFrom(const Settings& s);

// What the human controllers read; all must outlive them.
struct ControllerInputs {
    const KeyState& keys;
    PadLayer& pads;
    const FighterLookup* fighters = nullptr;
    const ControlSwitches* switches = nullptr;
    // Heard when a controller changed the settings (a pad followed elsewhere).
    std::function<void()> settingsChanged;
};

// The human controller of one player as the settings say. `s` must outlive it:
// a keyboard asks for its free pad on every read, as pads come and go.
std::unique_ptr<HumanController> makeHumanController(Settings& s, int player, const ControllerInputs& in);

// Re-finds the pads, then re-creates both players' controllers where a person
// plays (a computer's, a network peer's or a tape's stays), each keeping its
// fighter and repeat switch.
void reconfigureControllers(GameState& gs, Settings& s, const ControllerInputs& in);

}  // namespace kst
