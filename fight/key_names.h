#pragma once
// What a physical key code is called in menus and messages: named keys by
// their (translated) names, letters and punctuation as the system keyboard
// layout prints them, everything else by its code.
#include <string>
#include <string_view>

namespace kst {

class Translator;

// The character the system keyboard layout puts on a physical key.
class KeyboardLayoutLookup {
  public:
    virtual ~KeyboardLayoutLookup() = default;
    // A Unicode code point, 0 when the platform cannot tell.
    virtual char32_t keyCharacter(std::string_view code) const = 0;
};

// A layout that cannot tell: the US characters are shown.
class UsKeyboardLayout : public KeyboardLayoutLookup {
  public:
    char32_t keyCharacter(std::string_view) const override { return 0; }
};

// `translator` may be null: the English names are shown.
std::string keyDisplayName(std::string_view code, const KeyboardLayoutLookup& layout,
                           const Translator* translator = nullptr);

}  // namespace kst
