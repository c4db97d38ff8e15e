#pragma once
// The one-press finisher switch and both players' three finisher keys.
#include <memory>

#include "menus/menu_services.h"
#include "ui/menu.h"

namespace kst {

// Laid out by its opener in the box 25, 5, 270 x 140.
std::shared_ptr<Menu> makeFinisherKeysMenu(MenuServices& services);

}  // namespace kst
