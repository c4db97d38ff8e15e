#pragma once
// A key as menus receive it: the physical key's code in the W3C naming, the text it
// types in the current layout, and the modifiers held.
#include <string>

namespace kst {

struct KeyPress {
    std::string code;     // "KeyA", "Digit1", "Backspace", "ArrowLeft"
    std::string text;     // "a", "é", or a key name such as "Dead" or "Unidentified"
    bool repeat = false;  // the key's auto-repeat while held
    bool shift = false, ctrl = false, alt = false, meta = false, altGr = false;
};

}  // namespace kst
