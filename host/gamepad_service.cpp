/*
 * Reads game pads through SDL by polling rather than events. update refreshes SDL's state, drops
 * pads that were pulled out, opens new devices (a mapped controller when SDL has a mapping, else a
 * raw joystick), reads every pad into a PadReport and emits the list only when it differs from the
 * last one sent. start must succeed first; until then update and rumble do nothing.
 */
#include "host/gamepad_service.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/log.h"

namespace kst {

namespace {

// The standard layout's 16 buttons from SDL's: a button, or a trigger axis.
struct ButtonSource {
    bool trigger;
    int sdl;
};
constexpr std::array<ButtonSource, 16> kStandardButtons = {{
    {false, SDL_CONTROLLER_BUTTON_A},
    {false, SDL_CONTROLLER_BUTTON_B},
    {false, SDL_CONTROLLER_BUTTON_X},
    {false, SDL_CONTROLLER_BUTTON_Y},
    {false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {true, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
    {false, SDL_CONTROLLER_BUTTON_BACK},
    {false, SDL_CONTROLLER_BUTTON_START},
    {false, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {false, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {false, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {false, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {false, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
}};

// The standard layout's four stick axes, left then right, each x before y.
constexpr std::array<SDL_GameControllerAxis, 4> kStandardAxes = {
    SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY};

// SDL's hat bits as one axis the way a raw pad's hat reads elsewhere: eight
// positions from -1 (up) clockwise in steps of 2/7, and 9/7 at rest.
// Indexed by SDL's hat bits (1 up, 2 right, 4 down, 8 left); -1 for centred.
constexpr std::array<int, 16> kHatPosition = {-1, 0, 2, 1, 4, -1, 3, -1, 6, 7, -1, -1, 5, -1, -1, -1};

// Masking to the low four bits lets any byte index the table: bit 1 (up) gives position 0, so
// -1.0; bits 3 (up and right) give 1, so -5/7; 0 gives -1, so 9/7.
double hatAxisValue(Uint8 hat) {
    const int t = kHatPosition[hat & 15u];
    return t < 0 ? 9.0 / 7.0 : t * 2.0 / 7.0 - 1.0;
}

// Dividing by the positive maximum maps 32767 to 1.0; -32768 would come out just under -1 and is
// held at -1.
double axisValue(Sint16 v) {
    return std::max(-1.0, v / 32767.0);
}

// SDL reports 0 when the vendor or product is not known; that becomes no value.
std::optional<uint16_t> usbId(Uint16 id) {
    return id ? std::optional<uint16_t>(id) : std::nullopt;
}

// Strength is held to 0..1 and scaled to SDL's 16-bit motor range: 0.5 gives 32767.5, rounded to
// 32768.
Uint16 motor(double strength) {
    return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0, 1.0) * 65535.0));
}

}  // namespace

// A mapped controller still has a joystick underneath; a raw pad holds its joystick directly.
SDL_Joystick* GamepadService::Pad::joystick() const {
    return controller ? SDL_GameControllerGetJoystick(controller.get()) : raw.get();
}

GamepadService::GamepadService(std::function<void(const Json&)> emit) : emit_(std::move(emit)) {}

GamepadService::~GamepadService() {
    // Pads are closed first, so their closers run while the controller subsystem is still up.
    pads_.clear();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadService::start() {
    // Calls after a success change nothing and report true.
    if (subsystem_) return true;
    // Buttons by position as the standard layout has them, not by the labels
    // printed on Nintendo pads.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logLine("pads", std::string("no gamepads: ") + SDL_GetError());
        return false;
    }
    subsystem_ = true;
    // This service reads the pads itself; their events would only fill the queue.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    return true;
}

void GamepadService::open(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    Pad pad;
    pad.number = id;
    if (SDL_IsGameController(deviceIndex)) {
        pad.controller.reset(SDL_GameControllerOpen(deviceIndex));
    } else {
        pad.raw.reset(SDL_JoystickOpen(deviceIndex));
    }
    if (!pad.controller && !pad.raw) {
        const char* name = SDL_JoystickNameForIndex(deviceIndex);
        logLine("pads", std::string(name ? name : "a gamepad") + " could not be opened: " + SDL_GetError());
        // Remembered so that update does not try, and log, the same device again on every tick.
        refused_.insert(id);
        return;
    }
    pads_.push_back(std::move(pad));
}

void GamepadService::update() {
    if (!subsystem_) return;
    // With pad events ignored, this call is what refreshes the state that everything below reads.
    SDL_GameControllerUpdate();
    // Detached pads go first, so their ids no longer count as known when the device list is
    // walked.
    std::erase_if(pads_, [](const Pad& p) { return !SDL_JoystickGetAttached(p.joystick()); });
    std::set<SDL_JoystickID> present;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (id < 0) continue;
        present.insert(id);
        const bool known =
            std::any_of(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.number == id; });
        if (!known && !refused_.contains(id)) open(i);
    }
    // A refused device that has left SDL's list is forgotten, so plugging it back in tries it
    // again.
    std::erase_if(refused_, [&present](SDL_JoystickID id) { return !present.contains(id); });

    std::vector<PadReport> reports;
    reports.reserve(pads_.size());
    for (const Pad& p : pads_) reports.push_back(read(p));
    // Nothing is emitted while every report equals the last list sent; the first call always
    // emits, even an empty list.
    if (sent_ && *sent_ == reports) return;
    sent_ = reports;
    emit_(padReportsToJson(reports));
}

PadReport GamepadService::read(const Pad& pad) const {
    PadReport r;
    r.number = pad.number;
    SDL_Joystick* js = pad.joystick();
    const char* name = SDL_JoystickName(js);
    r.name = name ? name : "";
    r.vendor = usbId(SDL_JoystickGetVendor(js));
    r.product = usbId(SDL_JoystickGetProduct(js));
    if (SDL_GameController* gc = pad.controller.get()) {
        if (const char* n = SDL_GameControllerName(gc)) r.name = n;
        for (size_t i = 0; i < kStandardButtons.size(); ++i) {
            const ButtonSource& b = kStandardButtons[i];
            double v;
            bool down;
            if (b.trigger) {
                v = std::clamp(
                    SDL_GameControllerGetAxis(gc, static_cast<SDL_GameControllerAxis>(b.sdl)) / 32767.0, 0.0,
                    1.0);
                // At half travel, 16384/32767 is about 0.5, above kTriggerPressed (30/255), so the
                // trigger also counts as down.
                down = v > kTriggerPressed;
            } else {
                down = SDL_GameControllerGetButton(gc, static_cast<SDL_GameControllerButton>(b.sdl)) != 0;
                v = down ? 1.0 : 0.0;
            }
            r.buttons.push_back(v);
            // Bit i of pressed follows position i of buttons.
            if (down) r.pressed |= 1u << i;
        }
        for (SDL_GameControllerAxis a : kStandardAxes)
            r.axes.push_back(axisValue(SDL_GameControllerGetAxis(gc, a)));
        return r;
    }
    // No mapping: buttons and axes as the device numbers them, then its first hat as one more axis.
    r.mapping = "";
    const auto buttons =
        std::min<size_t>(static_cast<size_t>(std::max(0, SDL_JoystickNumButtons(js))), kMaxPadButtons);
    for (size_t i = 0; i < buttons; ++i) {
        const bool down = SDL_JoystickGetButton(js, static_cast<int>(i)) != 0;
        r.buttons.push_back(down ? 1.0 : 0.0);
        if (down) r.pressed |= 1u << i;
    }
    const auto axes =
        std::min<size_t>(static_cast<size_t>(std::max(0, SDL_JoystickNumAxes(js))), kMaxPadAxes - 1);
    for (size_t i = 0; i < axes; ++i)
        r.axes.push_back(axisValue(SDL_JoystickGetAxis(js, static_cast<int>(i))));
    // Set even when the device has no hat; hat is then given no index here.
    r.hatKnown = true;
    if (SDL_JoystickNumHats(js) > 0) {
        r.hat = static_cast<int>(r.axes.size());
        r.axes.push_back(hatAxisValue(SDL_JoystickGetHat(js, 0)));
    }
    return r;
}

void GamepadService::rumble(const PadRumbleArgs& args) {
    if (!subsystem_) return;
    for (const Pad& p : pads_) {
        if (p.number != args.number) continue;
        // The duration is held to 0..10 seconds and rounded to whole milliseconds.
        const auto ms = static_cast<Uint32>(std::lround(std::clamp(args.ms, 0.0, 10000.0)));
        // A pad without motors answers an error; nobody needs to hear it.
        if (p.controller) {
            SDL_GameControllerRumble(p.controller.get(), motor(args.strong), motor(args.weak), ms);
        } else {
            SDL_JoystickRumble(p.raw.get(), motor(args.strong), motor(args.weak), ms);
        }
        // Only the first pad with that number is driven; an unknown number does nothing.
        return;
    }
}

}  // namespace kst
