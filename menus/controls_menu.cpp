/*
 * Builds the CONTROLS menu as buttons and choices attached in the order they are shown. Choices
 * read and write the settings through closures that hold the services by reference, so the
 * services must outlive the menu. Every choice change ends in reconfigureAndApply. Buttons open a
 * submenu through their parent menu, open the keys panel in the overlay host, or mark the menu
 * finished.
 */
#include "menus/controls_menu.h"

#include <algorithm>
#include <span>

#include "menus/controls_actions.h"
#include "menus/controls_menu_texts.h"
#include "menus/controls_panel.h"
#include "menus/finisher_keys_menu.h"
#include "menus/input_device_menu.h"
#include "modes/settings_schema.h"
#include "modes/settings_store.h"
#include "ui/menu_button.h"
#include "ui/menu_choice.h"
#include "ui/overlay_host.h"

namespace kst {

namespace {

// Keeps the source order, so a choice's index matches the position in the English array.
std::vector<std::string> translated(MenuServices& services, std::span<const std::string_view> texts) {
    std::vector<std::string> out;
    for (std::string_view t : texts) out.push_back(tr(services, t));
    return out;
}

}  // namespace

std::shared_ptr<Menu> makeControlsMenu(MenuServices& services) {
    namespace t = controls_menu_texts;
    auto menu = std::make_shared<Menu>();
    auto button = [&](std::string_view text, std::string_view help, MenuButton::Handler handler) {
        auto b = std::make_shared<MenuButton>(tr(services, text), std::move(handler));
        b->setHelp(tr(services, help));
        menu->attach(b);
    };
    // Index 0 is OFF and 1 is ON, as in kOffOn; any index other than 1 stores false.
    auto flagChoice = [&](std::string_view title, std::string_view help, FlagSetting setting) {
        auto c = std::make_shared<MenuChoice>(
            tr(services, title), translated(services, t::kOffOn),
            [&services, setting] { return services.settings.settings().flag(setting) ? 1 : 0; },
            [&services, setting](int i) { services.settings.settings().setFlag(setting, i == 1); },
            [&services](MenuChoice&, int) { reconfigureAndApply(services); });
        c->setHelp(tr(services, help));
        menu->attach(c);
    };

    button(t::kPlayer1Input, t::kPlayer1InputHelp, [&services](MenuButton& b) {
        // b.parent is cast to Menu, since every button here is attached to this menu.
        static_cast<Menu*>(b.parent)->setSubmenu(makeInputDeviceMenu(services, 0));
    });
    button(t::kPlayer2Input, t::kPlayer2InputHelp, [&services](MenuButton& b) {
        static_cast<Menu*>(b.parent)->setSubmenu(makeInputDeviceMenu(services, 1));
    });
    button(t::kKeysAndButtons, t::kKeysAndButtonsHelp, [&services](MenuButton&) {
        // With no overlay host the button does nothing.
        if (services.overlays) services.overlays->open(makeControlsPanel(services));
    });
    flagChoice(t::kSpecialButton, t::kSpecialButtonHelp, "keys.specialButton");
    // The finisher keys menu opens in the fixed box given by kKeyMenuX, kKeyMenuY, kKeyMenuW and
    // kKeyMenuH.
    button(t::kFinisherKeys, t::kFinisherKeysHelp, [&services](MenuButton& b) {
        static_cast<Menu*>(b.parent)->setSubmenuInBox(makeFinisherKeysMenu(services), kKeyMenuX, kKeyMenuY,
                                                      kKeyMenuW, kKeyMenuH);
    });
    flagChoice(t::kRumble, t::kRumbleHelp, "keys.rumble");

    auto touch = std::make_shared<MenuChoice>(
        tr(services, t::kTouchPad), translated(services, t::kTouchOptions),
        [&services] {
            // The stored text is looked up in kTouch. A value missing from it shows as index 0,
            // the first option, rather than failing.
            const std::string& value = services.settings.settings().text("keys.touch");
            auto it = std::find(settings_values::kTouch.begin(), settings_values::kTouch.end(), value);
            return it == settings_values::kTouch.end()
                       ? 0
                       : static_cast<int>(it - settings_values::kTouch.begin());
        },
        [&services](int i) {
            // The index maps back through the same array, so kTouchOptions must keep the order of
            // kTouch.
            services.settings.settings().setText(
                "keys.touch", std::string(settings_values::kTouch[static_cast<size_t>(i)]));
        },
        [&services](MenuChoice&, int) { reconfigureAndApply(services); });
    touch->setHelp(tr(services, t::kTouchPadHelp));
    menu->attach(touch);

    // Setting finished on the parent menu is what closes it.
    button(t::kDone, t::kDoneHelp, [](MenuButton& b) { static_cast<Menu*>(b.parent)->finished = true; });
    return menu;
}

}  // namespace kst
