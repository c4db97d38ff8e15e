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

    KeyboardController(const KeyState& keys, KeyBindings bindings, PadSource pad = {})
        : HumanController(ControllerType::KEYBOARD),
          keys_(keys),
          bindings_(std::move(bindings)),
          pad_(std::move(pad)) {}

    const KeyBindings& bindings() const { return bindings_; }
    HeldControls held() const override;

  private:
    const KeyState& keys_;
    KeyBindings bindings_;
    PadSource pad_;
};

}  // namespace kst
