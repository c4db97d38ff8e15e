#pragma once
// The window's keys, pointer, typed text and focus, routed to the open overlay
// panel, the players' key state, the running scene, and the text field being
// typed into.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "render/viewport.h"
#include "ui/shell_keys.h"

namespace kst {

class GameState;
class KeyState;
class OverlayHost;
class MenuTextField;

// What the global keys do (ShellKeys decides which); one left empty does nothing.
struct ShellKeyHandlers {
    std::function<void()> screenshot;
    std::function<void()> help;
    std::function<void()> toggleLook;
    std::function<void()> nextSong;
    std::function<void()> toggleFullscreen;
};

class WindowInput {
  public:
    // The viewport the frame is shown in now, in drawable pixels.
    using ViewportNow = std::function<Viewport()>;

    WindowInput(GameState& gs, KeyState& keys, OverlayHost& overlays, ViewportNow viewport);
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    void key(const SDL_KeyboardEvent& e);
    // Pointer, typed text and window focus.
    void event(const SDL_Event& e);
    // Once a frame: text input runs only while a field is typed into, and the
    // input method's window sits under that field.
    void updateTextInput();
    // Once a frame: lets go of the keys released before any tick saw them held.
    void settleKeys();
    // A key that set a binding: let go at once, and ignored until it is released,
    // so the same press does not also act in the menus or the fight.
    void swallow(std::string_view code);

    ShellKeyHandlers shellKeys;
    // The window lost the focus, or was hidden or minimised. Unset, the scene's
    // focusLost() is called when the focus goes.
    std::function<void()> onFocusLost;

  private:
    MenuTextField* editingField() const;
    void pointer(SDL_Window* window, int wx, int wy, int kind);
    void shellKey(ShellKeyAction action) const;
    void windowEvent(const SDL_WindowEvent& e);

    GameState& gs_;
    KeyState& keys_;
    OverlayHost& overlays_;
    ViewportNow viewport_;
    ShellKeys router_;
    bool textInput_ = false;
    // The tick each held key went down in; a tap within one tick is released after it.
    std::map<std::string, int64_t, std::less<>> pressedAt_;
    std::map<std::string, int64_t, std::less<>> lateReleases_;
    std::set<std::string, std::less<>> swallowed_;
    int lastX_ = 0, lastY_ = 0;
};

}  // namespace kst
