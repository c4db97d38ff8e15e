/*
 * Turns a physical key code into the text that menus show for it. keyDisplayName tries, in order:
 * the named-key table, translated when a translator is given; punctuation and letter keys, whose
 * character comes from the system keyboard layout with the US character as fallback; digit and
 * numpad-digit keys; function keys; and last the code itself, upper-cased and cut short. Layout
 * characters are upper-cased by latinUpper and encoded as UTF-8 before they are returned.
 */
#include "fight/key_names.h"

#include <algorithm>
#include <array>
#include <utility>

#include "text/translation.h"
#include "text/translator.h"

namespace kst {

namespace {

using Name = std::pair<std::string_view, std::string_view>;

// Translated names; a context prefix tells apart words that other menus use too.
constexpr std::array<Name, 36> kNamedKeys{{
    {"ArrowUp", "UP"},
    {"ArrowDown", "DOWN"},
    {"ArrowLeft", "LEFT"},
    {"ArrowRight", "RIGHT"},
    {"Enter", "ENTER"},
    {"NumpadEnter", "KEYPAD ENTER"},
    {"Escape", "ESCAPE"},
    {"Backspace", "BACKSPACE"},
    {"Tab", "TAB"},
    {"Space", "SPACE"},
    {"ShiftLeft", "LEFT SHIFT"},
    {"ShiftRight", "RIGHT SHIFT"},
    {"ControlLeft", "LEFT CTRL"},
    {"ControlRight", "RIGHT CTRL"},
    {"AltLeft", "LEFT ALT"},
    {"AltRight", "RIGHT ALT"},
    {"MetaLeft", "LEFT GUI"},
    {"MetaRight", "RIGHT GUI"},
    {"ContextMenu", "MENU"},
    {"CapsLock", "CAPS LOCK"},
    {"NumLock", "NUM LOCK"},
    {"ScrollLock", "SCROLL LOCK"},
    {"PrintScreen", "PRINTSCREEN"},
    {"Pause", "key|PAUSE"},
    {"Insert", "INSERT"},
    {"Delete", "key|DELETE"},
    {"Home", "HOME"},
    {"End", "key|END"},
    {"PageUp", "PAGE UP"},
    {"PageDown", "PAGE DOWN"},
    {"NumpadDecimal", "KEYPAD ."},
    {"NumpadAdd", "KEYPAD +"},
    {"NumpadSubtract", "KEYPAD -"},
    {"NumpadMultiply", "KEYPAD *"},
    {"NumpadDivide", "KEYPAD /"},
    {"NumpadEqual", "KEYPAD ="},
}};

// Punctuation keys and the character a US layout puts on them.
constexpr std::array<std::pair<std::string_view, char>, 12> kPunctuation{{
    {"Minus", '-'},
    {"Equal", '='},
    {"BracketLeft", '['},
    {"BracketRight", ']'},
    {"Backslash", '\\'},
    {"IntlBackslash", '<'},
    {"Semicolon", ';'},
    {"Quote", '\''},
    {"Backquote", '`'},
    {"Comma", ','},
    {"Period", '.'},
    {"Slash", '/'},
}};

// Longest fallback name: "MediaPlayPause" (14 characters) is shown as "MEDIAPLAYPAU".
constexpr size_t kMaxOtherName = 12;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The upper case of a Latin letter, punctuation mark or symbol; 0 for any
// other character (another script, a control character, a dead key's blank).
char32_t latinUpper(char32_t c) {
    // ASCII small letters sit 0x20 above their capitals: 'q' (0x71) gives 'Q' (0x51).
    if (c >= 'a' && c <= 'z') return c - 0x20;
    // Other printable ASCII is kept as it is; space (0x20) and control characters fall through and
    // give 0.
    if (c > 0x20 && c < 0x7F) return c;
    // Latin-1 small letters also sit 0x20 above their capitals: 0xE9 gives 0xC9.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1 small letters
    if (c == 0xDF || c == 0xFF) return c;                      // no single capital in Latin-1
    // Latin-1 symbols and capitals are kept; the soft hyphen 0xAD and the no-break space 0xA0 give
    // 0, so the US character is shown in their place.
    if (c >= 0xA1 && c <= 0xDE && c != 0xAD) return c;
    // Latin Extended-A pairs capital and small letters.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
    // Here each capital is odd, so an even small letter steps down by one: 0x13A gives 0x139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    // Zero tells layoutCharacter to fall back to the US character.
    return 0;
}

// Writes one, two or three UTF-8 bytes. For example, 0xC9 becomes 0xC3 (0xC0 | 0xC9 >> 6) followed
// by 0x89 (0x80 | 0x09).
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// latinUpper(0) is 0, so a layout that cannot tell, such as UsKeyboardLayout, makes "KeyQ" show
// 'Q' and "Slash" show '/'.
std::string layoutCharacter(std::string_view code, const KeyboardLayoutLookup& layout, char us) {
    std::string out;
    char32_t c = latinUpper(layout.keyCharacter(code));
    appendUtf8(out, c != 0 ? c : static_cast<char32_t>(us));
    return out;
}

// Only ASCII small letters are raised; all other bytes stay as they are.
std::string upperCut(std::string_view code) {
    std::string out(code.substr(0, kMaxOtherName));
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    return out;
}

}  // namespace

std::string keyDisplayName(std::string_view code, const KeyboardLayoutLookup& layout,
                           const Translator* translator) {
    // An empty code gives an empty name rather than going through the fallback.
    if (code.empty()) return {};
    for (const auto& [key, name] : kNamedKeys) {
        // Without a translator, the English name is passed through stripContextPrefix, so entries
        // such as "key|END" keep only their word.
        if (key == code)
            return translator ? translator->translate(name) : std::string(stripContextPrefix(name));
    }
    for (const auto& [key, us] : kPunctuation) {
        if (key == code) return layoutCharacter(code, layout, us);
    }
    // Only "KeyA" to "KeyZ" match; the letter after "Key" is the US fallback when the layout gives
    // nothing usable.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return layoutCharacter(code, layout, code[3]);
    // Digit keys are shown as the digit itself, whatever the layout: "Digit7" gives "7".
    if (code.size() == 6 && code.starts_with("Digit") && isDigit(code[5])) return std::string(1, code[5]);
    // "Numpad7" fills the template into "KEYPAD 7"; with a translator, the translated template is
    // filled.
    if (code.size() == 7 && code.starts_with("Numpad") && isDigit(code[6])) {
        const TextValues values{{"key", std::string(1, code[6])}};
        return translator ? translator->translate("KEYPAD {key}", values)
                          : fillPlaceholders("KEYPAD {key}", values);
    }
    // Accepts F1 to F99 with no leading zero: "F12" is kept as given, while "F0" and "F05" fall
    // through to upperCut, which returns them unchanged.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' &&
        std::all_of(code.begin() + 1, code.end(), isDigit) && code[1] != '0')
        return std::string(code);
    // Any other code, such as "Fn", is shown upper-cased and cut short: "FN".
    return upperCut(code);
}

}  // namespace kst
