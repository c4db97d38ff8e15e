#pragma once
// A player's keyboard: held keys, and the pad it may also read, combined into
// one ActionBits value per poll.
#include <functional>
#include <optional>

#include "fight/human_controller.h"
#include "fight/key_bindings.h"
#include "fight/key_state.h"

namespace kst {

class KeyboardController : public HumanController {
  public:
    // The pad a keyboard also reads (none when it has none right now).
    using PadSource = std::function<std::optional<PadState>(PadLayout)>;
    // Rumbles that pad, if there is one.
    using PadRumble = std::function<void(double strength, int ms)>;

    KeyboardController(const KeyState& keys, KeyBindings bindings, PadSource pad = {}, PadRumble rumble = {})
        : HumanController(ControllerType::KEYBOARD),
          keys_(keys),
          bindings_(std::move(bindings)),
          pad_(std::move(pad)),
          rumble_(std::move(rumble)) {}

    const KeyBindings& bindings() const { return bindings_; }
    HeldControls held() const override;
    void rumble(double strength, int ms) override {
        if (rumble_) rumble_(strength, ms);
    }

  private:
    const KeyState& keys_;
    KeyBindings bindings_;
    PadSource pad_;
    PadRumble rumble_;
};

}  // namespace kst
