#pragma once
// The CONTROLS page of the options: each player's input device, the keys and
// buttons panel, the special button, the finisher keys, rumble and the touch pad.
#include <memory>

#include "menus/menu_services.h"
#include "ui/menu.h"

namespace kst {

std::shared_ptr<Menu> makeControlsMenu(MenuServices& services);

}  // namespace kst
