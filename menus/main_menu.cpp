/*
 * Builds the main menu and its MULTIPLAYER, MORE MODES and EXTRAS pages as menus of buttons.
 * Button handlers capture the services by reference and the hooks by value, so the services must
 * outlive every menu made here. A quick fight goes from a handler through start and
 * quickFightRequest into hooks.startFight. openMainPage selects a MAIN entry and attaches a newly
 * built page as its submenu.
 */
#include "menus/main_menu.h"

#include "core/game_state.h"
#include "menus/main_menu_texts.h"
#include "menus/menu_services.h"
#include "menus/options_menu.h"
#include "modes/settings_store.h"
#include "text/text_context.h"
#include "ui/menu.h"
#include "ui/menu_button.h"
#include "ui/menu_label.h"
#include "ui/menu_spacer.h"
#include "ui/toasts.h"

namespace kst {

namespace {

namespace t = main_menu_text;

constexpr int kChampion = 4;

std::string tr(MenuServices& s, const char* english) {
    return s.text.language().translate(english);
}

// Relies on the widget being attached to a Menu; the cast is unchecked.
Menu& parentMenu(MenuWidget& item) {
    return *static_cast<Menu*>(item.parent);
}

std::shared_ptr<MenuButton> button(MenuServices& s, const char* label, MenuButton::Handler onClick = {}) {
    return std::make_shared<MenuButton>(tr(s, label), std::move(onClick));
}

// An entry whose screen comes later: in its place, never pressed.
std::shared_ptr<MenuButton> later(MenuServices& s, const char* label, const char* help = nullptr) {
    auto b = button(s, label);
    if (help) b->setHelp(tr(s, help));
    b->setDisabled(true);
    return b;
}

// Marks the parent menu finished, which is how each page's DONE closes it.
std::shared_ptr<MenuButton> done(MenuServices& s) {
    auto b = button(s, t::kDone, [](MenuButton& self) { parentMenu(self).finished = true; });
    b->setHelp(tr(s, t::kDoneHelp));
    return b;
}

int difficultySetting(MenuServices& s) {
    return s.settings.settings().number("gameplay.difficulty");
}

// Does nothing without a startFight hook. The arena comes from gs.arena and the difficulty from
// gameplay.difficulty.
void start(MenuServices& s, const MainMenuHooks& hooks, QuickFight kind) {
    if (hooks.startFight) hooks.startFight(quickFightRequest(kind, s.gs.arena, difficultySetting(s)));
}

}  // namespace

// ONE_PLAYER and DEMO put the difficulty setting on both sides, so a setting of 2 gives {2, 2}.
// LOCAL uses no computer and puts kChampion (4) on both. DEMO also sets watch.
FightRequest quickFightRequest(QuickFight kind, int arena, int difficulty) {
    FightRequest r;
    r.arena = arena;
    switch (kind) {
        case QuickFight::ONE_PLAYER:
            r.ai = true;
            r.difficulty = {difficulty, difficulty};
            break;
        case QuickFight::LOCAL:
            r.difficulty = {kChampion, kChampion};
            break;
        case QuickFight::DEMO:
            r.ai = true;
            r.watch = true;
            r.difficulty = {difficulty, difficulty};
            break;
    }
    return r;
}

// Each entry gets its MainMenuEntry id so openMainPage can find and select it later. openPage
// copies hooks into each handler, because the hooks reference ends with this call.
std::shared_ptr<Menu> makeMainMenu(MenuServices& s, const MainMenuHooks& hooks) {
    auto menu = std::make_shared<Menu>();
    auto entry = [&](const char* label, MainMenuEntry id, MenuButton::Handler onClick) {
        auto b = button(s, label, std::move(onClick));
        b->id = id;
        menu->attach(b);
        return b;
    };
    entry(t::kOnePlayerGame, kEntryOnePlayer,
          [&s, hooks](MenuButton&) { start(s, hooks, QuickFight::ONE_PLAYER); });
    auto openPage = [&s, hooks](MainMenuEntry id) {
        return [&s, hooks, id](MenuButton& self) { openMainPage(parentMenu(self), id, s, hooks); };
    };
    entry(t::kMultiplayer, kEntryMultiplayer, openPage(kEntryMultiplayer));
    entry(t::kTournamentPlay, kEntryTournament, {})->setDisabled(true);
    entry(t::kMoreModes, kEntryMoreModes, openPage(kEntryMoreModes));
    entry(t::kExtras, kEntryExtras, openPage(kEntryExtras));
    entry(t::kOptions, kEntryOptions, openPage(kEntryOptions));
    entry(t::kHelp, kEntryHelp, [hooks](MenuButton&) {
        if (hooks.openHelp) hooks.openHelp();
    });
    // The credits roll before the game ends.
    entry(t::kQuit, kEntryQuit, [&s](MenuButton&) { s.gs.setNext(SceneId::CREDITS); });
    return menu;
}

std::shared_ptr<Menu> makeMultiplayerMenu(MenuServices& s, const MainMenuHooks& hooks) {
    auto menu = std::make_shared<Menu>();
    auto local = button(s, t::kLocal, [&s, hooks](MenuButton&) { start(s, hooks, QuickFight::LOCAL); });
    local->setHelp(tr(s, t::kLocalHelp));
    menu->attach(local);
    menu->attach(later(s, t::kLan, t::kLanHelp));
    // A dim button that still reacts: it shows a toast for kOnlineNoticeMs when a toast service
    // exists.
    auto online = std::make_shared<MenuDimButton>(tr(s, t::kOnline), [&s](MenuButton&) {
        if (s.toasts) s.toasts->show(tr(s, t::kOnlineNotice), t::kOnlineNoticeMs);
    });
    online->setHelp(tr(s, t::kOnlineHelp));
    menu->attach(online);
    menu->attach(done(s));
    return menu;
}

std::shared_ptr<Menu> makeMoreModesMenu(MenuServices& s) {
    auto menu = std::make_shared<Menu>();
    menu->attach(MenuLabel::title(tr(s, t::kMoreModes)));
    menu->attach(std::make_shared<MenuSpacer>());
    menu->attach(later(s, t::kArcade, t::kArcadeHelp));
    menu->attach(later(s, t::kSurvival, t::kSurvivalHelp));
    menu->attach(later(s, t::kTimeAttack, t::kTimeAttackHelp));
    menu->attach(later(s, t::kTraining, t::kTrainingHelp));
    menu->attach(later(s, t::kMyTournaments, t::kMyTournamentsHelp));
    menu->attach(done(s));
    return menu;
}

std::shared_ptr<Menu> makeExtrasMenu(MenuServices& s, const MainMenuHooks& hooks) {
    auto menu = std::make_shared<Menu>();
    menu->attach(later(s, t::kRobotWorkshop, t::kRobotWorkshopHelp));
    menu->attach(later(s, t::kMods));
    menu->attach(later(s, t::kKstStudio, t::kKstStudioHelp));
    menu->attach(later(s, t::kReplays, t::kReplaysHelp));
    menu->attach(later(s, t::kRecords, t::kRecordsHelp));
    menu->attach(later(s, t::kScoreboard, t::kScoreboardHelp));
    // The return point is set before the fight starts, so the menu scene reopens EXTRAS when the
    // fight ends.
    auto demo = button(s, t::kDemo, [&s, hooks](MenuButton&) {
        s.gs.menuReturn = "extras";
        start(s, hooks, QuickFight::DEMO);
    });
    demo->setHelp(tr(s, t::kDemoHelp));
    menu->attach(demo);
    menu->attach(later(s, t::kCredits));
    menu->attach(done(s));
    return menu;
}

// An entry that is not found is not selected, but its page still opens. Each call builds a new
// page, which replaces any open submenu.
void openMainPage(Menu& main, MainMenuEntry entry, MenuServices& s, const MainMenuHooks& hooks) {
    if (MenuWidget* item = main.find(entry)) main.select(*item);
    switch (entry) {
        case kEntryMultiplayer:
            main.setSubmenu(makeMultiplayerMenu(s, hooks));
            break;
        case kEntryMoreModes:
            main.setSubmenu(makeMoreModesMenu(s));
            break;
        case kEntryExtras:
            main.setSubmenu(makeExtrasMenu(s, hooks));
            break;
        case kEntryOptions:
            main.setSubmenu(makeOptionsMenu(s));
            break;
        default:
            break;
    }
}

// Any other string, empty included, gives no entry, and the menu stays on MAIN.
std::optional<MainMenuEntry> menuReturnEntry(std::string_view menuReturn) {
    if (menuReturn == "extras") return kEntryExtras;
    if (menuReturn == "modes") return kEntryMoreModes;
    if (menuReturn == "multiplayer") return kEntryMultiplayer;
    return std::nullopt;
}

}  // namespace kst
