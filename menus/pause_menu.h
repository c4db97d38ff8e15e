#pragma once
// The menu a fight opens over itself: back to the fight, both robots' move
// lists, the controls, the volumes, the speed, the look, and the way out. While
// it shows the fight is paused (not in network play); closing it resumes the
// fight only once the keys and pad buttons that closed it are let go.
#include <memory>
#include <string>

#include "fight/fight_pause.h"
#include "menus/menu_services.h"
#include "ui/menu.h"
#include "ui/menu_frame.h"

namespace kst {

class ArenaScene;
class GameState;

inline constexpr int kPauseX = 60, kPauseY = 5, kPauseW = 181;
inline constexpr int kPauseH = 127, kPauseTrainingH = 137;

// What decides the pause menu's items.
struct PauseContext {
    bool training = false;
    bool network = false;
    bool tournament = false;
    bool simulated = false;  // a simulated tournament fight
    bool robots = false;     // the fight has a robot whose moves can be listed
    std::string opponent;    // the other pilot's name, for leaving a network game
};

// The context of the fight the arena runs.
PauseContext pauseContextOf(const ArenaScene& arena);

// The item ids of the pause menu, for finding them in its tree.
enum PauseItem {
    PAUSE_RETURN = 1,
    PAUSE_MOVE_LIST,
    PAUSE_CONTROLS,
    PAUSE_SOUND,
    PAUSE_MUSIC,
    PAUSE_SPEED,
    PAUSE_GRAPHICS,
    PAUSE_LEAVE,
};

class PauseMenu : public FightPause {
  public:
    PauseMenu(MenuServices& services, ArenaScene& arena);
    PauseMenu(MenuServices& services, ArenaScene& arena, PauseContext context);
    ~PauseMenu() override;
    PauseMenu(const PauseMenu&) = delete;
    PauseMenu& operator=(const PauseMenu&) = delete;

    void open() override;
    bool isOpen() const override { return open_; }
    void handleEvents(const ControllerEvents& events) override;
    void tick() override;
    void render(DrawTarget& draw) override;
    bool pointer(int x, int y, int kind) override;

    // Hides the menu and saves the settings; the fight resumes once nothing that closes menus is held.
    void close();
    // Closed, and waiting for the keys and pad buttons to be let go.
    bool resuming() const { return gate_; }
    const PauseContext& context() const { return ctx_; }
    // The root menu while open.
    Menu* root() const;

  private:
    std::shared_ptr<Menu> build();
    void openMoveList(Menu& root);
    void leave();
    void resume();
    bool closingInputsHeld() const;
    std::string tr(std::string_view english) const;

    MenuServices& sv_;
    ArenaScene& arena_;
    GameState& gs_;
    PauseContext ctx_;
    MenuEnv env_;
    MenuFrame frame_;
    bool open_ = false;
    bool gate_ = false;
    bool pausedGame_ = false;  // this menu paused the game
};

// The maker the arena takes: a pause menu for each fight.
std::function<std::unique_ptr<FightPause>(ArenaScene&)> pauseMenuMaker(MenuServices& services);

}  // namespace kst
