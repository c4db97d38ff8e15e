#pragma once
// The host's pad reader on SDL's game controller API. Everything runs on the
// game thread: `update`, once per static tick, reads SDL's device list and
// every pad, and reports the whole list whenever anything changed.
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/host_services.h"
#include "core/pad_report.h"

namespace kst {

// A trigger counts as pressed beyond this much of its travel.
inline constexpr double kTriggerPressed = 30.0 / 255.0;

class GamepadService {
  public:
    // `emit` carries the `pads` event's payload.
    explicit GamepadService(std::function<void(const Json&)> emit);
    ~GamepadService();
    GamepadService(const GamepadService&) = delete;
    GamepadService& operator=(const GamepadService&) = delete;

    // `pads_start`: the first call opens SDL's game controller subsystem;
    // true while pads can be read.
    bool start();
    // `pads_rumble`: both motors for a while; dropped for an unknown pad,
    // before `start`, and where the pad cannot rumble.
    void rumble(const PadRumbleArgs& args);
    // Finds pads plugged in and pulled out, reads every pad, and emits the
    // list when it differs from the last one sent.
    void update();

  private:
    struct ControllerCloser {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    struct JoystickCloser {
        void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); }
    };
    // An open pad: a mapped controller, or a joystick reported raw.
    struct Pad {
        SDL_JoystickID number = -1;
        std::unique_ptr<SDL_GameController, ControllerCloser> controller;
        std::unique_ptr<SDL_Joystick, JoystickCloser> raw;
        SDL_Joystick* joystick() const;
    };
    void open(int deviceIndex);
    PadReport read(const Pad& pad) const;

    std::function<void(const Json&)> emit_;
    bool subsystem_ = false;
    std::vector<Pad> pads_;  // in the order they arrived
    // Devices that would not open are not tried again while they stay.
    std::set<SDL_JoystickID> refused_;
    std::optional<std::vector<PadReport>> sent_;
};

}  // namespace kst
