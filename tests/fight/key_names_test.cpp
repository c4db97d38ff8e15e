// Key names as menus and messages show them, over a US layout and over a
// layout that puts other characters on the keys.
#include "fight/key_names.h"

#include <gtest/gtest.h>

#include <map>

namespace kst {
namespace {

// A German-like layout: Z and Y swapped, umlauts on the punctuation keys,
// and a key whose character is in another script.
class FakeLayout : public KeyboardLayoutLookup {
  public:
    char32_t keyCharacter(std::string_view code) const override {
        static const std::map<std::string_view, char32_t> chars{
            {"KeyZ", U'y'},      {"KeyY", U'z'},      {"Semicolon", U'\u00f6'}, {"Quote", U'\u00e4'},
            {"Slash", U'-'},     {"KeyQ", U'\u0439'}, {"Backquote", U'^'},      {"BracketLeft", U'\u0151'},
            {"Minus", U'\u00df'}};
        auto it = chars.find(code);
        return it == chars.end() ? 0 : it->second;
    }
};

TEST(KeyDisplayName, Table) {
    const UsKeyboardLayout us;
    const FakeLayout de;
    const struct {
        const char* code;
        const char* us;
        const char* other;  // over FakeLayout
    } cases[] = {
        {"", "", ""},
        {"ArrowUp", "UP", "UP"},
        {"NumpadEnter", "KEYPAD ENTER", "KEYPAD ENTER"},
        {"ShiftRight", "RIGHT SHIFT", "RIGHT SHIFT"},
        {"MetaLeft", "LEFT GUI", "LEFT GUI"},
        {"ContextMenu", "MENU", "MENU"},
        // Context-marked names lose their marker.
        {"Pause", "PAUSE", "PAUSE"},
        {"Delete", "DELETE", "DELETE"},
        {"End", "END", "END"},
        {"PageDown", "PAGE DOWN", "PAGE DOWN"},
        {"NumpadSubtract", "KEYPAD -", "KEYPAD -"},
        {"NumpadEqual", "KEYPAD =", "KEYPAD ="},
        // Letters and punctuation follow the layout, in upper case.
        {"KeyW", "W", "W"},
        {"KeyZ", "Z", "Y"},
        {"Semicolon", ";", "\u00d6"},
        {"Quote", "'", "\u00c4"},
        {"Slash", "/", "-"},
        {"Backquote", "`", "^"},
        {"BracketLeft", "[", "\u0150"},
        {"Minus", "-", "\u00df"},
        {"IntlBackslash", "<", "<"},
        // A character of another script is not shown: the US one is.
        {"KeyQ", "Q", "Q"},
        {"Digit7", "7", "7"},
        {"Numpad3", "KEYPAD 3", "KEYPAD 3"},
        {"F1", "F1", "F1"},
        {"F24", "F24", "F24"},
        // Anything else: upper case, at most 12 characters.
        {"AudioVolumeMute", "AUDIOVOLUMEM", "AUDIOVOLUMEM"},
        {"Lang1", "LANG1", "LANG1"},
        {"Fn", "FN", "FN"},
        {"F0", "F0", "F0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyDisplayName(c.code, us), c.us) << c.code;
        EXPECT_EQ(keyDisplayName(c.code, de), c.other) << c.code;
    }
}

}  // namespace
}  // namespace kst
