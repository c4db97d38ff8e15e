/*
 * Decides from environment variables whether a window can be shown, and throws NoDisplayError when
 * none is named.
 */
#include "host/display_check.h"

#include <cstdlib>

namespace kst {

namespace {

bool set(const char* value) {
    // A variable counts only when present and non-empty.
    return value != nullptr && *value != '\0';
}

}  // namespace

bool displayNamed(const char* display, const char* waylandDisplay, const char* videoDriver) {
#if defined(_WIN32) || defined(__APPLE__)
    (void)display;
    (void)waylandDisplay;
    (void)videoDriver;
    return true;
#else
    return set(display) || set(waylandDisplay) || set(videoDriver);
#endif
}

bool drawsNowhere(std::string_view sdlDriver) {
    return sdlDriver == "offscreen" || sdlDriver == "dummy";
}

void requireDisplayEnvironment() {
    if (!displayNamed(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                      std::getenv("SDL_VIDEODRIVER"))) {
        throw NoDisplayError();
    }
}

}  // namespace kst
