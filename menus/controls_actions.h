#pragma once
// What the controls screens do to the settings of one player: the device it
// plays with, the names of its keys, and the one way every change takes effect.
#include <string>
#include <string_view>

#include "menus/menu_services.h"

namespace kst {

class Settings;

// keys.ctrlType1 or keys.ctrlType2 becomes KEYBOARD.
void setKeyboardPlayer(Settings& s, int player);
// GAMEPAD on the pad at `index`, remembered by its identity.
void setGamepadPlayer(Settings& s, int player, int index, const std::string& identity);
bool usesGamepad(const Settings& s, int player);
int assignedPad(const Settings& s, int player);

// Re-creates the controllers, then saves and applies the settings.
void reconfigureAndApply(MenuServices& services);

// A key's name as menus show it, in the system keyboard layout and the current language.
std::string keyName(MenuServices& services, std::string_view code);

// At most `chars` characters of a UTF-8 text, never half of one.
std::string cutText(std::string_view text, size_t chars);

// An interface text in the current language.
std::string tr(MenuServices& services, std::string_view english);

}  // namespace kst
