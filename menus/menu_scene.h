#pragma once
// The main menu scene: the menu backdrop with its two ambient animations and
// the pulsing highlight, the main menu tree in its frame, and the game made
// ready for whatever the menu starts next.
#include <memory>

#include "core/scene.h"
#include "menus/main_menu.h"
#include "text/translator.h"
#include "ui/menu_frame.h"

namespace kst {

struct KeyPress;
class MenuTextField;
struct MenuServices;

// The frame's box on the backdrop.
inline constexpr int kMainMenuX = 165, kMainMenuY = 5, kMainMenuW = 151, kMainMenuH = 119;
// The ambient animations of the backdrop, repeating.
inline constexpr int kMenuAnimA = 10, kMenuAnimB = 11;
inline constexpr const char* kMenuMusic = "MENU.PSM";
// Arenas the menu picks from for the next fight: the five classic ones.
inline constexpr int kMenuArenaChoices = 5;

class MenuScene : public Scene {
  public:
    // `services` outlives the scene.
    MenuScene(GameState& gs, MenuServices& services, MainMenuHooks hooks);
    ~MenuScene() override;

    // The backdrop's animations, then the game made ready and the menu built.
    void init() override;
    StartupChoice startup(int animId) override;
    void dynamicTick(bool paused) override;
    void inputPoll() override;
    void renderOverlay() override;
    // Kinds as `PointerKind`.
    bool pointer(int x, int y, int kind) override;
    void free() override;

    // A key pressed, raw: true when the menu used it. Keys player 1 plays with
    // arrive as menu actions instead.
    bool keyPress(const KeyPress& key);
    // The text field being typed into, if any.
    MenuTextField* editingField() const;

    MenuFrame& frame() { return *frame_; }

  private:
    void build();
    bool overlayOpen() const;

    MenuServices& services_;
    MainMenuHooks hooks_;
    std::unique_ptr<MenuFrame> frame_;
    Unsubscribe languageHook_;
    bool languageSwitched_ = false;
};

}  // namespace kst
