#pragma once
// Whether the game can show its window here. Without X or Wayland, SDL falls
// back to drivers that draw nowhere ("offscreen", "dummy"): the game would run
// unseen and never be shown a frame, so the host refuses to start it instead.
#include <optional>
#include <string_view>

#include "core/error.h"

namespace kst {

inline constexpr std::string_view kNoDisplayMessage = "No display found: Kestrom needs a window to play.";

// Thrown by the window host when there is no display to open a window on.
class NoDisplayError : public Error {
  public:
    NoDisplayError() : Error(std::string(kNoDisplayMessage)) {}
};

// Whether the environment names a display: an X or Wayland display variable,
// or a video driver chosen on purpose (a console's "kmsdrm"). Null values are
// unset variables. Windows and macOS always have a display.
bool displayNamed(const char* display, const char* waylandDisplay, const char* videoDriver);

// A video driver SDL picked that shows nothing on any screen.
bool drawsNowhere(std::string_view sdlDriver);

// Throws NoDisplayError when the process environment names no display.
void requireDisplayEnvironment();

}  // namespace kst
