/*
 * Builds a menu holding a translated OPTIONS title and one translated DONE button. Pressing DONE
 * sets finished on the button's parent, which the cast takes to be that Menu.
 */
#include "menus/options_menu.h"

#include "menus/menu_services.h"
#include "text/text_context.h"
#include "ui/menu.h"
#include "ui/menu_button.h"
#include "ui/menu_label.h"

namespace kst {

namespace {

constexpr const char* kTitle = "OPTIONS";
constexpr const char* kDone = "DONE";

}  // namespace

std::shared_ptr<Menu> makeOptionsMenu(MenuServices& services) {
    auto menu = std::make_shared<Menu>();
    menu->attach(MenuLabel::title(services.text.language().translate(kTitle)));
    menu->attach(std::make_shared<MenuButton>(
        services.text.language().translate(kDone),
        [](MenuButton& self) { static_cast<Menu*>(self.parent)->finished = true; }));
    return menu;
}

}  // namespace kst
