#pragma once
// The CONTROLS page of the options.
#include <memory>

#include "menus/menu_services.h"
#include "ui/menu.h"

namespace kst {

std::shared_ptr<Menu> makeControlsMenu(MenuServices& services);

}  // namespace kst
