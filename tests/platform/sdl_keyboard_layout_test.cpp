// The system keyboard layout as SDL reports it, on the virtual display's US layout.
#include "host/sdl_keyboard_layout.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(SdlKeyboardLayout, CharactersOfTheKeys) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const kst::SdlKeyboardLayout layout;
    const struct {
        const char* code;
        char32_t character;
        const char* shown;
    } cases[] = {
        {"KeyA", U'a', "A"},
        {"Semicolon", U';', ";"},
        {"Slash", U'/', "/"},
        {"Digit1", U'1', "1"},
        // Keys without a character, and codes SDL does not know.
        {"ArrowUp", 0, "UP"},
        {"F5", 0, "F5"},
        {"NoSuchKey", 0, "NOSUCHKEY"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout.keyCharacter(c.code), c.character) << c.code;
        EXPECT_EQ(kst::keyDisplayName(c.code, layout), c.shown) << c.code;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
