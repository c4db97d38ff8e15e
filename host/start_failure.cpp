/*
 * Reports a failed start on standard error and then in a modal SDL message box whose text adds
 * what the game needs to run.
 */
#include "host/start_failure.h"

#include <SDL.h>

#include <cstdio>

#include "core/log.h"

namespace kst {

std::string startFailureText(const std::string& error) {
    return std::string(kProductTitle) + " could not start.\n\n" + error +
           "\n\nIt needs a graphics driver that offers OpenGL ES 3.0. Update your graphics driver, or run "
           "it under a software renderer such as Mesa's, and start the game again.";
}

void reportStartFailure(const std::string& error) {
    std::fprintf(stderr, "%s could not start: %s\n", kProductTitle, error.c_str());
    // Flushed before the box, which blocks until it is closed, so the line is out even if the box
    // never shows.
    std::fflush(stderr);
    const std::string text = startFailureText(error);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kProductTitle, text.c_str(), nullptr) != 0)
        logLine("engine", std::string("the message box could not show: ") + SDL_GetError());
}

}  // namespace kst
