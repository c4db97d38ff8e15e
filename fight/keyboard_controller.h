#pragma once
// A player's keyboard: held keys combined into one ActionBits value per poll.
#include "core/controller.h"
#include "fight/key_bindings.h"
#include "fight/key_state.h"

namespace kst {

// The combination rule shared by keyboards and pads: what each binding holds.
struct HeldControls {
    bool upLeft = false, downLeft = false, upRight = false, downRight = false;
    bool left = false, right = false, up = false, down = false;
    bool punch = false, kick = false;
};

// Directions in priority order (the first that holds wins), then buttons.
ActionBits combineHeld(const HeldControls& h);

class KeyboardController : public Controller {
  public:
    KeyboardController(const KeyState& keys, KeyBindings bindings)
        : Controller(ControllerType::KEYBOARD), keys_(keys), bindings_(std::move(bindings)) {}

    const KeyBindings& bindings() const { return bindings_; }
    HeldControls held() const;

  protected:
    void pollValues(ControllerEvents& events) override;

  private:
    const KeyState& keys_;
    KeyBindings bindings_;
};

}  // namespace kst
