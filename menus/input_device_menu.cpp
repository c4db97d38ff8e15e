/*
 * Builds the menu in which one player picks an input device. The keyboard buttons bind the two
 * players to opposite classic key sets and reapply the settings. The custom button opens a nested
 * key menu in the shared key menu box. Each joystick button binds the player to the n-th currently
 * connected pad. Joystick buttons start disabled when too few pads are connected, and an onTick
 * handler that holds them weakly re-checks the pad count and refreshes their help every tick.
 */
#include "menus/input_device_menu.h"

#include <array>

#include "core/pad_layer.h"
#include "menus/controls_actions.h"
#include "menus/custom_keyboard_menu.h"
#include "menus/input_device_texts.h"
#include "modes/settings_store.h"
#include "text/text_context.h"
#include "ui/menu_button.h"
#include "ui/menu_label.h"
#include "ui/menu_spacer.h"

namespace kst {

namespace {

constexpr int kJoysticks = 2;

// This player takes the classic set of `keysOf` (0 the right, 1 the left keyboard),
// the other player the other set; both play on the keyboard.
void takeKeyboard(MenuServices& services, int player, int keysOf) {
    Settings& s = services.settings.settings();
    // The two players get opposite sets: for example, player 1 with keysOf 0 takes set 0 and
    // player 0 takes set 1, so they never share a set.
    s.setBindings(player, defaultKeyBindings(KeyLayout::classic, keysOf));
    s.setBindings(1 - player, defaultKeyBindings(KeyLayout::classic, 1 - keysOf));
    // Both players are put on the keyboard, because taking one set hands the other set to the
    // other player.
    setKeyboardPlayer(s, 0);
    setKeyboardPlayer(s, 1);
    reconfigureAndApply(services);
}

std::vector<int> connectedPads(const MenuServices& services) {
    // Without a pad layer the list is empty, so every joystick reads as unavailable.
    return services.pads ? services.pads->connectedIndices() : std::vector<int>{};
}

std::string joystickHelp(MenuServices& services, int n) {
    std::string help = services.text.language().translate(input_device_texts::kJoystickHelp, {{"n", n}});
    const std::vector<int> pads = connectedPads(services);
    // The pad's name is appended only when at least n pads are connected; with one pad, joystick
    // 2's help is just the translated text.
    if (static_cast<int>(pads.size()) >= n) {
        help += " (" + cutText(services.pads->displayName(pads[static_cast<size_t>(n - 1)]), kPadNameLength) +
                ")";
    }
    return help;
}

}  // namespace

std::shared_ptr<Menu> makeInputDeviceMenu(MenuServices& services, int player) {
    namespace t = input_device_texts;
    auto menu = std::make_shared<Menu>();
    menu->attach(MenuLabel::title(tr(services, t::kTitle1)));
    menu->attach(MenuLabel::title(tr(services, t::kTitle2)));
    menu->attach(
        MenuLabel::title(services.text.language().translate(t::kTitle3, {{"playerId", player + 1}})));
    menu->attach(std::make_shared<MenuSpacer>());

    // The handlers capture services by reference, so the MenuServices must outlive the menu;
    // player and n are captured by value.
    auto button = [&](std::string_view text, std::string_view help, MenuButton::Handler handler) {
        auto b = std::make_shared<MenuButton>(tr(services, text), std::move(handler));
        b->setHelp(tr(services, help));
        menu->attach(b);
        return b;
    };
    button(t::kRightKeyboard, t::kRightKeyboardHelp,
           [&services, player](MenuButton&) { takeKeyboard(services, player, 0); });
    button(t::kLeftKeyboard, t::kLeftKeyboardHelp,
           [&services, player](MenuButton&) { takeKeyboard(services, player, 1); });
    button(t::kCustomKeyboard, t::kCustomKeyboardHelp, [&services, player](MenuButton& b) {
        // parent is cast back to the Menu that holds the button, so the custom key menu opens
        // nested inside it in the shared key menu box.
        static_cast<Menu*>(b.parent)->setSubmenuInBox(makeCustomKeyboardMenu(services, player), kKeyMenuX,
                                                      kKeyMenuY, kKeyMenuW, kKeyMenuH);
    });
    std::array<std::shared_ptr<MenuButton>, kJoysticks> joysticks;
    for (int n = 1; n <= kJoysticks; ++n) {
        auto b = std::make_shared<MenuButton>(services.text.language().translate(t::kJoystick, {{"n", n}}),
                                              [&services, player, n](MenuButton& pressed) {
                                                  const std::vector<int> pads = connectedPads(services);
                                                  // The pad count is checked again at press time,
                                                  // because pads may have left since the button was
                                                  // enabled, and pads[n - 1] needs at least n entries.
                                                  if (pressed.disabled || static_cast<int>(pads.size()) < n)
                                                      return;
                                                  const int index = pads[static_cast<size_t>(n - 1)];
                                                  setGamepadPlayer(services.settings.settings(), player,
                                                                   index, services.pads->identity(index));
                                                  reconfigureAndApply(services);
                                              });
        b->setHelp(joystickHelp(services, n));
        b->setDisabled(static_cast<int>(connectedPads(services).size()) < n);
        joysticks[static_cast<size_t>(n - 1)] = b;
        menu->attach(b);
    }
    // Sets finished without touching any settings.
    button(t::kDone, t::kDoneHelp, [](MenuButton& b) { static_cast<Menu*>(b.parent)->finished = true; });

    // Pads come and go while the menu is open; the focused joystick stays enabled so the focus has a place.
    std::array<std::weak_ptr<MenuButton>, kJoysticks> weak{joysticks[0], joysticks[1]};
    menu->onTick = [&services, weak](Menu&) {
        const int count = static_cast<int>(connectedPads(services).size());
        for (int n = 1; n <= kJoysticks; ++n) {
            auto b = weak[static_cast<size_t>(n - 1)].lock();
            if (!b) continue;
            // For example, with one pad connected, joystick 2 is disabled unless it holds the
            // focus.
            b->setDisabled(count < n && !b->selected);
            std::string help = joystickHelp(services, n);
            // The help is reset only when its text changed.
            if (help != b->helpText()) b->setHelp(std::move(help));
        }
    };
    return menu;
}

}  // namespace kst
