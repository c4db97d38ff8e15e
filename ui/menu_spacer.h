#pragma once
// An empty widget that takes a share of a menu's space.
#include "ui/menu_widget.h"

namespace kst {

class MenuSpacer : public MenuWidget {
  public:
    MenuSpacer() {
        supportsSelect = false;
        disabled = true;
    }
};

}  // namespace kst
