#pragma once
// The device one player plays with: either keyboard set, the player's own keys,
// or one of the first two connected joysticks.
#include <memory>
#include <string>

#include "menus/menu_services.h"
#include "ui/menu.h"

namespace kst {

// The box every custom key and finisher key menu is laid out in.
inline constexpr int kKeyMenuX = 25, kKeyMenuY = 5, kKeyMenuW = 270, kKeyMenuH = 140;
// The pad's name in a joystick's help is cut to this many characters.
inline constexpr size_t kPadNameLength = 40;

// `player` 0 or 1.
std::shared_ptr<Menu> makeInputDeviceMenu(MenuServices& services, int player);

}  // namespace kst
