#pragma once
// The common part of every controller kind (keyboard, pad, computer, network,
// replay tape): one poll per dynamic tick fills a list of ActionBits events for
// one player, through the same edge and repeat rules for every kind.
#include <cstdint>
#include <functional>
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
    enum class Type : uint8_t { ACTION, CLOSE };
    Type type = Type::ACTION;
    ActionBits action = action::NEUTRAL;
    ControllerType source = ControllerType::KEYBOARD;
    bool operator==(const ControllerEvent&) const = default;
};

using ControllerEvents = std::vector<ControllerEvent>;

class Controller {
  public:
    explicit Controller(ControllerType t) : type(t) {}
    virtual ~Controller() = default;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    const ControllerType type;
    ObjectId harObjId = 0;   // the fighter it drives
    bool repeat = false;     // fights pass held directions on every poll
    int repeatTick = 0;      // static ticks until a held direction repeats
    ActionBits current = 0;  // union of the values sent in this poll
    ActionBits last = 0;     // current of the previous poll
    ActionBits queued = 0;   // sent first by the next menu poll; 0 for none

    // Sends one value through the edge and repeat rules and appends its event.
    void cmd(ActionBits value, ControllerEvents& events);
    // Fills the events of this dynamic tick.
    virtual void poll(ControllerEvents& events);
    // Once per static tick: the repeat count, then the kind's own work.
    virtual void tick();
    // Once per dynamic tick.
    virtual void dynamicTick() {}
    void setRepeat(bool on) { repeat = on; }
    void addHook(std::function<void(ActionBits)> hook) { hooks_.push_back(std::move(hook)); }
    void clearHooks() { hooks_.clear(); }
    // A close event ends the fight scene.
    void close(ControllerEvents& events);
    // Strength 0..1 for a duration in ms; only kinds with motors do anything.
    virtual void rumble(double strength, int ms) {
        (void)strength;
        (void)ms;
    }

  protected:
    // The kind's own part of a poll: calls cmd for each value it sends.
    virtual void pollValues(ControllerEvents& events) { (void)events; }
    virtual void staticTick() {}

  private:
    std::vector<std::function<void(ActionBits)>> hooks_;
};

}  // namespace kst
