#pragma once
// Key bindings of one player: for each action the physical key codes (W3C UI
// Events names such as "KeyW", "ArrowUp"), the first one shown in menus.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kst {

enum class KeyAction : int {
    jumpUp,
    jumpRight,
    walkRight,
    duckForward,
    duck,
    duckBack,
    walkBack,
    jumpLeft,
    punch,
    kick,
    special,
    scrap,
    destruction,
    fireIce,
};
inline constexpr int kKeyActionCount = 14;

// Names in menu order, as stored in settings.
inline constexpr std::array<std::string_view, kKeyActionCount> kKeyActionNames{
    "jumpUp",   "jumpRight", "walkRight", "duckForward", "duck",  "duckBack",    "walkBack",
    "jumpLeft", "punch",     "kick",      "special",     "scrap", "destruction", "fireIce"};

struct KeyBindings {
    std::array<std::vector<std::string>, kKeyActionCount> keys;
    const std::vector<std::string>& operator[](KeyAction a) const { return keys[static_cast<int>(a)]; }
    std::vector<std::string>& operator[](KeyAction a) { return keys[static_cast<int>(a)]; }
    bool operator==(const KeyBindings&) const = default;
};

enum class KeyLayout { classic, modern };

// The default bindings of player 0 or 1 in a layout.
KeyBindings defaultKeyBindings(KeyLayout layout, int player);

}  // namespace kst
