/*
 * Builds one player's custom keyboard menu: a title, one key row per action text, then DONE. Each
 * row reads the player's first bound key live from the settings and, when pressed, opens a key
 * capture as a submenu of the row's parent menu. DONE marks the menu finished, records the player
 * as a keyboard player and reapplies the settings.
 */
#include "menus/custom_keyboard_menu.h"

#include "menus/controls_actions.h"
#include "menus/custom_keyboard_texts.h"
#include "menus/key_capture_menu.h"
#include "modes/settings_store.h"
#include "ui/menu_button.h"
#include "ui/menu_key_row.h"
#include "ui/menu_label.h"

namespace kst {

void openKeyCapture(MenuServices& services, Menu& menu, int player, KeyAction action) {
    // Captures services by reference, so services must outlive the capture submenu. The ending key
    // is swallowed even for Escape; only Escape skips reconfiguring.
    auto onEnd = [&services](const std::string& code) {
        if (services.swallowKey) services.swallowKey(code);
        if (code != "Escape") reconfigureAndApply(services);
    };
    menu.setSubmenu(std::make_shared<KeyCaptureMenu>(services, player, action, onEnd));
}

std::shared_ptr<Menu> makeCustomKeyboardMenu(MenuServices& services, int player) {
    namespace t = custom_keyboard_texts;
    auto menu = std::make_shared<Menu>();
    menu->padding = 2;
    menu->attach(MenuLabel::title(tr(services, t::kTitle)));
    for (size_t i = 0; i < t::kRows.size(); ++i) {
        // Row i edits action i, so kRows must keep the KeyAction order. Only the first bound key
        // is shown, and an empty string when none is bound.
        const auto action = static_cast<KeyAction>(i);
        auto firstKey = [&services, player, action] {
            const KeyBindings b = services.settings.settings().bindings(player);
            return b[action].empty() ? std::string() : keyName(services, b[action].front());
        };
        menu->attach(std::make_shared<MenuKeyRow>(
            tr(services, t::kRows[i]), firstKey, [&services, player, action](MenuButton& row) {
                openKeyCapture(services, *static_cast<Menu*>(row.parent), player, action);
            }));
    }
    auto done = std::make_shared<MenuButton>(tr(services, t::kDone), [&services, player](MenuButton& b) {
        static_cast<Menu*>(b.parent)->finished = true;
        setKeyboardPlayer(services.settings.settings(), player);
        reconfigureAndApply(services);
    });
    done->setHelp(tr(services, t::kDoneHelp));
    menu->attach(done);
    return menu;
}

}  // namespace kst
