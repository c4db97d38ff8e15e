#pragma once
// A player's gamepad: the pad's directions and buttons combined as a keyboard's
// keys are. The pad is known by its identity too, so that when it is unplugged
// and plugged in again at another index the controller follows it.
#include <functional>
#include <string>

#include "core/pad_layer.h"
#include "fight/human_controller.h"

namespace kst {

class GamepadController : public HumanController {
  public:
    // `onFollow` hears the new index when the pad turned up at another one.
    // `otherPad` gives the other player's pad index (-1 for none), which is
    // never taken.
    GamepadController(PadLayer& pads, int index, std::string identity,
                      std::function<void(int index)> onFollow = {}, std::function<int()> otherPad = {})
        : HumanController(ControllerType::GAMEPAD),
          pads_(pads),
          index_(index),
          identity_(std::move(identity)),
          onFollow_(std::move(onFollow)),
          otherPad_(std::move(otherPad)) {}

    int index() const { return index_; }
    HeldControls held() const override;
    // Asks the pad's motors; nothing while the pad is gone.
    void rumble(double strength, int ms) override;

  protected:
    void staticTick() override;

  private:
    // Whether the pad went away and its identity shows at another index.
    void follow();

    PadLayer& pads_;
    int index_;
    std::string identity_;
    std::function<void(int)> onFollow_;
    std::function<int()> otherPad_;
};

}  // namespace kst
