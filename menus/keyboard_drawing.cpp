/*
 * Lays out a fixed keyboard picture, finds which drawn keys each player's bindings use, and paints
 * them. The key table is in quarter-key columns and rows, and its order is shared by everything
 * here. keyMarks walks both players' bindings against the table and returns one optional mark per
 * table entry. drawKeyboard reads those marks by the same index, turns each entry into pixels
 * through keyBox and fills it in its player's colour. drawnKeys hands the same table out, so
 * callers can pair marks with keys.
 */
#include "menus/keyboard_drawing.h"

#include <algorithm>

#include "ui/overlay_colors.h"

namespace kst {

namespace {

// A US keyboard: main block, the navigation keys and the numeric keypad.
constexpr auto kKeys = std::to_array<DrawnKey>({
    {"Escape", 0, 0},
    {"F1", 8, 0},
    {"F2", 12, 0},
    {"F3", 16, 0},
    {"F4", 20, 0},
    {"F5", 26, 0},
    {"F6", 30, 0},
    {"F7", 34, 0},
    {"F8", 38, 0},
    {"F9", 44, 0},
    {"F10", 48, 0},
    {"F11", 52, 0},
    {"F12", 56, 0},
    {"PrintScreen", 62, 0},
    {"ScrollLock", 66, 0},
    {"Pause", 70, 0},

    {"Backquote", 0, 1},
    {"Digit1", 4, 1},
    {"Digit2", 8, 1},
    {"Digit3", 12, 1},
    {"Digit4", 16, 1},
    {"Digit5", 20, 1},
    {"Digit6", 24, 1},
    {"Digit7", 28, 1},
    {"Digit8", 32, 1},
    {"Digit9", 36, 1},
    {"Digit0", 40, 1},
    {"Minus", 44, 1},
    {"Equal", 48, 1},
    {"Backspace", 52, 1, 8},
    {"Insert", 62, 1},
    {"Home", 66, 1},
    {"PageUp", 70, 1},
    {"NumLock", 76, 1},
    {"NumpadDivide", 80, 1},
    {"NumpadMultiply", 84, 1},
    {"NumpadSubtract", 88, 1},

    {"Tab", 0, 2, 6},
    {"KeyQ", 6, 2},
    {"KeyW", 10, 2},
    {"KeyE", 14, 2},
    {"KeyR", 18, 2},
    {"KeyT", 22, 2},
    {"KeyY", 26, 2},
    {"KeyU", 30, 2},
    {"KeyI", 34, 2},
    {"KeyO", 38, 2},
    {"KeyP", 42, 2},
    {"BracketLeft", 46, 2},
    {"BracketRight", 50, 2},
    {"Backslash", 54, 2, 6},
    {"Delete", 62, 2},
    {"End", 66, 2},
    {"PageDown", 70, 2},
    {"Numpad7", 76, 2},
    {"Numpad8", 80, 2},
    {"Numpad9", 84, 2},
    {"NumpadAdd", 88, 2, 4, 2},

    {"CapsLock", 0, 3, 7},
    {"KeyA", 7, 3},
    {"KeyS", 11, 3},
    {"KeyD", 15, 3},
    {"KeyF", 19, 3},
    {"KeyG", 23, 3},
    {"KeyH", 27, 3},
    {"KeyJ", 31, 3},
    {"KeyK", 35, 3},
    {"KeyL", 39, 3},
    {"Semicolon", 43, 3},
    {"Quote", 47, 3},
    {"Enter", 51, 3, 9},
    {"Numpad4", 76, 3},
    {"Numpad5", 80, 3},
    {"Numpad6", 84, 3},

    {"ShiftLeft", 0, 4, 9},
    {"KeyZ", 9, 4},
    {"KeyX", 13, 4},
    {"KeyC", 17, 4},
    {"KeyV", 21, 4},
    {"KeyB", 25, 4},
    {"KeyN", 29, 4},
    {"KeyM", 33, 4},
    {"Comma", 37, 4},
    {"Period", 41, 4},
    {"Slash", 45, 4},
    {"ShiftRight", 49, 4, 11},
    {"ArrowUp", 66, 4},
    {"Numpad1", 76, 4},
    {"Numpad2", 80, 4},
    {"Numpad3", 84, 4},
    {"NumpadEnter", 88, 4, 4, 2},

    {"ControlLeft", 0, 5, 5},
    {"MetaLeft", 5, 5, 5},
    {"AltLeft", 10, 5, 5},
    {"Space", 15, 5, 25},
    {"AltRight", 40, 5, 5},
    {"MetaRight", 45, 5, 5},
    {"ContextMenu", 50, 5, 5},
    {"ControlRight", 55, 5, 5},
    {"ArrowLeft", 62, 5},
    {"ArrowDown", 66, 5},
    {"ArrowRight", 70, 5},
    {"Numpad0", 76, 5, 8},
    {"NumpadDecimal", 84, 5},
});

// Keypad directions of the moving actions, jumpUp to jumpLeft.
constexpr std::array<int, 8> kDirections{8, 9, 6, 3, 2, 1, 4, 7};

// Actions whose index is below the size of kDirections (the first eight) get the keypad direction
// at that index, so index 0 gives 8 and index 5 gives 1. Punch, kick and special get their letter,
// and every later action falls to the default 'F'.
std::optional<KeyMark> markOf(KeyAction a, int player) {
    const int i = static_cast<int>(a);
    if (i < static_cast<int>(kDirections.size()))
        return KeyMark{player, kDirections[static_cast<size_t>(i)], 0};
    switch (a) {
        case KeyAction::punch:
            return KeyMark{player, 0, 'P'};
        case KeyAction::kick:
            return KeyMark{player, 0, 'K'};
        case KeyAction::special:
            return KeyMark{player, 0, 'S'};
        default:
            return KeyMark{player, 0, 'F'};
    }
}

}  // namespace

std::span<const DrawnKey> drawnKeys() {
    return kKeys;
}

// Example for Backspace {52, 1, 8}: x = 52*3 = 156, y = 1*10 + 2 = 12, w = 8*3 - 1 = 23, h = 1*10
// - 1 = 9. Row 0 gets no gap, so the F-keys start at y = 0.
KeyBox keyBox(const DrawnKey& key) {
    // The function row stands apart from the rest.
    const int gap = key.row > 0 ? 2 : 0;
    return {key.col * kKeyQuarterPx, key.row * kKeyRowPx + gap, key.w * kKeyQuarterPx - 1,
            key.h * kKeyRowPx - 1};
}

// Player 1 is walked first, and a mark is set only while the slot is empty. So a key bound by both
// players shows player 1's mark, and within one player the lowest action wins. Codes the table
// lacks are skipped.
std::vector<std::optional<KeyMark>> keyMarks(const Settings& s) {
    const bool special = s.flag("keys.specialButton");
    const bool finishers = s.flag("keys.finisherKeys");
    std::vector<std::optional<KeyMark>> marks(kKeys.size());
    for (int p = 0; p < 2; ++p) {
        const KeyBindings b = s.bindings(p);
        for (int a = 0; a < kKeyActionCount; ++a) {
            const auto action = static_cast<KeyAction>(a);
            if (action == KeyAction::special && !special) continue;
            // Every action after special is skipped unless keys.finisherKeys is on.
            if (a > static_cast<int>(KeyAction::special) && !finishers) continue;
            for (const std::string& code : b[action]) {
                auto it = std::find_if(kKeys.begin(), kKeys.end(),
                                       [&](const DrawnKey& k) { return k.code == code; });
                if (it == kKeys.end()) continue;
                auto& mark = marks[static_cast<size_t>(it - kKeys.begin())];
                if (!mark) mark = markOf(action, p);
            }
        }
    }
    return marks;
}

// If marks is shorter than the table, the remaining keys are drawn as unused; extra marks are
// ignored. Unused keys get a dark fill and a dim edge, and used keys get P1 or P2 with a white
// edge.
std::unique_ptr<Surface> drawKeyboard(const std::vector<std::optional<KeyMark>>& marks) {
    auto surface = std::make_unique<Surface>(kKeyboardW, kKeyboardH);
    for (size_t i = 0; i < kKeys.size(); ++i) {
        const KeyBox box = keyBox(kKeys[i]);
        const std::optional<KeyMark> mark = i < marks.size() ? marks[i] : std::nullopt;
        const int fill = !mark ? panelcolor::DARK : mark->player == 0 ? panelcolor::P1 : panelcolor::P2;
        const int edge = mark ? panelcolor::WHITE : panelcolor::DIM;
        surface->fillRect(box.x, box.y, box.w, box.h, static_cast<uint8_t>(fill));
        surface->rect(box.x, box.y, box.w, box.h, static_cast<uint8_t>(edge));
    }
    return surface;
}

}  // namespace kst
