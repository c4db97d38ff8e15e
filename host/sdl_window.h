#pragma once
// The game's `main` window: SDL2 with an OpenGL ES 3.0 context, vsync, black
// background, F11 / Alt+Enter for full screen.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "host/host.h"

namespace kst {

struct WindowOptions {
    std::string title = "Kestrom Remastered";
    int width = 1280;
    int height = 800;
    int minWidth = 640;
    int minHeight = 400;
    bool hidden = false;
};

// SDL's video subsystem for as long as the object lives. Throws NoDisplayError
// when there is no display to show a window on.
class SdlVideo {
  public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

class SdlWindowHost : public Host {
  public:
    // Throws kst::Error with SDL's message when the window or context cannot be
    // made, NoDisplayError when there is no display.
    explicit SdlWindowHost(const WindowOptions& options = {});
    ~SdlWindowHost() override;

    bool pumpEvents() override;
    void present() override;
    double now() const override;
    void requestClose() override { closing_ = true; }

    bool fullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    // The drawing surface in pixels (changes with resizes and pixel ratio).
    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    SDL_Window* window() const { return window_.get(); }
    // Keys the window does not handle itself go here.
    std::function<void(const SDL_KeyboardEvent&)> onKey;
    // Every other event (pointer, typed text, window focus), after the host's own handling.
    std::function<void(const SDL_Event&)> onEvent;
    // The player closes the window: true closes it now; false leaves it open (a dialog asks first).
    std::function<bool()> onCloseRequest;
    // F11 and Alt+Enter toggle full screen here; off when the game's own keys do it.
    bool ownFullscreenKeys = true;

  private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct ContextDeleter {
        void operator()(void* c) const { SDL_GL_DeleteContext(c); }
    };
    void updateDrawableSize();
    void closeAsked();

    SdlVideo video_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<void, ContextDeleter> context_;
    int drawW_ = 0, drawH_ = 0;
    bool closing_ = false;
    bool vsync_ = true;
    double nextFrameAt_ = 0;  // pacing when the display gives no vsync
};

}  // namespace kst
