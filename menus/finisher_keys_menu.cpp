/*
 * Builds the finisher keys menu: a title, an OFF/ON choice tied to the keys.finisherKeys flag,
 * three key rows for each of the two players, then DONE. The choice reads and writes the flag
 * directly and reapplies the controls after a change. Each key row shows the player's first bound
 * key and opens a key capture when pressed, and that capture applies the settings itself. DONE
 * only marks the menu finished.
 */
#include "menus/finisher_keys_menu.h"

#include "menus/controls_actions.h"
#include "menus/custom_keyboard_menu.h"
#include "menus/finisher_keys_texts.h"
#include "modes/settings_store.h"
#include "text/text_context.h"
#include "ui/menu_button.h"
#include "ui/menu_choice.h"
#include "ui/menu_key_row.h"
#include "ui/menu_label.h"

namespace kst {

namespace {

// Paired by index with kRows, so both arrays must keep the same order.
constexpr std::array<KeyAction, 3> kFinisherActions{KeyAction::scrap, KeyAction::destruction,
                                                    KeyAction::fireIce};

}  // namespace

std::shared_ptr<Menu> makeFinisherKeysMenu(MenuServices& services) {
    namespace t = finisher_keys_texts;
    auto menu = std::make_shared<Menu>();
    menu->padding = 2;
    menu->attach(MenuLabel::title(tr(services, t::kTitle)));
    // Index 0 is OFF and 1 is ON; the getter and the setter of the choice use the same mapping.
    auto onOff = std::vector<std::string>{tr(services, t::kOffOn[0]), tr(services, t::kOffOn[1])};
    auto choice = std::make_shared<MenuChoice>(
        tr(services, t::kSwitch), onOff,
        [&services] { return services.settings.settings().flag("keys.finisherKeys") ? 1 : 0; },
        [&services](int i) { services.settings.settings().setFlag("keys.finisherKeys", i == 1); },
        [&services](MenuChoice&, int) { reconfigureAndApply(services); });
    choice->setHelp(tr(services, t::kSwitchHelp));
    menu->attach(choice);
    for (int player = 0; player < 2; ++player) {
        for (size_t i = 0; i < kFinisherActions.size(); ++i) {
            const KeyAction action = kFinisherActions[i];
            auto firstKey = [&services, player, action] {
                const KeyBindings b = services.settings.settings().bindings(player);
                return b[action].empty() ? std::string() : keyName(services, b[action].front());
            };
            auto row = std::make_shared<MenuKeyRow>(
                services.text.language().translate(t::kRows[i], {{"player", player + 1}}), firstKey,
                [&services, player, action](MenuButton& b) {
                    openKeyCapture(services, *static_cast<Menu*>(b.parent), player, action);
                });
            row->setHelp(tr(services, t::kRowHelp));
            menu->attach(row);
        }
    }
    auto done = std::make_shared<MenuButton>(
        tr(services, t::kDone), [](MenuButton& b) { static_cast<Menu*>(b.parent)->finished = true; });
    done->setHelp(tr(services, t::kDoneHelp));
    menu->attach(done);
    return menu;
}

}  // namespace kst
