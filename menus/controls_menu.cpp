#include "menus/controls_menu.h"

#include "text/text_context.h"
#include "ui/menu_button.h"

namespace kst {

// The controls screens come from their own work; until they arrive the page only goes back.
std::shared_ptr<Menu> makeControlsMenu(MenuServices& services) {
    auto menu = std::make_shared<Menu>();
    auto done = std::make_shared<MenuButton>(services.text.language().translate("DONE"), [](MenuButton& b) {
        if (auto* m = dynamic_cast<Menu*>(b.parent)) m->finished = true;
    });
    done->setHelp(services.text.language().translate("Go back to the options."));
    menu->attach(done);
    return menu;
}

}  // namespace kst
