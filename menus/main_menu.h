#pragma once
// The main menu tree: MAIN with its MULTIPLAYER, MORE MODES and EXTRAS pages.
// Entries whose screens do not exist yet stay in place, disabled; the fights
// start at once in the arena chosen on entry until the select screens exist.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "fight/fight_setup.h"

namespace kst {

class Menu;
struct MenuServices;

// The MAIN entries, by id.
enum MainMenuEntry : int {
    kEntryOnePlayer = 1,
    kEntryMultiplayer,
    kEntryTournament,
    kEntryMoreModes,
    kEntryExtras,
    kEntryOptions,
    kEntryHelp,
    kEntryQuit,
};

// The fights the menu starts without a select screen.
enum class QuickFight { ONE_PLAYER, LOCAL, DEMO };

// What the main menu does beyond the services.
struct MainMenuHooks {
    // Makes the game ready for the fight and requests its arena.
    std::function<void(const FightRequest&)> startFight;
    // Shows the help viewer.
    std::function<void()> openHelp;
};

// The default robots and pilots in `arena`: the computer on player 2 at the
// difficulty setting for ONE_PLAYER, two people at CHAMPION for LOCAL, the
// computer on both sides for DEMO.
FightRequest quickFightRequest(QuickFight kind, int arena, int difficulty);

std::shared_ptr<Menu> makeMainMenu(MenuServices& services, const MainMenuHooks& hooks);
std::shared_ptr<Menu> makeMultiplayerMenu(MenuServices& services, const MainMenuHooks& hooks);
std::shared_ptr<Menu> makeMoreModesMenu(MenuServices& services);
std::shared_ptr<Menu> makeExtrasMenu(MenuServices& services, const MainMenuHooks& hooks);

// Selects a MAIN entry and opens its page (MULTIPLAYER, MORE MODES, EXTRAS or
// OPTIONS); other entries are only selected. The main menu must be laid out.
void openMainPage(Menu& main, MainMenuEntry entry, MenuServices& services, const MainMenuHooks& hooks);

// The entry a return point names ("extras", "modes", "multiplayer"), none for others.
std::optional<MainMenuEntry> menuReturnEntry(std::string_view menuReturn);

}  // namespace kst
