// Pads end to end through SDL's virtual joysticks: plugged in, read into the
// pad layer's state, rumbled, pulled out and plugged in again. No hardware and
// no display are needed; pads of the machine running the test are ignored.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/pad_layer.h"
#include "fight/arena_scene.h"
#include "fight/fighter.h"
#include "fight/gamepad_controller.h"
#include "fight/menu_controller.h"
#include "host/platform_host_services.h"
#include "modes/headless_fight.h"
#include "tests/modes/kit_fight_files.h"

namespace kst {
namespace {

// One virtual device, with the rumble its descriptor's callback was asked for.
class VirtualPad {
  public:
    // Describes a virtual joystick of the given type and counts, with fixed vendor and product ids
    // and this object as userdata, then attaches it at once.
    VirtualPad(Uint16 type, Uint16 axes, Uint16 buttons, Uint16 hats, const char* name) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = type;
        d.naxes = axes;
        d.nbuttons = buttons;
        d.nhats = hats;
        d.vendor_id = 0x045e;
        d.product_id = 0x028e;
        d.name = name;
        d.userdata = this;
        // The lambda captures nothing so it converts to the C callback; the userdata pointer
        // routes each call to the pad it belongs to, recording the low and high motor values.
        d.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualPad*>(self)->rumbles.push_back({low, high});
            return 0;
        };
        desc_ = d;
        attach();
    }
    ~VirtualPad() { detach(); }
    // Copying is deleted because the descriptor's userdata holds this object's address for the
    // rumble callback.
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void attach() {
        // The device index is only valid until devices change, so the instance id is kept for
        // detach to find the device again.
        const int index = SDL_JoystickAttachVirtualEx(&desc_);
        ASSERT_GE(index, 0) << SDL_GetError();
        id_ = SDL_JoystickGetDeviceInstanceID(index);
        handle_ = SDL_JoystickOpen(index);
        ASSERT_NE(handle_, nullptr) << SDL_GetError();
        // A virtual trigger rests in the middle of its axis otherwise.
        for (int a = 0; a < desc_.naxes; ++a) {
            // Only game-controller pads have triggers at these axis indices; -32768 is the lowest
            // axis value.
            if (desc_.type == SDL_JOYSTICK_TYPE_GAMECONTROLLER &&
                (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) {
                axis(a, -32768);
            }
        }
    }
    // The null handle check makes a second detach do nothing, so a test can detach early and the
    // destructor still runs cleanly.
    void detach() {
        if (!handle_) return;
        // Indices shift as devices come and go, so the pad's current index is searched for by its
        // instance id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        }
        SDL_JoystickClose(handle_);
        handle_ = nullptr;
    }
    // Values set on the handle are seen by the tests only after the next host update, which each
    // read below does first.
    void button(int b, bool down) { SDL_JoystickSetVirtualButton(handle_, b, down ? 1 : 0); }
    void axis(int a, Sint16 v) { SDL_JoystickSetVirtualAxis(handle_, a, v); }
    // Only hat 0 is ever set.
    void hat(Uint8 v) { SDL_JoystickSetVirtualHat(handle_, 0, v); }

    // One entry per rumble call, in call order, as the low and high motor values.
    std::vector<std::pair<Uint16, Uint16>> rumbles;

  private:
    SDL_VirtualJoystickDesc desc_{};
    SDL_JoystickID id_ = -1;
    SDL_Joystick* handle_ = nullptr;
};

struct PadWorld {
    // The constructor starts the pad layer and runs one update, so pads already attached are
    // listed before a test begins; host is declared before pads because pads takes host's address.
    PadWorld() {
        // Only the virtual pads matter; no device scanning beyond what SDL must do.
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        pads.start();
        host.update();
    }
    // The slot of the pad with this name, if it is listed.
    std::optional<int> slotOf(const std::string& name) const {
        // Slots are searched by display name on every call, because a slot empties and refills as
        // a pad is pulled out and plugged in.
        for (int i : pads.connectedIndices()) {
            if (pads.displayName(i) == name) return i;
        }
        return std::nullopt;
    }
    // Updates the host first so the pad's latest values are read, always in the modern layout; an
    // unlisted pad fails the check and gives an all-released state.
    PadState state(const std::string& name) {
        host.update();
        auto slot = slotOf(name);
        EXPECT_TRUE(slot.has_value()) << name << " is not listed";
        return slot ? *pads.state(*slot, PadLayout::modern) : PadState{};
    }

    PlatformHostServices host;
    PadLayer pads{&host};
};

TEST(GamepadService, MappedPadFromPlugToUnplug) {
    PadWorld w;
    ASSERT_EQ(w.pads.source(), PadSource::shell);
    const std::string name = "Kestrom Virtual Pad";
    // All controller axes and buttons up to the d-pad make the descriptor a full standard
    // controller that gets the standard mapping.
    auto pad = std::make_unique<VirtualPad>(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0, name.c_str());
    // A newly plugged pad reads as all released; the triggers set low at attach keep special off.
    EXPECT_EQ(w.state(name), PadState{});
    const int slot = *w.slotOf(name);
    // The identity joins the name, the mapping kind and the vendor and product ids as four hex
    // digits.
    EXPECT_EQ(w.pads.identity(slot), name + " (STANDARD GAMEPAD Vendor: 045e Product: 028e)");
    EXPECT_EQ(w.pads.list()[static_cast<size_t>(slot)]->mapping, "standard");

    // The d-pad and face buttons.
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    // In the modern layout the south button sets both kick and a.
    pad->button(SDL_CONTROLLER_BUTTON_A, true);
    PadState s = w.state(name);
    EXPECT_TRUE(s.left && s.kick && s.a);
    EXPECT_FALSE(s.right || s.up || s.down || s.punch);
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    pad->button(SDL_CONTROLLER_BUTTON_A, false);
    pad->button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    pad->button(SDL_CONTROLLER_BUTTON_START, true);
    s = w.state(name);
    EXPECT_TRUE(s.punch && s.start);
    EXPECT_FALSE(s.left || s.kick);
    pad->button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    pad->button(SDL_CONTROLLER_BUTTON_START, false);

    // The stick, and a trigger read as an analogue button.
    pad->axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pad->axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    s = w.state(name);
    EXPECT_TRUE(s.up && s.special);
    const PadButton lt = w.pads.list()[static_cast<size_t>(slot)]->buttons[padbutton::LT];
    // The trigger is kept as an analogue button of value 1 with both flags set, and axis 1, the
    // left stick's Y, is scaled to -1.
    EXPECT_EQ(lt, (PadButton{1, true, true}));
    EXPECT_EQ(w.pads.list()[static_cast<size_t>(slot)]->axes[1], -1);
    pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pad->axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    EXPECT_EQ(w.state(name), PadState{});

    // Rumble reaches the device's motors, clamped on the way.
    w.pads.rumble(slot, 2.0, 20000);
    w.pads.rumble(slot, 0.5, 100);
    // ASSERT_GE tolerates extra rumble calls besides these two.
    ASSERT_GE(pad->rumbles.size(), 2u);
    EXPECT_EQ(pad->rumbles[0], std::make_pair(Uint16{65535}, Uint16{65535}));
    EXPECT_EQ(pad->rumbles[1], std::make_pair(Uint16{32768}, Uint16{32768}));

    // Pulled out: the slot empties at the next read.
    pad->detach();
    // The update sees the removal: the old slot's identity is empty and it has no state.
    w.host.update();
    EXPECT_EQ(w.slotOf(name), std::nullopt);
    EXPECT_EQ(w.pads.identity(slot), "");
    EXPECT_EQ(w.pads.state(slot, PadLayout::modern), std::nullopt);

    // Plugged in again: the same identity in the first free slot, read at once.
    pad->attach();
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    s = w.state(name);
    EXPECT_TRUE(s.down);
    EXPECT_EQ(w.slotOf(name), slot);
    EXPECT_EQ(w.pads.identity(slot), name + " (STANDARD GAMEPAD Vendor: 045e Product: 028e)");
}

TEST(GamepadService, RawJoystickWithAHatHeldAtPlugIn) {
    PadWorld w;
    const std::string name = "Kestrom Virtual Stick";
    // An arcade stick with two axes, twelve buttons and one hat gets no gamepad mapping, so raw
    // buttons and the hat are read.
    VirtualPad stick(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 12, 1, name.c_str());
    // Hat and button are set before the first read, so they must show in the very first state
    // after plugging in.
    stick.hat(SDL_HAT_UP | SDL_HAT_RIGHT);
    stick.button(0, true);
    PadState s = w.state(name);
    const int slot = *w.slotOf(name);
    const PadRecord& rec = *w.pads.list()[static_cast<size_t>(slot)];
    EXPECT_EQ(rec.mapping, "");
    // The hat is listed as a third axis after the two real ones.
    ASSERT_EQ(rec.axes.size(), 3u);  // two axes and the hat
    // Raw button 0 reads as kick and a, like a mapped pad's south button.
    EXPECT_TRUE(s.up && s.right && s.kick && s.a);
    EXPECT_FALSE(s.down || s.left);

    stick.hat(SDL_HAT_CENTERED);
    stick.button(0, false);
    // Raw button 2 reads as punch and x.
    stick.button(2, true);
    s = w.state(name);
    EXPECT_TRUE(s.punch && s.x);
    EXPECT_FALSE(s.up || s.right);
    stick.hat(SDL_HAT_LEFTDOWN);
    s = w.state(name);
    EXPECT_TRUE(s.left && s.down);

    // 0.25 becomes 16384, 0.25 times 65535 rounded, on both motors.
    w.pads.rumble(slot, 0.25, 50);
    ASSERT_EQ(stick.rumbles.size(), 1u);
    EXPECT_EQ(stick.rumbles[0], std::make_pair(Uint16{16384}, Uint16{16384}));
}

TEST(GamepadService, ReportsOnlyChanges) {
    // Reports are counted straight from the host, with no pad layer, to see when a pads list is
    // sent.
    PlatformHostServices host;
    int reports = 0;
    host.listen("pads", [&reports](const Json&) { ++reports; });
    HostAnswer started;
    host.call("pads_start", Json::object(), [&started](const HostAnswer& a) { started = a; });
    // The answer is checked right after call, so pads_start answers before call returns.
    EXPECT_EQ(started.result, true);
    host.update();
    const int first = reports;
    EXPECT_EQ(first, 1);  // the first list is always sent, empty or not
    // A second update with nothing changed sends no report.
    host.update();
    EXPECT_EQ(reports, first);
    VirtualPad pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                   SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0, "Kestrom Quiet Pad");
    // Plugging in changes the list, so exactly one report follows.
    host.update();
    EXPECT_EQ(reports, first + 1);
    host.update();
    EXPECT_EQ(reports, first + 1);
    // A button press changes the pad's state, which also counts as a change worth a report.
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    host.update();
    EXPECT_EQ(reports, first + 2);
    // A rumble for a pad the host does not know is dropped without an error.
    HostAnswer rumbled{"none", "none"};
    // Slot 2^30 matches no pad; the answer must still arrive, with a null result and no error.
    host.call("pads_rumble", {{"number", 1u << 30}, {"strong", 1}, {"weak", 1}, {"ms", 10}},
              [&rumbled](const HostAnswer& a) { rumbled = a; });
    EXPECT_EQ(rumbled.result, nullptr);
    EXPECT_EQ(rumbled.error, std::nullopt);
}

TEST(GamepadService, BackAndStartReachTheMenuPoll) {
    PadWorld w;
    VirtualPad pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                   SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0, "Kestrom Menu Pad");
    KeyState keys;
    MenuPlace place{true, true};
    // The lambda is asked for the place on every poll, so assigning place changes how the next
    // poll reads the pad.
    MenuController menu(keys, &w.pads, [&place] { return place; });
    // Each poll updates the host, turns the pad into menu events and returns their action bits in
    // order, compared as plain values.
    auto poll = [&] {
        w.host.update();
        ControllerEvents ev;
        menu.poll(ev);
        std::vector<ActionBits> out;
        for (const auto& e : ev) out.push_back(e.action);
        return out;
    };
    using V = std::vector<ActionBits>;
    EXPECT_EQ(poll(), V{1});
    pad.button(SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_EQ(poll(), V{128}) << "back pauses a fight";
    pad.button(SDL_CONTROLLER_BUTTON_BACK, false);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(poll(), V{1}) << "the d-pad is the fighter's while fighting";
    // {true, true} goes with the fight-time messages and {false, false} with the menu one; the
    // change applies from the next poll, where start held with the d-pad gives two events.
    place = {false, false};
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(poll(), (V{4, 16})) << "start chooses and the d-pad moves in a menu";
}

// A pad drives a fighter in a real arena: the d-pad walks it, a face button
// starts a punch, all read through SDL, the pad layer and the gamepad controller.
TEST(GamepadService, AVirtualPadMovesAFighterAndStartsAPunch) {
    PadWorld w;
    const std::string name = "Kestrom Fight Pad";
    VirtualPad pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                   SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0, name.c_str());
    w.host.update();
    const int slot = *w.slotOf(name);

    // The fight runs headless on the kit's fight files, in arena 0 with robots 11 and 12 and idle
    // set.
    auto files = fixture::kitFightFiles();
    HeadlessOptions o;
    o.fight.arena = 0;
    o.fight.robot = {11, 12};
    o.idle = true;
    HeadlessFight fight(*files, o);
    GameState& gs = fight.runtime().gs;
    // Player 0 is driven by the virtual pad through a controller bound to its slot and identity.
    gs.players[0].ctrl = std::make_unique<GamepadController>(w.pads, slot, w.pads.identity(slot));
    // The current scene must be the arena, or there is no fighter record to watch.
    auto* arena = dynamic_cast<ArenaScene*>(gs.sc.get());
    ASSERT_NE(arena, nullptr);
    FighterRecord* me = arena->fighter(0);
    ASSERT_NE(me, nullptr);
    // Each tick updates the host before stepping, so the controller sees the pad's latest buttons;
    // every step must succeed.
    auto run = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            w.host.update();
            ASSERT_TRUE(fight.step());
        }
    };
    // 400 ticks are allowed before the fighter must be standing.
    run(400);  // the round is announced and the fight is on
    ASSERT_EQ(me->state, FighterState::STANDING);

    const double startX = me->obj->posX;
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    run(20);
    // More than 5 units of movement in 20 ticks counts as walking.
    EXPECT_GT(me->obj->posX, startX + 5) << "the d-pad walks the fighter towards its opponent";
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    // The 20 ticks after release let the walk end before the punch is tried.
    run(20);

    // w.state also updates the host, so this reads the pad as it is now.
    ASSERT_TRUE(w.state(name).punch == false);
    pad.button(SDL_CONTROLLER_BUTTON_X, true);
    ASSERT_TRUE(w.state(name).punch) << "west punches in the modern layout";
    bool punched = false;
    // The move may start a few ticks after the press, so up to ten single ticks are run, stopping
    // at the first where the fighter executes a move.
    for (int i = 0; i < 10 && !punched; ++i) {
        run(1);
        const FighterMove* m = me->currentMove();
        punched = me->isExecuting() && m != nullptr;
    }
    EXPECT_TRUE(punched) << "the button started a move";
    pad.button(SDL_CONTROLLER_BUTTON_X, false);
}

}  // namespace
}  // namespace kst
