/*
 * Runs the menu a fight shows over itself. open builds a fresh item tree from the fight's context,
 * hands it to the frame and pauses the game unless it is a network game. Input reaches the tree
 * through handleEvents and pointer, but not while an overlay panel such as the controls is
 * pausing. close drops the tree, applies the settings and sets gate_; tick then leaves the game
 * paused until no closing key or pad button is held, so the press that closed the menu never
 * reaches the fight. pausedGame_ lets resume and the destructor undo only a pause this menu set.
 */
#include "menus/pause_menu.h"

#include <array>
#include <string_view>

#include "core/game_state.h"
#include "core/pad_layer.h"
#include "fight/arena_scene.h"
#include "fight/key_state.h"
#include "fight/pilot.h"
#include "menus/controls_panel.h"
#include "menus/move_list_menu.h"
#include "menus/pause_menu_texts.h"
#include "modes/settings_store.h"
#include "text/classic_strings.h"
#include "text/text_context.h"
#include "ui/menu_button.h"
#include "ui/menu_choice.h"
#include "ui/menu_label.h"
#include "ui/menu_slider.h"
#include "ui/menu_spacer.h"
#include "ui/overlay_host.h"

namespace kst {

namespace {

// The keys that close menus: the fight resumes only once none is held.
constexpr std::array<std::string_view, 4> kClosingKeys{"Enter", "NumpadEnter", "Escape", "Space"};

// Passed to each slider built here; applySettings later divides a volume by 10.0.
constexpr int kSliderPositions = 10;
// Added to the stored speed before it reaches the game, as applySettings also does: a setting of 3
// gives setSpeed(8).
constexpr int kSpeedOffset = 5;
// In training this padding replaces the spacer under the title, and the frame is kPauseTrainingH
// tall instead of kPauseH.
constexpr int kTrainingPadding = 2;
// Index 1 is remastered; the graphics choice shows any other stored text as index 0, classic.
constexpr std::array<std::string_view, 2> kGraphicsModes{"classic", "remastered"};

}  // namespace

// robots is set when either fighter has move data (afData); opponent is filled only when player
// index 1 has a pilot, otherwise it stays empty.
PauseContext pauseContextOf(const ArenaScene& arena) {
    const GameState& gs = arena.gs;
    PauseContext c;
    c.training = gs.training != nullptr;
    c.network = gs.isNetplay();
    c.tournament = arena.tournamentFight;
    c.simulated = gs.matchSettings.sim;
    for (int i = 0; i < 2; ++i) {
        const FighterRecord* f = arena.fighter(i);
        if (f && f->afData) c.robots = true;
    }
    if (const auto& pilot = gs.players[1].pilot) c.opponent = pilot->name;
    return c;
}

PauseMenu::PauseMenu(MenuServices& services, ArenaScene& arena)
    : PauseMenu(services, arena, pauseContextOf(arena)) {}

PauseMenu::PauseMenu(MenuServices& services, ArenaScene& arena, PauseContext context)
    : sv_(services),
      arena_(arena),
      gs_(arena.gs),
      ctx_(std::move(context)),
      env_{services.text, services.sounds},
      frame_(env_, kPauseX, kPauseY, kPauseW, ctx_.training ? kPauseTrainingH : kPauseH) {}

PauseMenu::~PauseMenu() {
    // The services may be gone by now (the application ends): only the fight's own state is touched.
    frame_.free();
    // Only a pause this menu set is undone; a pause set elsewhere is kept.
    if (pausedGame_) gs_.paused = false;
}

std::string PauseMenu::tr(std::string_view english) const {
    return sv_.text.language().translate(english);
}

Menu* PauseMenu::root() const {
    return open_ ? dynamic_cast<Menu*>(frame_.root()) : nullptr;
}

// A new tree on each open, so items read the settings afresh and selection starts on RETURN TO
// GAME; clearing gate_ cancels a resume still waiting from an earlier close.
void PauseMenu::open() {
    auto menu = build();
    frame_.setRoot(menu);
    frame_.layout();
    open_ = true;
    gate_ = false;
    if (MenuWidget* back = menu->find(PAUSE_RETURN)) menu->select(*back);
    // A network game cannot wait for one side.
    if (!ctx_.network) {
        gs_.paused = true;
        pausedGame_ = true;
    }
}

// Does not unpause: tick calls resume once gate_ is set and every closing input is let go. A
// second call returns at once.
void PauseMenu::close() {
    if (!open_) return;
    open_ = false;
    // The tree may be running the handler that closes it: the frame keeps it until that returns.
    frame_.setRoot(nullptr);
    if (sv_.applySettings) sv_.applySettings();
    gate_ = true;
}

void PauseMenu::resume() {
    gate_ = false;
    if (pausedGame_) {
        gs_.paused = false;
        pausedGame_ = false;
    }
}

// Either service may be absent and then counts as nothing held; pads are read in the modern
// layout.
bool PauseMenu::closingInputsHeld() const {
    if (sv_.keys) {
        for (std::string_view key : kClosingKeys)
            if (sv_.keys->held(key)) return true;
    }
    if (sv_.pads) {
        for (int i : sv_.pads->connectedIndices()) {
            const auto pad = sv_.pads->state(i, PadLayout::modern);
            if (pad && (pad->a || pad->b || pad->x || pad->y || pad->start || pad->back)) return true;
        }
    }
    return false;
}

void PauseMenu::handleEvents(const ControllerEvents& events) {
    // An overlay panel opened from the menu (the controls) takes the input itself.
    if (sv_.overlays && sv_.overlays->pausing()) return;
    for (const ControllerEvent& e : events) {
        // Checked per event, since an earlier event in the batch may have closed the menu; the
        // rest of the batch is then dropped.
        if (!open_) return;
        if (e.type != ControllerEvent::Type::ACTION) continue;
        Menu* menu = root();
        if ((e.action & action::ESCAPE) && menu && !menu->activeSubmenu()) {
            // Back at the top goes back to the fight; in a submenu it leaves the submenu.
            close();
            continue;
        }
        frame_.action(e.action, e.source);
    }
}

// Example: the menu closes on Enter; each tick finds Enter held and waits, and the first tick
// after it is released resumes the fight.
void PauseMenu::tick() {
    if (open_) {
        frame_.tick();
        return;
    }
    if (gate_ && !closingInputsHeld()) resume();
}

void PauseMenu::render(DrawTarget& draw) {
    if (open_) frame_.render(draw);
}

bool PauseMenu::pointer(int x, int y, int kind) {
    if (!open_ || (sv_.overlays && sv_.overlays->pausing())) return false;
    // kind is checked against PointerKind's range before the cast; anything below 0 or past
    // WHEEL_DOWN is reported as not handled.
    if (kind < 0 || kind > static_cast<int>(PointerKind::WHEEL_DOWN)) return false;
    return frame_.pointer(x, y, static_cast<PointerKind>(kind));
}

std::shared_ptr<Menu> PauseMenu::build() {
    using namespace pause_texts;
    Settings& settings = sv_.settings.settings();
    auto menu = std::make_shared<Menu>();
    // A raw pointer for the move list button, so the menu's own item does not hold a shared owner
    // of the menu.
    Menu* self = menu.get();
    // Each slider and choice change is applied at once, not only on close.
    auto apply = [this] {
        if (sv_.applySettings) sv_.applySettings();
    };
    menu->attach(MenuLabel::title(tr(kTitle)));
    if (ctx_.training) {
        menu->padding = kTrainingPadding;
    } else {
        menu->attach(std::make_shared<MenuSpacer>());
    }

    auto back = std::make_shared<MenuButton>(tr(kReturn), [this](MenuButton&) { close(); });
    back->id = PAUSE_RETURN;
    back->setHelp(tr(kReturnHelp));
    menu->attach(back);

    if (ctx_.robots) {
        auto moves =
            std::make_shared<MenuButton>(tr(kMoveList), [this, self](MenuButton&) { openMoveList(*self); });
        moves->id = PAUSE_MOVE_LIST;
        moves->setHelp(tr(kMoveListHelp));
        menu->attach(moves);
    }

    auto controls = std::make_shared<MenuButton>(tr(kControls), [this](MenuButton&) {
        if (sv_.overlays) sv_.overlays->open(makeControlsPanel(sv_));
    });
    controls->id = PAUSE_CONTROLS;
    menu->attach(controls);

    auto volume = [&](std::string_view title, NumberSetting setting) {
        return std::make_shared<MenuSlider>(
            tr(title), kSliderPositions, true, [&settings, setting] { return settings.number(setting); },
            [&settings, setting, apply](int v) {
                settings.setNumber(setting, v);
                apply();
            });
    };
    auto sound = volume(kSound, "sound.soundVol");
    sound->id = PAUSE_SOUND;
    sound->disablePanning = true;
    sound->setHelp(tr(kSoundHelp));
    menu->attach(sound);
    auto music = volume(kMusic, "sound.musicVol");
    music->id = PAUSE_MUSIC;
    music->setHelp(tr(kMusicHelp));
    menu->attach(music);

    if (!ctx_.network) {
        auto speed = std::make_shared<MenuSlider>(
            tr(kSpeed), kSliderPositions, false, [&settings] { return settings.number("gameplay.speed"); },
            [this, &settings, apply](int v) {
                settings.setNumber("gameplay.speed", v);
                // The speed is read back from the setting after the write rather than taken from
                // v: slider value 4 gives setSpeed(9).
                gs_.setSpeed(settings.number("gameplay.speed") + kSpeedOffset);
                apply();
            });
        speed->id = PAUSE_SPEED;
        speed->setHelp(tr(kSpeedHelp));
        menu->attach(speed);
    }

    auto graphics = std::make_shared<MenuChoice>(
        tr(kGraphics), std::vector<std::string>{tr(kClassic), tr(kRemastered)},
        [&settings] { return settings.text("video.graphics") == kGraphicsModes[1] ? 1 : 0; },
        [this, &settings, apply](int i) {
            // With setGraphicsMode present the switch is left to it; only without it is the
            // setting written and applied here.
            const std::string_view mode = kGraphicsModes[static_cast<size_t>(i == 1)];
            if (sv_.setGraphicsMode) {
                sv_.setGraphicsMode(mode);
            } else {
                settings.setText("video.graphics", std::string(mode));
                apply();
            }
        });
    graphics->id = PAUSE_GRAPHICS;
    graphics->setHelp(tr(kGraphicsHelp));
    menu->attach(graphics);

    // Checked in the order training, network, local: a simulated tournament fight reads QUIT yet
    // keeps the tournament help string.
    std::string leaveText, leaveHelp;
    if (ctx_.training) {
        leaveText = tr(kExitTraining);
        leaveHelp = tr(kExitTrainingHelp);
    } else if (ctx_.network) {
        leaveText = tr(kLeaveGame);
        leaveHelp = sv_.text.language().translate(kLeaveGameHelp, {{"opponent", ctx_.opponent}});
    } else {
        leaveText = tr(ctx_.tournament && !ctx_.simulated ? kForfeit : kQuit);
        leaveHelp = sv_.text.classicString(ctx_.tournament ? kTournamentQuitHelpString : kQuitHelpString);
    }
    auto leaving = std::make_shared<MenuButton>(leaveText, [this](MenuButton&) { leave(); });
    leaving->id = PAUSE_LEAVE;
    leaving->setHelp(leaveHelp);
    menu->attach(leaving);
    return menu;
}

// Only fighters with move data are listed, tagged by player index; with none nothing opens.
void PauseMenu::openMoveList(Menu& root) {
    std::vector<MoveListRobot> robots;
    for (int i = 0; i < 2; ++i) {
        const FighterRecord* f = arena_.fighter(i);
        if (!f || !f->afData) continue;
        robots.push_back({i, f->id, buildMoveList(*f->afData)});
    }
    if (robots.empty()) return;
    const bool special = sv_.settings.settings().flag("keys.specialButton");
    root.setSubmenu(std::make_shared<MoveListMenu>(sv_.text, std::move(robots), special));
}

// A network game is left before going to the menu; a tournament fight that is neither simulated
// nor training calls quit instead of quitTo.
void PauseMenu::leave() {
    // The scene that follows unpauses the game when the fight's scene is freed.
    if (ctx_.network) {
        gs_.leaveNet();
        arena_.quitTo(SceneId::MENU);
    } else if (ctx_.tournament && !ctx_.simulated && !ctx_.training) {
        // Giving up a tournament fight is a loss the tournament takes down.
        arena_.quit();
    } else {
        arena_.quitTo(SceneId::MENU);
    }
}

// services is held by reference, so it must outlive this maker and every menu it makes.
std::function<std::unique_ptr<FightPause>(ArenaScene&)> pauseMenuMaker(MenuServices& services) {
    return [&services](ArenaScene& arena) -> std::unique_ptr<FightPause> {
        return std::make_unique<PauseMenu>(services, arena);
    };
}

}  // namespace kst
