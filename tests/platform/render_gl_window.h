/*
 * Opens a hidden window with a double-buffered OpenGL ES 3.0 context so tests can draw, and holds
 * the video subsystem, the window and the context until destruction. Each step runs only if the
 * one before it worked. A failure stores SDL's error text and leaves the later handles null, so
 * callers check ok() before drawing and read error() when it is false.
 */
#pragma once
// A hidden SDL window with a current OpenGL ES 3.0 context, for tests that draw.
#include <SDL.h>

#include <string>

namespace kst::testing {

class GlTestWindow {
  public:
    GlTestWindow(int w, int h) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        // Set only once init succeeds, so the destructor quits the subsystem only when it was
        // started.
        videoUp_ = true;
        // These attributes must be set before the window and context are created, since SDL reads
        // them when it makes the context.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow("kestrom test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) error_ = SDL_GetError();
    }
    ~GlTestWindow() {
        // The context is deleted before the window it was made for, and both before video is shut
        // down.
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A copy would delete the same context and window twice.
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

    // A window without a context still counts as a failure.
    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Window* window() const { return window_; }

  private:
    bool videoUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
};

}  // namespace kst::testing
