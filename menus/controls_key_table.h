#pragma once
// The keyboard page's table: for each player the keys that jump, walk, duck,
// move diagonally, punch, kick, do the special move and the finishers, by
// their shortened names.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/settings.h"

namespace kst {

// The characters each player's column holds at most.
inline constexpr std::array<size_t, 2> kKeyTableWidths{18, 16};

struct KeyTableRow {
    std::string_view label;            // English, as in the panel's texts
    std::array<std::string, 2> cells;  // player 1, player 2
};

// A key's shown name made short: PAGE UP to PGUP, PAGE DOWN to PGDN, "KEYPAD "
// to KP, "RIGHT " to R., "LEFT " to L.; `slash` for the Slash key.
std::string shortKeyName(std::string_view code, const std::string& displayName, const std::string& slash);

// `name` gives a key's short name; `translate` an English text of the panel.
std::vector<KeyTableRow> keyTableRows(const Settings& s,
                                      const std::function<std::string(std::string_view)>& name,
                                      const std::function<std::string(std::string_view)>& translate);

}  // namespace kst
