#include "host/sdl_keyboard_layout.h"

#include <SDL2/SDL_keyboard.h>

#include "host/key_codes.h"

namespace kst {

char32_t SdlKeyboardLayout::keyCharacter(std::string_view code) const {
    SDL_Scancode sc = scancodeFromKeyCode(code);
    if (sc == SDL_SCANCODE_UNKNOWN) return 0;
    SDL_Keycode key = SDL_GetKeyFromScancode(sc);
    // Keys without a character carry the scancode mask.
    if (key <= 0 || (key & SDLK_SCANCODE_MASK)) return 0;
    return static_cast<char32_t>(key);
}

}  // namespace kst
