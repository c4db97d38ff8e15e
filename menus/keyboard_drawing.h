#pragma once
// The keyboard drawn on the controls panel: where each key sits, which player
// uses it and with what mark.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/surface.h"
#include "modes/settings.h"

namespace kst {

// A key of the drawing in quarter key widths and rows.
struct DrawnKey {
    std::string_view code;
    int col = 0, row = 0;
    int w = 4, h = 1;
};

inline constexpr int kKeyQuarterPx = 3;
inline constexpr int kKeyRowPx = 10;
inline constexpr int kKeyboardW = 92 * kKeyQuarterPx;
inline constexpr int kKeyboardH = 6 * kKeyRowPx + 2;

std::span<const DrawnKey> drawnKeys();
// The key's box in the drawing.
struct KeyBox {
    int x = 0, y = 0, w = 0, h = 0;
};
KeyBox keyBox(const DrawnKey& key);

// What a used key shows: a keypad direction 1-9 as an arrow, or a letter.
struct KeyMark {
    int player = 0;
    int direction = 0;  // 0: the letter
    char letter = 0;    // P, K, S or F
};

// The mark of every drawn key some player uses, by the drawing's order: player 1
// first; the special key only with the special button on, the finisher keys only
// with finisher keys on. Keys used by no one have none.
std::vector<std::optional<KeyMark>> keyMarks(const Settings& s);

// The keys in the panel colours: unused ones dark, used ones in their player's colour.
std::unique_ptr<Surface> drawKeyboard(const std::vector<std::optional<KeyMark>>& marks);

}  // namespace kst
