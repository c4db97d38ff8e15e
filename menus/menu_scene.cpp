/*
 * Runs the menu screen. init resets per-run game state, builds the main menu in a frame and
 * reopens the page named by gs.menuReturn. It also registers a language callback that only sets
 * languageSwitched_; the next dynamicTick then rebuilds the whole tree and reopens OPTIONS on its
 * LANGUAGE entry. Input reaches the frame only while no pausing overlay is open. free unregisters
 * the callback, frees the frame and saves settings.
 */
#include "menus/menu_scene.h"

#include "menus/key_capture_menu.h"

#include <algorithm>

#include "core/game_state.h"
#include "fight/pilot.h"
#include "menus/main_menu_texts.h"
#include "menus/menu_services.h"
#include "modes/apply_settings.h"
#include "modes/settings_store.h"
#include "text/text_context.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/menu_button.h"
#include "ui/menu_text_field.h"
#include "ui/menu_theme.h"
#include "ui/overlay_host.h"

namespace kst {

namespace {

// The innermost open menu of a tree.
Menu* innermost(MenuWidget* root) {
    // Returns null when the root is not a Menu.
    auto* menu = dynamic_cast<Menu*>(root);
    while (menu && menu->activeSubmenu()) menu = menu->activeSubmenu();
    return menu;
}

// True if any action of player 1 lists this code.
bool boundForPlayer1(const Settings& s, std::string_view code) {
    const KeyBindings b = s.bindings(0);
    return std::any_of(b.keys.begin(), b.keys.end(), [&](const std::vector<std::string>& codes) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    });
}

constexpr int kGamepad = 1;

}  // namespace

MenuScene::MenuScene(GameState& g, MenuServices& services, MainMenuHooks hooks)
    : Scene(g, SceneId::MENU), services_(services), hooks_(std::move(hooks)) {}

// Unregisters the language callback if free did not; free clears languageHook_ so it is not called
// twice.
MenuScene::~MenuScene() {
    if (languageHook_) languageHook_();
}

StartupChoice MenuScene::startup(int animId) {
    if (animId == kMenuAnimA || animId == kMenuAnimB) return {true, true};
    return {};
}

void MenuScene::init() {
    Scene::init();
    Settings& s = services_.settings.settings();
    gs.matchSettings = matchSettingsFrom(s);
    gs.training.reset();
    gs.modeRun.reset();
    gs.modeLabel.clear();
    gs.credits = nullptr;
    PlayerSlot& p1 = gs.players[0];
    // A career pilot is dropped for a fresh record. Otherwise only the photo flag is cleared.
    if (p1.chr) {
        // A career's pilot stays with its career.
        p1.chr.reset();
        p1.pilot = std::make_shared<PilotRecord>();
    } else if (p1.pilot) {
        p1.pilot->hasPhoto = false;
    }
    if (!gs.players[1].pilot) gs.players[1].pilot = std::make_shared<PilotRecord>(defaultPilot(1));
    // The menu runs at the speed setting plus 5.
    gs.setSpeed(s.number("gameplay.speed") + 5);

    frame_ = std::make_unique<MenuFrame>(MenuEnv{services_.text, services_.sounds}, kMainMenuX, kMainMenuY,
                                         kMainMenuW, kMainMenuH);
    build();
    // Comes after build(), which lays the frame out, as openMainPage requires.
    if (auto entry = menuReturnEntry(gs.menuReturn)) {
        openMainPage(*static_cast<Menu*>(frame_->root()), *entry, services_, hooks_);
    }
    gs.menuReturn.clear();

    for (PlayerSlot& p : gs.players) {
        p.score = 0;
        p.spWins = 0;
    }
    // Picks a random arena from the first kMenuArenaChoices, used by the quick fights.
    gs.arena = static_cast<int>(gs.rand.nextInt(kMenuArenaChoices));
    if (services_.reconfigureControllers) services_.reconfigureControllers();
    gs.playMusic(kMenuMusic);
    languageHook_ =
        services_.text.language().onLanguageChange([this](const std::string&) { languageSwitched_ = true; });
}

void MenuScene::build() {
    frame_->setRoot(makeMainMenu(services_, hooks_));
    frame_->layout();
}

void MenuScene::dynamicTick(bool) {
    Rgb c = menuPulseColor(static_cast<int>(gs.tick));
    // Palette index 255 pulses with the tick.
    if (PaletteTarget* palette = gs.services().palette) palette->setBaseIndex(255, c.r, c.g, c.b);
    if (languageSwitched_) {
        // Every text is in the old language: rebuild, back on the language choice.
        languageSwitched_ = false;
        build();
        auto& main = *static_cast<Menu*>(frame_->root());
        openMainPage(main, kEntryOptions, services_, hooks_);
        if (Menu* options = main.activeSubmenu()) {
            const std::string label = services_.text.language().translate(main_menu_text::kLanguage);
            // Compares against the label translated into the new language; if several selectable
            // buttons match, the last one stays selected.
            for (const MenuWidgetPtr& item : options->items) {
                auto* b = dynamic_cast<MenuButton*>(item.get());
                if (b && b->text == label && b->isSelectable()) options->select(*b);
            }
        }
    }
    frame_->tick();
}

bool MenuScene::overlayOpen() const {
    return services_.overlays && services_.overlays->pausing();
}

void MenuScene::inputPoll() {
    ControllerEvents events;
    // Events are polled even when an overlay is open, so they are drained and dropped rather than
    // kept.
    gs.menuPoll(events);
    // An open panel takes the keys itself.
    if (overlayOpen()) return;
    frame_->handleEvents(events);
}

void MenuScene::renderOverlay() {
    if (DrawTarget* draw = gs.services().draw; draw && frame_) frame_->render(*draw);
}

bool MenuScene::pointer(int x, int y, int kind) {
    if (!frame_ || overlayOpen()) return false;
    return frame_->pointer(x, y, static_cast<PointerKind>(kind));
}

bool MenuScene::keyPress(const KeyPress& key) {
    if (!frame_ || overlayOpen()) return false;
    // A field being typed into, and a menu waiting for a key to bind, take every key.
    Menu* open = innermost(frame_->root());
    // When player 1 uses a gamepad, or the key is bound for player 1, the menu leaves the key
    // unhandled, unless a field or key capture is open.
    if (!editingField() && !dynamic_cast<KeyCaptureMenu*>(open)) {
        const Settings& s = services_.settings.settings();
        if (s.number("keys.ctrlType1") == kGamepad || boundForPlayer1(s, key.code)) return false;
    }
    return frame_->keyEvent(key);
}

// Null when no frame exists or the innermost menu's current item is not a text field.
MenuTextField* MenuScene::editingField() const {
    Menu* menu = frame_ ? innermost(frame_->root()) : nullptr;
    return menu ? dynamic_cast<MenuTextField*>(menu->current()) : nullptr;
}

void MenuScene::free() {
    if (languageHook_) {
        languageHook_();
        languageHook_ = nullptr;
    }
    if (frame_) frame_->free();
    // Settings are saved each time the scene is freed.
    services_.settings.saveSettings();
}

}  // namespace kst
