#pragma once
// Physical key codes in the W3C UI Events naming ("KeyW", "ArrowUp"), from SDL
// scancodes, so bindings are layout-independent and match stored settings.
#include <SDL2/SDL_scancode.h>

#include <string_view>

namespace kst {

// Empty for scancodes with no W3C name.
std::string_view keyCodeFromScancode(SDL_Scancode sc);
SDL_Scancode scancodeFromKeyCode(std::string_view code);

}  // namespace kst
