/*
 * Implements the edge and repeat rules shared by all controllers. poll copies current into last
 * and clears it, then the kind's pollValues calls cmd for each value. tick counts repeatTick down
 * once per static tick.
 */
#include "core/controller.h"

namespace kst {

void Controller::cmd(ActionBits value, ControllerEvents& events) {
    current |= value;
    // Buttons fire on the press only.
    value &= static_cast<ActionBits>(~(last & action::BUTTONS));
    if (!repeat && (value & action::DIRECTIONS)) {
        // A new press, or an expired count, lets the direction through and rearms 30 static ticks;
        // otherwise the held direction is dropped.
        if (repeatTick == 0 || !(last & action::DIRECTIONS)) {
            repeatTick = 30;
        } else {
            value &= static_cast<ActionBits>(~action::DIRECTIONS);
        }
    }
    if (value == 0) value = action::NEUTRAL;
    for (auto& hook : hooks_) hook(value);
    events.push_back({ControllerEvent::Type::ACTION, value, type});
}

void Controller::poll(ControllerEvents& events) {
    last = current;
    current = 0;
    pollValues(events);
}

void Controller::tick() {
    if (repeatTick > 0) --repeatTick;
    staticTick();
}

void Controller::close(ControllerEvents& events) {
    events.push_back({ControllerEvent::Type::CLOSE, 0, type});
}

}  // namespace kst
