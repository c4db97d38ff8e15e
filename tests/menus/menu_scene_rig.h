#pragma once
// The main menu scene over a fight runtime with the kit's menu backdrop, its
// own settings store, the real menu poll fed by a key state and pads, and the
// real fight start: what the menu tests drive with keys, pads and the pointer.
#include <memory>
#include <string>

#include "content/kit.h"
#include "core/vga.h"
#include "fight/fight_runtime.h"
#include "fight/key_state.h"
#include "fight/menu_controller.h"
#include "menus/help_viewer.h"
#include "menus/main_menu.h"
#include "menus/menu_scene.h"
#include "menus/menu_services.h"
#include "modes/controller_setup.h"
#include "modes/fight_start.h"
#include "modes/settings_store.h"
#include "tests/core/core_fakes.h"
#include "tests/data/temp_dir.h"
#include "tests/fight/arena_fixture.h"
#include "tests/fight/fake_pads.h"
#include "ui/menu.h"
#include "ui/menu_button.h"
#include "ui/overlay_host.h"
#include "ui/toasts.h"

namespace kst::testing {

// Static ticks a new scene ignores input for, and a few more.
inline constexpr int kSettleTicks = kInputGateStaticTicks + 2;

struct MenuSceneRig {
    datatest::TempDir dir;
    KvStore kv{dir.path() / "kestromr.db"};
    SettingsStore settings{kv};
    GameFiles files;
    RecordingSound sound;
    fixture::PaletteRecord palette;
    std::unique_ptr<TextContext> text;
    FightRuntime rt;
    GameState& gs;
    KeyState keys;
    FakePads pads;
    Vga vga;
    OverlayHost overlays{vga, &sound};
    Toasts toasts{*text};
    ControllerInputs inputs{keys, pads.pads, nullptr, nullptr, {}};
    int reconfigured = 0;
    MenuServices services;
    MainMenuHooks hooks;

    // `draw` receives the scene's drawing, when given.
    explicit MenuSceneRig(std::unique_ptr<TextContext> context, DrawTarget* draw = nullptr)
        : text(std::move(context)),
          rt(withMenuFiles(files), 11, RuntimeOutputs{draw, &palette, &sound}),
          gs(rt.gs),
          services{gs,
                   *text,
                   settings,
                   &sound,
                   &pads.pads,
                   &overlays,
                   &toasts,
                   [this] { settings.saveSettings(); },
                   [this] { ++reconfigured; },
                   {},
                   {}} {
        settings.loadSettings();
        rt.registerScenes();
        hooks.startFight = [this](const FightRequest& req) {
            gs.setNext(prepareRequestedFight({files, rt, settings.settings(), inputs}, req));
        };
        hooks.openHelp = [this] { overlays.open(std::make_unique<HelpViewer>(*text)); };
        rt.registry.add(SceneId::MENU, [this](GameState& g, SceneId) -> std::unique_ptr<Scene> {
            return std::make_unique<MenuScene>(g, services, hooks);
        });
        gs.menuCtrl = std::make_unique<MenuController>(keys, &pads.pads, [] { return MenuPlace{}; });
    }

    // The scene goes before the services it holds.
    ~MenuSceneRig() { gs.freeAll(); }
    MenuSceneRig(const MenuSceneRig&) = delete;
    MenuSceneRig& operator=(const MenuSceneRig&) = delete;

    static GameFiles& withMenuFiles(GameFiles& f) {
        auto p = fixture::arenaFiles(0);
        p->add("gamedata/MAIN.BK", buildMainMenuFile());
        // Every arena the menu may pick.
        for (int a = 1; a < kMenuArenaChoices; ++a)
            p->add("gamedata/ARENA" + std::to_string(a) + ".BK", arenaFile(a));
        f.addProvider(std::move(p));
        return f;
    }

    static const std::vector<uint8_t>& arenaFile(int a) {
        static const std::vector<std::vector<uint8_t>> files = [] {
            std::vector<std::vector<uint8_t>> out;
            for (int i = 0; i < kMenuArenaChoices; ++i) out.push_back(buildArenaFile(i));
            return out;
        }();
        return files[static_cast<size_t>(a)];
    }

    // Opens the menu and waits out its input gate.
    void open() {
        gs.swapScene(SceneId::MENU);
        for (int i = 0; i < kSettleTicks; ++i) gs.staticTick();
    }
    MenuScene& scene() { return *dynamic_cast<MenuScene*>(gs.sc.get()); }
    Menu& root() { return *static_cast<Menu*>(scene().frame().root()); }
    // The menu page shown now.
    Menu& page() {
        Menu* m = &root();
        while (m->activeSubmenu()) m = m->activeSubmenu();
        return *m;
    }
    std::string selectedText() {
        auto* b = dynamic_cast<MenuButton*>(page().current());
        return b ? b->text : std::string();
    }
    // A key pressed for one tick, then let go for one.
    void press(const char* code) {
        keys.press(code);
        gs.dynamicTick();
        keys.release(code);
        gs.dynamicTick();
    }
    void padPress(int button) {
        pads.report({{1, "Pad", {button}}});
        gs.dynamicTick();
        pads.report({{1, "Pad", {}}});
        gs.dynamicTick();
    }
};

}  // namespace kst::testing
