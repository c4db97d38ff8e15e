#pragma once
// The common part of every controller kind: one poll per dynamic tick fills a
// list of ActionBits events for one player.
#include <cstdint>
#include <functional>
#include <vector>

#include "fight/action_bits.h"

namespace kst {

struct FighterEvent;

enum class ControllerType : uint8_t {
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
    explicit Controller(ControllerType type) : type_(type) {}
    virtual ~Controller() = default;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    ControllerType type() const { return type_; }

    uint32_t harObjId = 0;   // the fighter it drives
    bool repeat = false;     // fights pass held directions on every poll
    int repeatTick = 0;      // static ticks until a held direction repeats
    ActionBits current = 0;  // union of the values sent in this poll
    ActionBits last = 0;     // current of the previous poll
    ActionBits queued = 0;   // sent first by the next menu poll

    // Sends one value through the edge and repeat rules and appends its event.
    void cmd(ActionBits value, ControllerEvents& events);
    // Fills the events of this dynamic tick.
    void poll(ControllerEvents& events);
    // Once per static tick.
    void tick();
    void setRepeat(bool on) { repeat = on; }
    void addHook(std::function<void(ActionBits)> hook) { hooks_.push_back(std::move(hook)); }
    void clearHooks() { hooks_.clear(); }
    // A close event ends the fight scene.
    void close(ControllerEvents& events);
    // The events of the fighter this controller drives; the computer opponent
    // listens here, other kinds ignore them.
    virtual void harHook(const FighterEvent& e) { (void)e; }
    // Strength 0..1 for a duration in ms; only kinds with motors do anything.
    virtual void rumble(double strength, int ms) {
        (void)strength;
        (void)ms;
    }

  protected:
    // The kind's own part of a poll: calls cmd for each value it sends.
    virtual void pollValues(ControllerEvents& events) = 0;
    virtual void staticTick() {}

  private:
    ControllerType type_;
    std::vector<std::function<void(ActionBits)>> hooks_;
};

}  // namespace kst
