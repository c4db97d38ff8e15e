#pragma once
// Plays one player's recorded inputs back into the fight at their ticks. A
// computer's recording is exact: a tick without records sends nothing. A
// person's repeats its last value (at first neutral), as the recorder left
// out the unchanged ones. Past the recording's last tick it closes the fight.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/controller.h"
#include "replay/replay_tape.h"

namespace kst {

class ReplayController : public Controller {
  public:
    // `tick` tells the fight's tick as the poll runs; `reseed` sets the fight's
    // random generator.
    ReplayController(std::shared_ptr<const ReplayTape> tape, int player, bool exact,
                     std::function<int64_t()> tick, std::function<void(uint32_t)> reseed);

    bool exact() const { return exact_; }
    // Heard instead of the close event once the recording has run out (the
    // viewer keeps its last picture rather than leaving the fight).
    void setOnEnd(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }
    // The fight was put back to `tick` (a seek): the next poll plays the tick after it.
    void rewind(int64_t tick);

  protected:
    void pollValues(ControllerEvents& events) override;

  private:
    void send(ActionBits value, ControllerEvents& events);

    std::shared_ptr<const ReplayTape> tape_;
    int player_;
    bool exact_;
    std::function<int64_t()> tick_;
    std::function<void(uint32_t)> reseed_;
    std::function<void()> onEnd_;
    int64_t polledTick_ = 0;
    ActionBits lastValue_ = action::NEUTRAL;
};

}  // namespace kst
