#pragma once
// What keyboards and pads share: held controls combined into one value per
// poll, presses latched every static tick so that a short one is not lost
// between polls, and the special button and finisher keys.
#include <optional>

#include "core/controller.h"
#include "core/pad_state.h"
#include "fight/move_button.h"

namespace kst {

// The combination rule shared by keyboards and pads: what each binding holds.
struct HeldControls {
    bool upLeft = false, downLeft = false, upRight = false, downRight = false;
    bool left = false, right = false, up = false, down = false;
    bool punch = false, kick = false;
    bool special = false;
    bool scrap = false, destruction = false, fireIce = false;
};

// Directions in priority order (the first that holds wins), then buttons.
ActionBits combineHeld(const HeldControls& h);

// A pad's directions and buttons added to what is held.
void addPad(HeldControls& h, const PadState& pad);

// The key settings the human controllers follow while they run.
struct ControlSwitches {
    bool specialButton = true;
    bool finisherKeys = false;
    PadLayout padLayout = PadLayout::modern;
};

class HumanController : public Controller {
  public:
    using Controller::Controller;

    // Both must outlive the controller; without them there is no special
    // button (and the switches' defaults apply).
    void setFighters(const FighterLookup* fighters) { fighters_ = fighters; }
    void setSwitches(const ControlSwitches* switches) { switches_ = switches; }

    // What the player holds right now.
    virtual HeldControls held() const = 0;

  protected:
    const ControlSwitches& switches() const { return switches_ ? *switches_ : kDefaults; }
    void pollValues(ControllerEvents& events) override;
    void staticTick() override;

  private:
    struct Presses {
        bool punch = false, kick = false, special = false;
        bool scrap = false, destruction = false, fireIce = false;
    };
    // New presses since the previous sample join the latched ones.
    void sample(const HeldControls& now);

    static const ControlSwitches kDefaults;
    const FighterLookup* fighters_ = nullptr;
    const ControlSwitches* switches_ = nullptr;
    HeldControls previous_;
    Presses latched_;
    SpecialButton special_;
};

}  // namespace kst
