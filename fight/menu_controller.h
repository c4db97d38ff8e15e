#pragma once
// The menu poll: menus, the pause menu and escape during a fight read fixed
// keys and every connected pad, whoever the players are.
#include <functional>

#include "core/controller.h"
#include "core/pad_layer.h"
#include "fight/key_state.h"

namespace kst {

// Where the game is when the menus poll.
struct MenuPlace {
    bool fightScene = false;  // an arena is the running scene
    bool fighting = false;    // the players are fighting: the pause menu is closed
};

class MenuController : public Controller {
  public:
    using Where = std::function<MenuPlace()>;

    // `pads` may be null (no pads); both it and `keys` must outlive the controller.
    MenuController(const KeyState& keys, const PadLayer* pads, Where where)
        : Controller(ControllerType::KEYBOARD), keys_(keys), pads_(pads), where_(std::move(where)) {}

  protected:
    void pollValues(ControllerEvents& events) override;
    // Samples the fixed keys every static tick: a press shorter than the time
    // between two polls (a fight tick lasts up to 48 ms) is still sent once.
    void staticTick() override;

  private:
    ActionBits heldKeys() const;

    const KeyState& keys_;
    const PadLayer* pads_;
    Where where_;
    ActionBits sampled_ = 0;  // the fixed keys held at the last sample
    ActionBits latched_ = 0;  // presses sampled since the last poll
};

}  // namespace kst
