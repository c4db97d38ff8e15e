/*
 * Builds one player's default key bindings by copying the key codes of a layout table into
 * per-action vectors. Each table row is read by its index, so row order must follow the KeyAction
 * enum, and each row's first code is the one menus show.
 */
#include "fight/key_bindings.h"

#include <initializer_list>

namespace kst {

namespace {

using Row = std::array<std::initializer_list<const char*>, 2>;

// Per action, player 1 then player 2.
const std::array<Row, kKeyActionCount> kClassic{{
    {{{"ArrowUp", "Numpad8"}, {"KeyW"}}},
    {{{"PageUp", "Numpad9"}, {"KeyE"}}},
    {{{"ArrowRight", "Numpad6"}, {"KeyD"}}},
    {{{"PageDown", "Numpad3"}, {"KeyC"}}},
    {{{"ArrowDown", "Numpad2", "Numpad5"}, {"KeyX", "KeyS"}}},
    {{{"End", "Numpad1"}, {"KeyZ"}}},
    {{{"ArrowLeft", "Numpad4"}, {"KeyA"}}},
    {{{"Home", "Numpad7"}, {"KeyQ"}}},
    {{{"Enter", "NumpadEnter", "Numpad0"}, {"ControlLeft", "KeyF"}}},
    {{{"ShiftRight", "NumpadDecimal", "NumpadAdd"}, {"ShiftLeft", "KeyG"}}},
    {{{"Slash", "NumpadSubtract"}, {"KeyH"}}},
    {{{"Comma"}, {"KeyR"}}},
    {{{"Period"}, {"KeyT"}}},
    {{{"Semicolon"}, {"KeyY"}}},
}};

// Diagonals are unbound: they come from pressing two keys at once.
const std::array<Row, kKeyActionCount> kModern{{
    {{{"KeyW"}, {"ArrowUp"}}},
    {{{}, {}}},
    {{{"KeyD"}, {"ArrowRight"}}},
    {{{}, {}}},
    {{{"KeyS"}, {"ArrowDown"}}},
    {{{}, {}}},
    {{{"KeyA"}, {"ArrowLeft"}}},
    {{{}, {}}},
    {{{"KeyJ", "KeyF"}, {"Comma", "Numpad1"}}},
    {{{"KeyK", "KeyG"}, {"Period", "Numpad2"}}},
    {{{"KeyL", "KeyH"}, {"Slash", "Numpad3"}}},
    {{{"KeyU", "KeyR"}, {"Semicolon", "Numpad4"}}},
    {{{"KeyI", "KeyT"}, {"Quote", "Numpad5"}}},
    {{{"KeyO", "KeyY"}, {"BracketRight", "Numpad6"}}},
}};

}  // namespace

// Player 0 takes the table's first column; any other number takes the second, so 1 and 5 both get
// the player 2 keys.
KeyBindings defaultKeyBindings(KeyLayout layout, int player) {
    const auto& table = layout == KeyLayout::classic ? kClassic : kModern;
    KeyBindings b;
    // An empty row, such as a diagonal in the modern table, leaves that action with an empty
    // vector, which anyHeld never finds held.
    for (int a = 0; a < kKeyActionCount; ++a)
        for (const char* code : table[a][player == 0 ? 0 : 1]) b.keys[a].emplace_back(code);
    return b;
}

}  // namespace kst
