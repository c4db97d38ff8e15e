/*
 * Keeps the two players' keyboard bindings. applyKeyLayout writes a layout's default bindings and
 * its name into the settings. currentKeyLayout names the layout whose defaults both players'
 * bindings match. findKeyConflict reports which player and action already hold a key code, and
 * keyConflictMessage turns that into a translated sentence.
 */
#include "modes/key_layouts.h"

#include <algorithm>
#include <array>

#include "text/translation.h"
#include "text/translator.h"

namespace kst {

namespace {

// The actions' names in messages, in menu order.
constexpr std::array<std::string_view, kKeyActionCount> kActionMessageNames{
    "jump up",   "jump right", "walk right", "duck forward", "duck",  "duck back",   "walk back",
    "jump left", "punch",      "kick",       "special",      "scrap", "destruction", "fire & ice"};

// Without a translator, the placeholders are filled into the untranslated text.
std::string translated(const Translator* translator, std::string_view text, const TextValues& values = {}) {
    return translator ? translator->translate(text, values) : fillPlaceholders(text, values);
}

}  // namespace

void applyKeyLayout(Settings& s, KeyLayout layout) {
    for (int p = 0; p < 2; ++p) s.setBindings(p, defaultKeyBindings(layout, p));
    s.setText("keys.layout", layout == KeyLayout::classic ? "classic" : "modern");
}

// Classic is tried before modern; a difference from both defaults for either player gives custom.
std::string currentKeyLayout(const Settings& s) {
    for (auto [layout, name] :
         {std::pair{KeyLayout::classic, "classic"}, std::pair{KeyLayout::modern, "modern"}}) {
        if (s.bindings(0) == defaultKeyBindings(layout, 0) && s.bindings(1) == defaultKeyBindings(layout, 1))
            return name;
    }
    return "custom";
}

// Player 1's actions are searched before player 2's, each in action order, so a key bound twice
// reports its first holder.
std::optional<KeyConflict> findKeyConflict(const Settings& s, std::string_view code) {
    for (int p = 0; p < 2; ++p) {
        const KeyBindings b = s.bindings(p);
        for (int a = 0; a < kKeyActionCount; ++a) {
            if (std::find(b.keys[a].begin(), b.keys[a].end(), code) != b.keys[a].end())
                return KeyConflict{p, static_cast<KeyAction>(a)};
        }
    }
    return std::nullopt;
}

std::string keyConflictMessage(std::string_view code, const KeyConflict& conflict,
                               const KeyboardLayoutLookup& layout, const Translator* translator) {
    // The name is picked by the action's index, so the table must keep the actions' order; the
    // player is shown counted from 1.
    const std::string action =
        translated(translator, kActionMessageNames[static_cast<size_t>(conflict.action)]);
    return translated(translator, "{key} bound to P{player} {action}.",
                      {{"key", keyDisplayName(code, layout, translator)},
                       {"player", std::to_string(conflict.player + 1)},
                       {"action", action}});
}

}  // namespace kst
