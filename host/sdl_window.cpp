/*
 * Opens SDL's video subsystem and one resizable OpenGL ES 3.0 window with its context, then serves
 * it through pumpEvents and present. SdlVideo is the first member, so the subsystem is up before
 * the window and context are made and is quit only after both are gone. pumpEvents routes close,
 * resize and key events to the host's own handling or to the onKey and onEvent callbacks, and
 * returns false once a close was accepted. present sets the viewport from the drawable size cached
 * by updateDrawableSize, swaps, paces itself to 60 Hz when vsync was refused, and clears to black.
 */
#include "host/sdl_window.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "core/error.h"
#include "core/log.h"
#include "host/display_check.h"

namespace kst {

SdlVideo::SdlVideo() {
    requireDisplayEnvironment();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw Error(std::string("The display could not be opened: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver that draws nowhere counts as no display. The subsystem is shut here before throwing
    // because a constructor that throws never runs its destructor.
    if (drawsNowhere(driver ? driver : "")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoDisplayError();
    }
}

SdlVideo::~SdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SdlWindowHost::SdlWindowHost(const WindowOptions& options) {
    // These attributes are read when the context is created, so they must be set before
    // SDL_GL_CreateContext.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A lost context is reported rather than hidden, so the game can start again.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_LOSE_CONTEXT);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags));
    if (!window_) throw Error(std::string("The window could not be created: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_.get(), options.minWidth, options.minHeight);
    // The first try asks for reset notification; only if that fails is the context made a second
    // time without it.
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) {
        // A driver without robustness refuses the reset notification: without it, a lost
        // context is simply not seen.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_NO_NOTIFICATION);
        context_.reset(SDL_GL_CreateContext(window_.get()));
    }
    if (!context_) throw Error(std::string("No OpenGL ES 3.0 context: ") + SDL_GetError());
    // An interval of 1 ties each swap to the display refresh; when it is refused, vsync_ switches
    // present to its own timer.
    if (SDL_GL_SetSwapInterval(1) != 0) {
        logLine("platform", std::string("no vsync, frames paced at 60 Hz: ") + SDL_GetError());
        vsync_ = false;
    }
    // With ALLOW_HIGHDPI the drawable size in pixels can differ from the window size in points.
    updateDrawableSize();
    // Black before the first frame is drawn, so no white flash shows.
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_.get());
}

SdlWindowHost::~SdlWindowHost() {
    // The context goes before its window.
    context_.reset();
    // After this body the SdlVideo member is destroyed, quitting the subsystem last.
    window_.reset();
}

void SdlWindowHost::closeAsked() {
    // With no handler a close is accepted at once; with one, only a true answer sets closing_,
    // which pumpEvents reports after the queue is drained.
    if (!onCloseRequest || onCloseRequest()) closing_ = true;
}

void SdlWindowHost::updateDrawableSize() {
    SDL_GL_GetDrawableSize(window_.get(), &drawW_, &drawH_);
    // Clamped to at least 1 so a zero size never reaches glViewport in present.
    if (drawW_ < 1) drawW_ = 1;
    if (drawH_ < 1) drawH_ = 1;
}

bool SdlWindowHost::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closeAsked();
                break;
            case SDL_WINDOWEVENT:
                // Window events get the host's own handling first and are then still passed to
                // onEvent.
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeAsked();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    updateDrawableSize();
                if (onEvent) onEvent(e);
                break;
            case SDL_KEYDOWN: {
                const SDL_Keysym& k = e.key.keysym;
                bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
                // Repeats are skipped so a held F11 toggles only once. While the host owns these
                // keys their presses never reach onKey, but their key-ups do.
                if (ownFullscreenKeys && !e.key.repeat &&
                    (k.sym == SDLK_F11 || (enter && (k.mod & KMOD_ALT)))) {
                    toggleFullscreen();
                } else if (onKey) {
                    onKey(e.key);
                }
                break;
            }
            case SDL_KEYUP:
                if (onKey) onKey(e.key);
                break;
            default:
                if (onEvent) onEvent(e);
                break;
        }
    }
    return !closing_;
}

void SdlWindowHost::present() {
    glViewport(0, 0, drawW_, drawH_);
    SDL_GL_SwapWindow(window_.get());
    if (!vsync_) {
        // Without a display clock the loop would spin: wait for the next 1/60 s.
        double t = now();
        // Example: if nextFrameAt_ is 100 and now is 95, it sleeps 5 ms; SDL_Delay takes whole
        // milliseconds, so fractions are dropped.
        if (nextFrameAt_ > t) SDL_Delay(static_cast<Uint32>(nextFrameAt_ - t));
        // Counting from the later of the target and now means a late frame (now 120) sets the next
        // target to 136.67 instead of running catch-up frames.
        nextFrameAt_ = std::max(nextFrameAt_, t) + 1000.0 / 60.0;
    }
    // Cleared right after the swap, so the next frame starts on black.
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

double SdlWindowHost::now() const {
    // Counter ticks become milliseconds: at 10,000,000 ticks per second a counter of 25,000,000
    // gives 2500.
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlWindowHost::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so exclusive full
    // screen also reads as true.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindowHost::setFullscreen(bool on) {
    // Desktop full screen keeps the display's mode; a failure is only logged and the window stays
    // as it was.
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logLine("platform",
                std::string("setFullscreen(") + (on ? "true" : "false") + ") failed: " + SDL_GetError());
    // Read again at once so the next present uses the new size without waiting for a resize event.
    updateDrawableSize();
}

}  // namespace kst
