#include "modes/game_app.h"

#include <exception>
#include <string>
#include <utility>

#include "audio/game_audio.h"
#include "audio/music_library.h"
#include "core/error.h"
#include "core/host_services.h"
#include "core/log.h"
#include "fight/arena_scene.h"
#include "fight/fx_impacts.h"
#include "fight/menu_controller.h"
#include "fight/pad_rumble.h"
#include "menus/first_run_setup.h"
#include "menus/help_viewer.h"
#include "menus/menu_scene.h"
#include "menus/pause_menu.h"
#include "modes/apply_settings.h"
#include "modes/launch_catalog.h"
#include "render/classic_reference.h"
#include "replay/stored_recorder.h"
#include "scenes/classic_scenes.h"
#include "text/game_text.h"
#include "text/start_language.h"

namespace kst {

namespace {

// How long a fight that cannot start is told.
constexpr int kFightErrorToastMs = 3500;

}  // namespace

GameApp::GameApp(const LaunchParams& params, GamePlatform platform)
    : params_(params),
      platform_(std::move(platform)),
      kv_(platform_.storePath),
      settingsStore_(kv_),
      objects_(platform_.storePath),
      replays_(objects_),
      text_([](const std::string&, FetchDone done) { done(std::nullopt); }),
      pads_(platform_.host),
      palette_(vga_),
      drawTarget_(drawList_),
      overlays_(vga_, &audio_),
      toasts_(text_) {}

GameApp::~GameApp() {
    // The scene goes while the menu services, panels and fight starter it uses are still here.
    if (runtime_) runtime_->gs.freeAll();
    engine_.reset();
    audio_.shutdown();
}

void GameApp::prepare() {
    settingsStore_.loadSettings();
    // The launch parameter, else the setting, else the system's languages.
    std::vector<std::string> preferred;
    if (platform_.host) {
        platform_.host->call("os_languages", Json::object(), [&preferred](const HostAnswer& a) {
            if (a.error || !a.result.is_array()) return;
            for (const Json& tag : a.result) {
                if (tag.is_string()) preferred.push_back(tag.get<std::string>());
            }
        });
    }
    startLanguage(text_.language(), params_.get("lang"), settings().text("language"), std::move(preferred));
    audio_.setMusicLibrary(storeMusicLibrary(objects_));
}

bool GameApp::loadGameFiles(const std::function<void(double)>& progress) {
    return platform_.loadFiles ? platform_.loadFiles(files_, progress) : false;
}

void GameApp::openImport() {
    // The import panel is not built yet: the boot stops and says how to import from the command line.
    throw Error("The game files were not found. Import them with: kestrom import PATH");
}

bool GameApp::importDone() {
    return true;
}

void GameApp::loadMods() {
    // The packages that come with the game are loaded with the files; the mod registry adds the rest.
}

void GameApp::startRenderer() {
    if (platform_.startRenderer) platform_.startRenderer();
}

void GameApp::startViewer() {
    if (platform_.startViewer) platform_.startViewer();
}

void GameApp::startAudio() {
    startGameAudio(audio_, files_, platform_.openAudio, false);
    audioStarted_ = true;
}

void GameApp::applyAll() {
    settingsStore_.saveSettings();
    applySettings(settings(), &audio_, &gs());
    controlSwitches_ = controlSwitchesFrom(settings());
    if (onSettingsApplied) onSettingsApplied();
}

void GameApp::startGame() {
    if (!audioStarted_) startGameAudio(audio_, files_, {}, true);
    loadClassicText(text_, files_);
    pads_.start();

    const int64_t clockSeed = platform_.wallClock ? platform_.wallClock() : 0;
    runtime_ =
        std::make_unique<FightRuntime>(files_, clockSeed, RuntimeOutputs{&drawTarget_, &palette_, &audio_});
    GameState& g = runtime_->gs;
    applySettings(settings(), &audio_, &g);
    controlSwitches_ = controlSwitchesFrom(settings());
    // Another window of the game (the studio) changed them.
    settingsStore_.onMerged = [this] {
        applySettings(settings(), &audio_, &gs());
        controlSwitches_ = controlSwitchesFrom(settings());
        if (onSettingsApplied) onSettingsApplied();
    };
    g.onQuit = [this] {
        if (platform_.closeWindow) platform_.closeWindow();
    };

    FightServices& fight = runtime_->fight;
    fight.text = &text_;
    // A photo is the scene drawn again without the interface, cut from the frame.
    fight.capturePhoto = [this](const PhotoWindow& w) -> std::shared_ptr<Surface> {
        GameState& s = gs();
        const bool hidden = s.hideUi;
        s.hideUi = true;
        drawTarget_.begin();
        s.render();
        s.hideUi = hidden;
        return std::make_shared<Surface>(captureSetCommands(drawList_, 0, w.x, w.y, w.w, w.h, vga_.remaps()));
    };
    // Every fight played here is kept to be watched again, while the setting says so.
    fight.makeRecorder = [this]() -> std::unique_ptr<FightRecorder> {
        if (!settings().flag("gameplay.saveReplays")) return nullptr;
        return makeStoredRecorder(gs(), &files_, replays_, platform_.wallClock);
    };
    connectImpacts(runtime_->fx, audio_);
    connectPadRumble(runtime_->fx, g);
    runtime_->registerScenes();
    ClassicSceneServices classic;
    classic.text = &text_;
    classic.playSong = [this](const std::string& path) {
        return audio_.playTrack(path, [path] { logLine("audio", "the song " + path + " cannot be played"); });
    };
    registerClassicScenes(runtime_->registry, classic);

    // The players' keyboards and pads; a pad followed to another slot is saved.
    fighters_ = std::make_unique<GameFighterLookup>(g);
    controlInputs_ = std::make_unique<ControllerInputs>(ControllerInputs{
        keys_, pads_, fighters_.get(), &controlSwitches_, [this] { settingsStore_.saveSettings(); }});
    starter_ = std::make_unique<FightStarter>(
        FightStarter{files_, *runtime_, settingsStore_.settings(), *controlInputs_});

    // The panels are drawn over the main menu's backdrop.
    try {
        auto backdrop = g.services().bkLoader("MAIN.BK");
        overlays_.setBackdrop({backdrop->palette(0), backdrop->remaps(0),
                               std::shared_ptr<const Surface>(backdrop, &backdrop->background())});
    } catch (const std::exception& e) {
        logLine("engine", std::string("the panels have no backdrop: ") + e.what());
    }
    buildMenuServices();

    // The intro opens unless the launch parameters ask for another scene, a fight or a mod test.
    const SceneId plainStart = runtime_->registry.find(SceneId::INTRO) ? SceneId::INTRO : SceneId::MENU;
    plan_ = planLaunch(params_, launchCatalogFrom(files_, text_), plainStart);
    SceneId first = plan_.firstScene;
    if (plan_.players) {
        try {
            const SceneId arena = prepareRequestedFight(*starter_, *plan_.players);
            if (isArenaId(first)) first = arena;
        } catch (const std::exception& e) {
            logLine("engine", std::string("no fight can start: ") + e.what());
            first = SceneId::MENU;
        }
    }
    if (plan_.modTest) {
        // Nothing of a mod test is kept: hazards on, no settings saved, no records.
        g.modTest = true;
        g.matchSettings.hazards = true;
        settingsStore_.suspendSaving(true);
        if (!plan_.modTestError.empty()) {
            toasts_.show(
                text_.language().translate(
                    kModTestFailed, {{"modTestError", text_.language().translate(plan_.modTestError)}}),
                kModTestFailedMs);
        }
    }
    g.menuCtrl = std::make_unique<MenuController>(keys_, &pads_, [this] {
        GameState& s = gs();
        const bool arena = isArenaId(s.thisId);
        // A network game goes on under its pause menu: the menu, not the fight, decides.
        const FightPause* pause = runtime_->fight.arena ? runtime_->fight.arena->pauseMenu() : nullptr;
        return MenuPlace{arena, arena && !s.paused && !(pause && pause->isOpen())};
    });
    fight.makePause = pauseMenuMaker(*services_);
    try {
        g.swapScene(first);
    } catch (const std::exception& e) {
        logLine("engine", std::string("no scene could open: ") + e.what());
    }
    engine_ = std::make_unique<Engine>(g, [this](GameState&, double) { render(); });
    engine_->beforeStaticTick = [this] { beforeStaticTick(); };
}

void GameApp::buildMenuServices() {
    services_ = std::make_unique<MenuServices>(MenuServices{
        runtime_->gs,
        text_,
        settingsStore_,
        &audio_,
        &pads_,
        &overlays_,
        &toasts_,
        [this] { applyAll(); },
        [this] { reconfigureControllers(gs(), settingsStore_.settings(), *controlInputs_); },
        [this](std::string_view mode) {
            settingsStore_.settings().setText("video.graphics", std::string(mode));
            applyAll();
        },
        [this](bool on) {
            if (platform_.setFullscreen) platform_.setFullscreen(on);
            settingsStore_.settings().setFlag("video.fullscreen", on);
            applyAll();
        },
    });
    services_->objects = &objects_;
    services_->reloadMusic = [this] { audio_.reloadMyMusic(); };
    services_->keys = &keys_;
    services_->kv = &kv_;
    services_->keyboardLayout = platform_.keyboardLayout;

    hooks_.startFight = [this](const FightRequest& req) {
        try {
            gs().setNext(prepareRequestedFight(*starter_, req));
        } catch (const std::exception& e) {
            logLine("engine", std::string("no fight can start: ") + e.what());
            toasts_.show(text_.language().translate(e.what()), kFightErrorToastMs);
        }
    };
    hooks_.openHelp = [this] { overlays_.open(std::make_unique<HelpViewer>(text_)); };
    runtime_->registry.add(SceneId::MENU, [this](GameState& g2, SceneId) -> std::unique_ptr<Scene> {
        return std::make_unique<MenuScene>(g2, *services_, hooks_);
    });
}

bool GameApp::wantsSetup() {
    return wantsFirstRunSetup(settings(), params_);
}

void GameApp::openSetup() {
    overlays_.open(std::make_unique<FirstRunSetup>(*services_));
}

void GameApp::beforeStaticTick() {
    if (platform_.host) platform_.host->update();
    std::vector<PadState> padStates;
    for (int i : pads_.connectedIndices()) {
        if (auto st = pads_.state(i, PadLayout::modern)) padStates.push_back(*st);
    }
    overlays_.pads(padStates);
    overlays_.tick();
    toasts_.advance(static_cast<int>(kStaticTickMs));
    // Other processes' writes (settings from the studio) are heard once a static tick.
    kv_.poll();
}

void GameApp::render() {
    drawTarget_.setTag(kTagOverlay);
    overlays_.render(drawTarget_);
    toasts_.render(drawTarget_);
    if (platform_.drawFrame) platform_.drawFrame();
    audio_.update();
}

}  // namespace kst
