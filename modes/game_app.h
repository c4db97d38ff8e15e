#pragma once
// The game as one object: its files, stores, settings, text, audio, fight
// runtime, menus, panels and toasts, brought up step by step by the boot and
// torn down in the reverse order. The platform (window, renderer, audio
// device, host services) is handed in, so the boot runs and is measured
// without a window as well.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "audio/audio_engine.h"
#include "core/boot.h"
#include "core/engine.h"
#include "core/launch_params.h"
#include "core/pad_layer.h"
#include "core/vga.h"
#include "data/game_files.h"
#include "data/kv_store.h"
#include "data/object_store.h"
#include "fight/fight_runtime.h"
#include "fight/game_fighter_lookup.h"
#include "fight/key_state.h"
#include "formats/vga_palette.h"
#include "menus/main_menu.h"
#include "menus/menu_services.h"
#include "modes/controller_setup.h"
#include "modes/fight_start.h"
#include "modes/launch_plan.h"
#include "modes/settings_store.h"
#include "render/draw_list.h"
#include "render/draw_list_target.h"
#include "replay/replay_store.h"
#include "text/text_context.h"
#include "ui/overlay_host.h"
#include "ui/toasts.h"

namespace kst {

class HostServices;
class KeyboardLayoutLookup;

// What the platform gives the game.
struct GamePlatform {
    // Fills the game files (providers, stored import, manifest); false when
    // neither the shipped files nor an import are there. Runs on the boot's worker.
    std::function<bool(GameFiles&, const std::function<void(double)>& progress)> loadFiles;
    HostServices* host = nullptr;  // pads and the other host commands; must outlive the game
    AudioEngine::OutputOpener openAudio;
    const KeyboardLayoutLookup* keyboardLayout = nullptr;
    // The database file of the stores; empty keeps nothing.
    std::string storePath;
    // Steps the platform does itself: the renderer, or the asset viewer instead.
    std::function<void()> startRenderer;
    std::function<void()> startViewer;
    // Draws the filled draw list and presents nothing yet (the frame loop does).
    std::function<void()> drawFrame;
    // Quitting (the NONE scene) in the desktop window closes it.
    std::function<void()> closeWindow;
    std::function<void(bool on)> setFullscreen;
    // Milliseconds of the wall clock: the fights' seeds.
    std::function<int64_t()> wallClock;
};

class GameApp : public BootSteps {
  public:
    GameApp(const LaunchParams& params, GamePlatform platform);
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The boot's steps.
    void prepare() override;
    bool loadGameFiles(const std::function<void(double)>& progress) override;
    void openImport() override;
    bool importDone() override;
    void loadMods() override;
    void startRenderer() override;
    void startViewer() override;
    void startAudio() override;
    void startGame() override;
    bool wantsSetup() override;
    void openSetup() override;

    // Once the game has started.
    GameState& gs() { return runtime_->gs; }
    FightRuntime& runtime() { return *runtime_; }
    Engine& engine() { return *engine_; }
    bool started() const { return engine_ != nullptr; }

    GameFiles& files() { return files_; }
    const LaunchParams& params() const { return params_; }
    // What the launch parameters asked for (known once the game has started).
    const LaunchPlan& plan() const { return plan_; }
    SettingsStore& settingsStore() { return settingsStore_; }
    const Settings& settings() const { return settingsStore_.settings(); }
    TextContext& text() { return text_; }
    AudioEngine& audio() { return audio_; }
    KvStore& kv() { return kv_; }
    PadLayer& pads() { return pads_; }
    KeyState& keys() { return keys_; }
    Vga& vga() { return vga_; }
    DrawList& drawList() { return drawList_; }
    OverlayHost& overlays() { return overlays_; }
    Toasts& toasts() { return toasts_; }
    MenuServices& menuServices() { return *services_; }

    // Heard after every change of the settings (the look of the picture).
    std::function<void()> onSettingsApplied;
    // Once a static tick before the ticks run: host reports, panels, toasts, other processes' writes.
    void beforeStaticTick();
    // Draws the panels and toasts over the frame, then the platform's frame.
    void render();

  private:
    void applyAll();
    void buildMenuServices();

    LaunchParams params_;
    LaunchPlan plan_;
    GamePlatform platform_;
    GameFiles files_;
    KvStore kv_;
    SettingsStore settingsStore_;
    ObjectStore objects_;
    ReplayStore replays_;
    AudioEngine audio_;
    bool audioStarted_ = false;
    TextContext text_;
    PadLayer pads_;
    Vga vga_;
    VgaPalette palette_;
    DrawList drawList_;
    DrawListTarget drawTarget_;
    KeyState keys_;
    ControlSwitches controlSwitches_;
    OverlayHost overlays_;
    Toasts toasts_;
    // Made when the game starts; the runtime and what reaches into it go first.
    std::unique_ptr<FightRuntime> runtime_;
    std::unique_ptr<GameFighterLookup> fighters_;
    std::unique_ptr<ControllerInputs> controlInputs_;
    std::unique_ptr<FightStarter> starter_;
    std::unique_ptr<MenuServices> services_;
    MainMenuHooks hooks_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace kst
