/*
 * Turns SDL keyboard, pointer, typed-text and window events into the game's input. key runs each
 * press through router_ and sends it to a shell action, an open overlay, or the scene, where it
 * marks the key held in KeyState, feeds the menu and, while a menu text field is being edited,
 * that field. Each press records its tick, so a key pressed and released within one tick stays
 * held until settleKeys runs on a later tick. Pointer positions go from window points through
 * drawable pixels to native coordinates, overlays first and then the scene. updateTextInput turns
 * SDL text input on only while a field is edited.
 */
#include "host/window_input.h"

#include <cmath>
#include <string>

#include "core/game_state.h"
#include "fight/key_state.h"
#include "host/key_codes.h"
#include "menus/menu_scene.h"
#include "text/utf8.h"
#include "ui/key_press.h"
#include "ui/menu_text_field.h"
#include "ui/overlay_host.h"

namespace kst {

namespace {

// What the overlay panels read as typed: keypad digits with Num Lock on.
std::string typedDigit(const SDL_Keysym& k) {
    // Only with Num Lock on; the keypad digit codes run in order, so SDLK_KP_7 gives '7'.
    if (!(k.mod & KMOD_NUM)) return {};
    if (k.sym >= SDLK_KP_1 && k.sym <= SDLK_KP_9)
        return std::string(1, static_cast<char>('1' + (k.sym - SDLK_KP_1)));
    if (k.sym == SDLK_KP_0) return "0";
    return {};
}

// Keys that type a character: their text arrives as typed text.
bool typesText(const SDL_Keysym& k) {
    // Ctrl or GUI chords type nothing; printable ASCII keys and keypad keys from divide to period,
    // except enter, do.
    if (k.mod & (KMOD_CTRL | KMOD_GUI)) return false;
    return (k.sym >= 32 && k.sym < 127) ||
           (k.sym >= SDLK_KP_DIVIDE && k.sym <= SDLK_KP_PERIOD && k.sym != SDLK_KP_ENTER);
}

KeyPress pressOf(std::string_view code, const SDL_Keysym& k) {
    KeyPress p;
    p.code = std::string(code);
    // The key's name from SDL, not the character it types.
    p.text = SDL_GetKeyName(k.sym);
    p.shift = (k.mod & KMOD_SHIFT) != 0;
    p.ctrl = (k.mod & KMOD_CTRL) != 0;
    // Only left Alt counts as alt; right Alt or the mode key is AltGr.
    p.alt = (k.mod & KMOD_LALT) != 0;
    p.altGr = (k.mod & KMOD_RALT) != 0 || (k.mod & KMOD_MODE) != 0;
    p.meta = (k.mod & KMOD_GUI) != 0;
    return p;
}

}  // namespace

WindowInput::WindowInput(GameState& gs, KeyState& keys, OverlayHost& overlays, ViewportNow viewport)
    : gs_(gs), keys_(keys), overlays_(overlays), viewport_(std::move(viewport)) {
    // SDL types text from the start; the game asks for it only while a field is typed into.
    SDL_StopTextInput();
}

MenuTextField* WindowInput::editingField() const {
    // While an overlay is open no field counts as edited, so typed text is dropped and
    // updateTextInput turns text input off.
    if (overlays_.isOpen()) return nullptr;
    auto* menu = dynamic_cast<MenuScene*>(gs_.sc.get());
    return menu ? menu->editingField() : nullptr;
}

void WindowInput::key(const SDL_KeyboardEvent& e) {
    const std::string_view code = keyCodeFromScancode(e.keysym.scancode);
    if (code.empty()) return;
    const bool down = e.type == SDL_KEYDOWN;
    KeyPress press = pressOf(code, e.keysym);
    press.repeat = e.repeat != 0;
    // The router is asked before the swallow check, so it sees every press and release, swallowed
    // keys included.
    const ShellKeyAction action =
        router_.route(press, down, {overlays_.isOpen(), static_cast<bool>(gs_.credits)});
    // A swallowed key is ignored until its release, which ends the swallow.
    if (auto it = swallowed_.find(code); it != swallowed_.end()) {
        if (!down) swallowed_.erase(it);
        return;
    }
    if (!down) {
        // On release only a SCREENSHOT action runs; the other shell actions run on the press.
        if (action == ShellKeyAction::SCREENSHOT) shellKey(action);
        overlays_.keyUp(code);
        auto at = pressedAt_.find(code);
        // Example: pressed at tick 41 and released before intTick changes, the key is kept as a
        // late release at 41, and settleKeys lets it go at tick 42.
        if (at != pressedAt_.end() && at->second == gs_.intTick) {
            // Pressed and let go between two ticks: the next tick still sees the press.
            lateReleases_.insert_or_assign(std::string(code), at->second);
        } else {
            keys_.release(code);
        }
        if (at != pressedAt_.end()) pressedAt_.erase(at);
        return;
    }
    if (action == ShellKeyAction::OVERLAY) {
        // With an overlay open the key goes only there; KeyState and the scene never see it.
        overlays_.keyDown(code, typedDigit(e.keysym));
        return;
    }
    if (action != ShellKeyAction::SCENE) {
        shellKey(action);
        return;
    }
    // No panel is open: the host only notes the key as held.
    overlays_.keyDown(code, typedDigit(e.keysym));
    if (MenuTextField* field = editingField()) {
        // Characters come as typed text; keys the field does not use (up and
        // down) go on as menu actions.
        if (typesText(e.keysym) || field->keyEvent(press)) return;
    }
    // The new press records its tick and drops any pending late release, so an older release
    // cannot end this press.
    keys_.press(code);
    pressedAt_.insert_or_assign(std::string(code), gs_.intTick);
    lateReleases_.erase(std::string(code));
    if (auto* menu = dynamic_cast<MenuScene*>(gs_.sc.get())) menu->keyPress(press);
}

void WindowInput::shellKey(ShellKeyAction action) const {
    // OVERLAY, SCENE and NONE, or an empty handler, do nothing here.
    const std::function<void()>* handler = nullptr;
    switch (action) {
        case ShellKeyAction::SCREENSHOT:
            handler = &shellKeys.screenshot;
            break;
        case ShellKeyAction::HELP:
            handler = &shellKeys.help;
            break;
        case ShellKeyAction::TOGGLE_LOOK:
            handler = &shellKeys.toggleLook;
            break;
        case ShellKeyAction::NEXT_SONG:
            handler = &shellKeys.nextSong;
            break;
        case ShellKeyAction::TOGGLE_FULLSCREEN:
            handler = &shellKeys.toggleFullscreen;
            break;
        case ShellKeyAction::NONE:
        case ShellKeyAction::OVERLAY:
        case ShellKeyAction::SCENE:
            break;
    }
    if (handler && *handler) (*handler)();
}

void WindowInput::windowEvent(const SDL_WindowEvent& e) {
    // Hiding or minimising counts as losing focus too.
    const bool lost = e.event == SDL_WINDOWEVENT_FOCUS_LOST || e.event == SDL_WINDOWEVENT_HIDDEN ||
                      e.event == SDL_WINDOWEVENT_MINIMIZED;
    if (!lost) return;
    // Releases that come while another window has the keyboard never arrive.
    router_.releaseAll();
    // A set onFocusLost replaces the scene's handling entirely; without it only a real focus loss
    // reaches the scene.
    if (onFocusLost) {
        onFocusLost();
    } else if (e.event == SDL_WINDOWEVENT_FOCUS_LOST && gs_.sc) {
        gs_.sc->focusLost();
    }
}

void WindowInput::swallow(std::string_view code) {
    if (code.empty()) return;
    // Released at once and forgotten by the tick bookkeeping, so settleKeys never touches it
    // again.
    keys_.release(code);
    pressedAt_.erase(std::string(code));
    lateReleases_.erase(std::string(code));
    swallowed_.insert(std::string(code));
}

void WindowInput::pointer(SDL_Window* window, int wx, int wy, int kind) {
    // Stored before any check, so a wheel event, which is sent here with these last coordinates,
    // points where the mouse was.
    lastX_ = wx;
    lastY_ = wy;
    if (!window) return;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    if (ww <= 0 || wh <= 0) return;
    // Window points are scaled to drawable pixels first: a 640-point window drawn at 1280 pixels
    // turns wx 100 into 200.
    const NativePoint p =
        canvasToNative(viewport_(), wx * static_cast<double>(dw) / ww, wy * static_cast<double>(dh) / wh);
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    // Overlays get the pointer first; when they take it the scene never sees it.
    if (overlays_.pointer(x, y, static_cast<PointerKind>(kind))) return;
    if (gs_.sc) gs_.sc->pointer(x, y, kind);
}

void WindowInput::event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            pointer(SDL_GetWindowFromID(e.motion.windowID), e.motion.x, e.motion.y,
                    static_cast<int>(PointerKind::MOVE));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                pointer(SDL_GetWindowFromID(e.button.windowID), e.button.x, e.button.y,
                        static_cast<int>(PointerKind::CLICK));
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                // A right click only reaches the overlays; other buttons are ignored.
                overlays_.rightClick();
            }
            break;
        case SDL_MOUSEWHEEL:
            // Horizontal scrolling is ignored, and each event is one step whatever its amount.
            if (e.wheel.y != 0) {
                const auto kind = e.wheel.y > 0 ? PointerKind::WHEEL_UP : PointerKind::WHEEL_DOWN;
                pointer(SDL_GetWindowFromID(e.wheel.windowID), lastX_, lastY_, static_cast<int>(kind));
            }
            break;
        case SDL_TEXTINPUT:
            if (MenuTextField* field = editingField()) {
                // Each code point goes to the field as its own KeyPress carrying only text.
                const std::u32string typed = utf8ToU32(e.text.text);
                for (char32_t c : typed) {
                    KeyPress p;
                    p.text = u32ToUtf8(std::u32string(1, c));
                    field->keyEvent(p);
                }
            }
            break;
        case SDL_TEXTEDITING:
            if (MenuTextField* field = editingField()) field->setComposition(e.edit.text);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e.window);
            break;
        default:
            break;
    }
}

void WindowInput::settleKeys() {
    // Releases each late release whose tick is past; one from the current tick stays until intTick
    // moves on.
    for (auto it = lateReleases_.begin(); it != lateReleases_.end();) {
        if (gs_.intTick > it->second) {
            keys_.release(it->first);
            it = lateReleases_.erase(it);
        } else {
            ++it;
        }
    }
}

void WindowInput::updateTextInput() {
    MenuTextField* field = editingField();
    if (!field) {
        if (textInput_) SDL_StopTextInput();
        textInput_ = false;
        return;
    }
    // SDL is started or stopped only when the state changes.
    if (!textInput_) SDL_StartTextInput();
    textInput_ = true;
    // The field's box in window pixels, for the input method's window.
    const Viewport v = viewport_();
    // Uses the window with the current GL context, as none is passed in.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int ww = 0, wh = 0, dw = 0, dh = 0;
    if (window) {
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
    }
    // Factors from drawable pixels back to window points; 1 when there is no window.
    const double toWindowX = dw > 0 ? static_cast<double>(ww) / dw : 1,
                 toWindowY = dh > 0 ? static_cast<double>(wh) / dh : 1;
    SDL_Rect r;
    // Native units through the viewport: with v.x 0, v.ext 0, v.sx 2 and field x 10, the box
    // starts at 20 drawable pixels, 10 window points on a display at twice the density.
    r.x = static_cast<int>((v.x + (field->x + v.ext) * v.sx) * toWindowX);
    r.y = static_cast<int>((v.y + field->y * v.sy) * toWindowY);
    r.w = static_cast<int>(field->w * v.sx * toWindowX);
    r.h = static_cast<int>(field->h * v.sy * toWindowY);
    SDL_SetTextInputRect(&r);
}

}  // namespace kst
