#pragma once
// The part of a controller the game state drives: every kind (keyboard, pad,
// computer, network, replay tape) ticks, polls into events and rumbles.
#include <cstdint>
#include <vector>

#include "core/action_bits.h"
#include "core/game_object.h"

namespace kst {

enum class ControllerType : int32_t {
    KEYBOARD = 0,
    GAMEPAD = 1,
    NETWORK = 2,
    AI = 3,
    REC = 4,
    SPECTATOR = 5
};

struct ControllerEvent {
    enum class Type { ACTION, CLOSE };
    Type type = Type::ACTION;
    ActionBits action = kActionNeutral;
    ControllerType source = ControllerType::KEYBOARD;
};

class Controller {
  public:
    explicit Controller(ControllerType type) : type(type) {}
    virtual ~Controller() = default;

    // Once per static tick.
    virtual void tick() = 0;
    // Once per dynamic tick.
    virtual void dynamicTick() = 0;
    // Fills the events of this poll.
    virtual void poll(std::vector<ControllerEvent>& events) = 0;
    // strength 0..1, duration 0..10000 ms.
    virtual void rumble(double strength, int ms) = 0;

    const ControllerType type;
    ObjectId harObjId = 0;
    // A value sent first by the next poll; 0 for none.
    ActionBits queued = 0;
};

}  // namespace kst
