#pragma once
// The two players' keyboard layouts as a whole: applying one, telling which one
// is in use, and finding which binding already holds a key.
#include <optional>
#include <string>
#include <string_view>

#include "fight/key_bindings.h"
#include "fight/key_names.h"
#include "modes/settings.h"

namespace kst {

// Both players get the layout's default sets; keys.layout remembers it.
void applyKeyLayout(Settings& s, KeyLayout layout);

// "classic" or "modern" when both players' sets equal that layout exactly
// (every action's list, in order), else "custom".
std::string currentKeyLayout(const Settings& s);

struct KeyConflict {
    int player = 0;  // 0 or 1
    KeyAction action = KeyAction::jumpUp;
    bool operator==(const KeyConflict&) const = default;
};

// The first binding holding `code`: player 1 then player 2, actions in menu
// order including the finisher actions.
std::optional<KeyConflict> findKeyConflict(const Settings& s, std::string_view code);

// "{key} bound to P{player} {action}." with the key's display name and the
// lower-case action name; `translator` may be null for English.
std::string keyConflictMessage(std::string_view code, const KeyConflict& conflict,
                               const KeyboardLayoutLookup& layout, const Translator* translator = nullptr);

}  // namespace kst
