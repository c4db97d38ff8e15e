// The window's keys as the game hears them: a tap shorter than a tick still
// reaches the next tick, and an open panel takes the keys from the players.
#include "host/window_input.h"

#include <gtest/gtest.h>

#include "core/vga.h"
#include "fight/key_state.h"
#include "tests/core/core_fakes.h"
#include "text/text_context.h"
#include "ui/overlay_host.h"
#include "ui/overlay_panel.h"

namespace kst {
namespace {

SDL_KeyboardEvent keyEvent(Uint32 type, SDL_Scancode sc) {
    SDL_KeyboardEvent e{};
    e.type = type;
    e.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.keysym.scancode = sc;
    e.keysym.sym = SDL_GetKeyFromScancode(sc);
    return e;
}

struct InputRig {
    testing::World world;
    KeyState keys;
    Vga vga;
    OverlayHost overlays{vga, nullptr};
    WindowInput input{world.g(), keys, overlays, [] { return Viewport{}; }};
    void down() { input.key(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN)); }
    void up() { input.key(keyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN)); }
    void tick() { ++world.g().intTick; }
};

TEST(WindowInput, KeyReleasesWaitForATickThatSawThePress) {
    const struct {
        const char* what;
        int ticksHeld;        // ticks between the press and the release
        bool heldAfterUp;     // right after the release
        bool heldAfterFrame;  // after the frame that follows, with a tick in it
    } cases[] = {
        {"a tap between two ticks", 0, true, false},
        {"a press a tick saw", 1, false, false},
        {"a long press", 5, false, false},
    };
    for (const auto& c : cases) {
        InputRig rig;
        rig.down();
        for (int i = 0; i < c.ticksHeld; ++i) rig.tick();
        rig.up();
        EXPECT_EQ(rig.keys.held("Enter"), c.heldAfterUp) << c.what;
        rig.input.settleKeys();
        EXPECT_EQ(rig.keys.held("Enter"), c.heldAfterUp) << c.what << ": no tick yet";
        rig.tick();
        rig.input.settleKeys();
        EXPECT_EQ(rig.keys.held("Enter"), c.heldAfterFrame) << c.what;
    }
}

TEST(WindowInput, PressAgainAfterATapKeepsTheKeyHeld) {
    InputRig rig;
    rig.down();
    rig.up();
    rig.down();
    rig.tick();
    rig.input.settleKeys();
    EXPECT_TRUE(rig.keys.held("Enter"));
}

TEST(WindowInput, AnOpenPanelTakesTheKeys) {
    InputRig rig;
    TextContext text([](const std::string&, FetchDone done) { done(std::nullopt); });
    rig.overlays.open(std::make_unique<OverlayPanel>(text, "PANEL"));
    rig.down();
    EXPECT_FALSE(rig.keys.held("Enter"));
    rig.up();
    rig.overlays.close();
    rig.down();
    EXPECT_TRUE(rig.keys.held("Enter"));
}

// The key that set a binding is let go at once and its repeats and release
// do nothing; the next press is an ordinary one.
TEST(WindowInput, ASwallowedKeyIsIgnoredUntilReleased) {
    InputRig rig;
    rig.down();
    rig.input.swallow("Enter");
    EXPECT_FALSE(rig.keys.held("Enter"));
    SDL_KeyboardEvent repeat = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    repeat.repeat = 1;
    rig.input.key(repeat);
    rig.down();
    EXPECT_FALSE(rig.keys.held("Enter")) << "still the same press";
    rig.up();
    rig.tick();
    rig.input.settleKeys();
    rig.down();
    EXPECT_TRUE(rig.keys.held("Enter"));
}

// The global keys act through their handlers, once per press, and never reach
// the players' keys; an open panel takes them instead.
TEST(WindowInput, GlobalKeysActOncePerPress) {
    InputRig rig;
    int looks = 0, shots = 0, screens = 0;
    rig.input.shellKeys.toggleLook = [&] { ++looks; };
    rig.input.shellKeys.screenshot = [&] { ++shots; };
    rig.input.shellKeys.toggleFullscreen = [&] { ++screens; };
    SDL_KeyboardEvent f2 = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F2);
    rig.input.key(f2);
    f2.repeat = 1;
    rig.input.key(f2);
    rig.input.key(f2);
    EXPECT_EQ(looks, 1);
    EXPECT_FALSE(rig.keys.held("F2"));
    rig.input.key(keyEvent(SDL_KEYUP, SDL_SCANCODE_F2));
    rig.input.key(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_PRINTSCREEN));
    EXPECT_EQ(shots, 0);
    rig.input.key(keyEvent(SDL_KEYUP, SDL_SCANCODE_PRINTSCREEN));
    EXPECT_EQ(shots, 1);
    SDL_KeyboardEvent altEnter = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    altEnter.keysym.mod = KMOD_LALT;
    rig.input.key(altEnter);
    EXPECT_EQ(screens, 1);
    EXPECT_FALSE(rig.keys.held("Enter"));

    TextContext text([](const std::string&, FetchDone done) { done(std::nullopt); });
    rig.overlays.open(std::make_unique<OverlayPanel>(text, "PANEL"));
    rig.input.key(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F2));
    EXPECT_EQ(looks, 1) << "the panel takes F2";
}

TEST(WindowInput, FocusLossAndHidingAreTold) {
    InputRig rig;
    int lost = 0;
    rig.input.onFocusLost = [&] { ++lost; };
    for (SDL_WindowEventID id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN,
                                 SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        rig.input.event(e);
    }
    EXPECT_EQ(lost, 3);
}

}  // namespace
}  // namespace kst
