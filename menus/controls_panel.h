#pragma once
// The controls panel (KEYS AND BUTTONS in the options, CONTROLS in the pause
// menu): the keyboard's and the controller's layouts, shown in the overlay host.
#include <memory>

#include "menus/menu_services.h"
#include "ui/overlay_panel.h"

namespace kst {

std::unique_ptr<OverlayPanel> makeControlsPanel(MenuServices& services);

}  // namespace kst
