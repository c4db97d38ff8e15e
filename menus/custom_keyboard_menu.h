#pragma once
// One player's own keys: a row per action from JUMP UP to SPECIAL, each taking
// a new key through the key capture menu.
#include <memory>

#include "fight/key_bindings.h"
#include "menus/menu_services.h"
#include "ui/menu.h"

namespace kst {

// Laid out by its opener in the box 25, 5, 270 x 140.
std::shared_ptr<Menu> makeCustomKeyboardMenu(MenuServices& services, int player);

// A capture of one player's action opened as `menu`'s submenu: the key that ends
// it is swallowed and, unless it was Escape, the settings take effect.
void openKeyCapture(MenuServices& services, Menu& menu, int player, KeyAction action);

}  // namespace kst
