#pragma once
// The OPTIONS page of the main menu.
#include <memory>

namespace kst {

class Menu;
struct MenuServices;

std::shared_ptr<Menu> makeOptionsMenu(MenuServices& services);

}  // namespace kst
