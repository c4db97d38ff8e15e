// Kestrom: parses the launch parameters, builds the host and boots the game.
// `kestrom TOOL ...` runs one of the tools instead of the game.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/screenshot_key.h"
#include "app/viewer_app.h"
#include "audio/audio_engine.h"
#include "audio/game_audio.h"
#include "audio/music_library.h"
#include "audio/render_command.h"
#include "content/kit_command.h"
#include "core/engine.h"
#include "core/error.h"
#include "core/first_scene.h"
#include "core/game_state.h"
#include "core/launch_params.h"
#include "core/log.h"
#include "core/pad_layer.h"
#include "core/scene_registry.h"
#include "core/tool_params.h"
#include "core/vga.h"
#include "data/content_origin.h"
#include "data/folder_provider.h"
#include "data/game_files.h"
#include "data/import.h"
#include "data/import_command.h"
#include "data/kv_store.h"
#include "data/object_store.h"
#include "fight/arena_scene.h"
#include "fight/fight_runtime.h"
#include "fight/fight_setup.h"
#include "fight/fx_impacts.h"
#include "fight/game_fighter_lookup.h"
#include "fight/key_bindings.h"
#include "fight/key_state.h"
#include "fight/menu_controller.h"
#include "fight/pad_rumble.h"
#include "fight/pilot.h"
#include "formats/describe_file.h"
#include "formats/format_cache.h"
#include "formats/vga_palette.h"
#include "gen/gen_command.h"
#include "host/audio_device.h"
#include "host/display_check.h"
#include "host/embedded_files.h"
#include "host/key_codes.h"
#include "host/platform_host_services.h"
#include "host/sdl_keyboard_layout.h"
#include "host/sdl_window.h"
#include "host/window_input.h"
#include "menus/help_viewer.h"
#include "menus/main_menu.h"
#include "menus/menu_scene.h"
#include "menus/menu_services.h"
#include "menus/pause_menu.h"
#include "modes/apply_settings.h"
#include "modes/classic_file_check.h"
#include "modes/controller_setup.h"
#include "modes/fight_start.h"
#include "modes/headless_fight.h"
#include "modes/replay_command.h"
#include "modes/settings_store.h"
#include "mods/package_overlay.h"
#include "render/classic_reference.h"
#include "render/draw_list.h"
#include "render/draw_list_target.h"
#include "render/gl/classic_renderer.h"
#include "replay/replay_store.h"
#include "replay/stored_recorder.h"
#include "text/game_text.h"
#include "text/text_context.h"
#include "ui/overlay_host.h"
#include "ui/toasts.h"

namespace {

using ToolFn = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct Tool {
    std::string_view name;
    std::string_view summary;
    ToolFn run;
};

int runHelp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Command-line tools, one line each: {"name", "what it does", runNameCommand}.
constexpr Tool kTools[] = {
    {"help", "this text (also --help)", runHelp},
    {"import", "PATH...: import the classic game's files (installer, zip or folder)", runImport},
    {"inspect",
     "FILE [--json | --png DIR] | --anim STRING: show what an AF or BK file or an animation string holds",
     kst::runInspectCommand},
    {"gen", "ROBOT [--af OUT.AF] [--sheet OUT.png]: build a generated robot", kst::runGenCommand},
    {"render", "FILE.PSM --wav OUT.wav | SOUNDS.DAT --wav DIR: render music or sounds",
     kst::runRenderCommand},
    {"kit", "--out DIR: write the open content kit's files", kst::runKitCommand},
    {"headless",
     "fight=N h1=A h2=B [watch] [seed=N] [ticks=N] [trace=1] [synctest=N] [rec=FILE] [data=DIR]: run a "
     "fight with no window",
     runHeadless},
    {"replay", "FILE.REC [trace=1] [data=DIR]: play a recorded fight with no window", runReplay},
};

void printTools(std::ostream& out) {
    out << "Tools:\n";
    for (const Tool& t : kTools) {
        out << "  " << t.name << std::string(12 - t.name.size(), ' ') << t.summary << "\n";
    }
}

int runHelp(const std::vector<std::string>&, std::ostream& out, std::ostream&) {
    out << "usage: kestrom [key=value | word ...]\n"
           "       kestrom TOOL [arguments ...]\n\n"
           "Launch parameters (a bare word means word=true):\n";
    for (const auto& p : kst::kLaunchParams) {
        out << "  " << p.key << std::string(12 - p.key.size(), ' ') << p.summary << "\n";
    }
    out << "\n";
    printTools(out);
    return 0;
}

// The game's files: the player's imported copy first, then the data folder's
// classic files, then the built-in content kit for whatever is still missing.
// Says where they came from; a `data` folder that is not there is an error.
kst::ContentOrigin fillGameFiles(kst::GameFiles& files, const kst::LaunchParams& params) {
    kst::ContentOrigin origin;
    const std::string dataDir = params.get("data").value_or(".");
    std::error_code ec;
    if (params.has("data") && !std::filesystem::is_directory(dataDir, ec)) {
        throw kst::Error("data=" + dataDir + " is not a folder");
    }
    origin.folder = dataDir;
    files.addProvider(std::make_unique<kst::FolderProvider>(dataDir));
    files.addProvider(kst::makeKitProvider());
    // A failed read of the store is simply no import.
    if (auto path = kst::ObjectStore::defaultPath(); !path.empty()) {
        kst::ObjectStore store(path);
        if (kst::restoreImported(store, files)) {
            for (const std::string& name : files.list()) origin.imported.insert(name);
        }
    }
    if (!files.loadAll({})) kst::logLine("engine", "no game file manifest was found");
    // The packages that come with the game (the extras robots) until the mod registry loads them.
    kst::loadBundledPackages(files);
    return origin;
}

// How long a fight that cannot start is told.
constexpr int kFightErrorToastMs = 3500;

// What the settings choose of the classic renderer's picture.
kst::RenderOptions renderOptionsFrom(const kst::Settings& s) {
    kst::RenderOptions o;
    o.remastered = s.text("video.graphics") == "remastered";
    const std::string& filter = s.text("video.classicFilter");
    o.scaleMode = filter == "smooth" ? kst::ScaleMode::SMOOTH
                  : filter == "crt"  ? kst::ScaleMode::CRT
                                     : kst::ScaleMode::SHARP;
    o.classicWidescreen = s.flag("video.classicWidescreen");
    return o;
}

double wallClockSeed() {
    return static_cast<double>(std::chrono::system_clock::now().time_since_epoch() /
                               std::chrono::milliseconds(1));
}

int runImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return kst::runImportCommand(args, kst::ClassicFileChecker{}, out, err);
}

int runHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Refused words are refused before any game file is read.
    kst::ToolParams params;
    try {
        params = kst::parseHeadlessParams(args);
    } catch (const kst::Error& e) {
        err << e.what() << "\n";
        return 2;
    }
    kst::GameFiles files;
    kst::ContentOrigin origin = fillGameFiles(files, params.launchParams());
    return kst::runHeadlessCommand(args, files, out, err, origin);
}

int runReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    kst::ReplayCommand command;
    try {
        command = kst::parseReplayCommand(args);
    } catch (const kst::Error& e) {
        err << e.what() << "\n";
        return 2;
    }
    kst::GameFiles files;
    fillGameFiles(files, command.params.launchParams());
    return kst::runReplayCommand(command, files, out, err);
}

int runGame(const kst::LaunchParams& params) {
    // The game keeps to its own reading of the parameters; a mistyped key is only told.
    for (const std::string& key : params.unknownKeys()) {
        kst::logLine("engine", "unknown launch parameter \"" + key + "\" is ignored");
    }
    kst::SdlWindowHost host;
    kst::GameFiles files;
    fillGameFiles(files, params);
    if (params.has("viewer")) return kst::runViewer(host, files);
    const auto clockSeed = static_cast<int64_t>(wallClockSeed());
    // Made after the host and gone before it: the audio device is the host's.
    kst::AudioEngine audio;
    kst::startGameAudio(audio, files, kst::openSdlAudioOutput, params.has("noaudio"));
    // The player's settings, kept in the game's store; a store that cannot open
    // gives the defaults.
    kst::KvStore kv(kst::ObjectStore::defaultPath());
    kst::SettingsStore settingsStore(kv);
    const kst::Settings& settings = settingsStore.loadSettings();

    // The player's songs and the fights' recordings live in the game's store.
    kst::ObjectStore objects(kst::ObjectStore::defaultPath());
    audio.setMusicLibrary(kst::storeMusicLibrary(objects));
    kst::ReplayStore replays(objects);

    kst::TextContext text([](const std::string&, kst::FetchDone done) { done(std::nullopt); });
    kst::loadClassicText(text, files);

    // The host's services; the pad layer reads SDL's pads through them. Both
    // outlive the fight runtime, whose controllers read the pads.
    kst::PlatformHostServices hostServices;
    kst::PadLayer pads(&hostServices);
    pads.start();

    kst::Vga vga;
    kst::VgaPalette palette(vga);
    kst::DrawList drawList;
    kst::DrawListTarget drawTarget(drawList);
    kst::FightRuntime rt(files, clockSeed, {&drawTarget, &palette, &audio});
    kst::GameState& gs = rt.gs;
    kst::applySettings(settings, &audio, &gs);
    kst::ControlSwitches controlSwitches = kst::controlSwitchesFrom(settings);
    // Another window of the game (the studio) changed them.
    settingsStore.onMerged = [&] {
        kst::applySettings(settings, &audio, &gs);
        controlSwitches = kst::controlSwitchesFrom(settings);
    };
    // In the desktop window, quitting closes the window.
    gs.onQuit = [&host] { host.requestClose(); };

    kst::FightServices& fight = rt.fight;
    fight.text = &text;
    // A photo is the scene drawn again without the interface, cut from the frame.
    fight.capturePhoto = [&](const kst::PhotoWindow& w) -> std::shared_ptr<kst::Surface> {
        const bool hidden = gs.hideUi;
        gs.hideUi = true;
        drawTarget.begin();
        gs.render();
        gs.hideUi = hidden;
        return std::make_shared<kst::Surface>(
            kst::captureSetCommands(drawList, 0, w.x, w.y, w.w, w.h, vga.remaps()));
    };
    // Every fight played here is kept to be watched again, while the setting says so.
    fight.makeRecorder = [&]() -> std::unique_ptr<kst::FightRecorder> {
        if (!settings.flag("gameplay.saveReplays")) return nullptr;
        return kst::makeStoredRecorder(gs, &files, replays,
                                       [] { return static_cast<int64_t>(wallClockSeed()); });
    };
    kst::connectImpacts(rt.fx, audio);
    kst::connectPadRumble(rt.fx, gs);
    rt.registerScenes();

    kst::KeyState keys;
    // The players' keyboards and pads; a pad followed to another slot is saved.
    kst::GameFighterLookup fighters(gs);
    const kst::ControllerInputs controlInputs{keys, pads, &fighters, &controlSwitches,
                                              [&settingsStore] { settingsStore.saveSettings(); }};
    const kst::FightStarter starter{files, rt, settingsStore.settings(), controlInputs};

    // The overlay panels and the toasts are drawn over every scene.
    kst::OverlayHost overlays(vga, &audio);
    try {
        auto backdrop = gs.services().bkLoader("MAIN.BK");
        overlays.setBackdrop({backdrop->palette(0), backdrop->remaps(0),
                              std::shared_ptr<const kst::Surface>(backdrop, &backdrop->background())});
    } catch (const std::exception& e) {
        kst::logLine("engine", std::string("the panels have no backdrop: ") + e.what());
    }
    kst::Toasts toasts(text);
    kst::RenderOptions options = renderOptionsFrom(settings);
    auto applyAll = [&] {
        settingsStore.saveSettings();
        kst::applySettings(settings, &audio, &gs);
        controlSwitches = kst::controlSwitchesFrom(settings);
        options = renderOptionsFrom(settings);
    };
    kst::MenuServices services{
        gs,
        text,
        settingsStore,
        &audio,
        &pads,
        &overlays,
        &toasts,
        applyAll,
        [&] { kst::reconfigureControllers(gs, settingsStore.settings(), controlInputs); },
        [&](std::string_view mode) {
            settingsStore.settings().setText("video.graphics", std::string(mode));
            applyAll();
        },
        [&](bool on) {
            host.setFullscreen(on);
            settingsStore.settings().setFlag("video.fullscreen", on);
            applyAll();
        },
    };
    services.objects = &objects;
    services.reloadMusic = [&audio] { audio.reloadMyMusic(); };
    services.keys = &keys;
    services.kv = &kv;
    const kst::SdlKeyboardLayout keyboardLayout;
    services.keyboardLayout = &keyboardLayout;
    kst::MainMenuHooks hooks;
    hooks.startFight = [&](const kst::FightRequest& req) {
        try {
            gs.setNext(kst::prepareRequestedFight(starter, req));
        } catch (const std::exception& e) {
            kst::logLine("engine", std::string("no fight can start: ") + e.what());
            toasts.show(text.language().translate(e.what()), kFightErrorToastMs);
        }
    };
    hooks.openHelp = [&] { overlays.open(std::make_unique<kst::HelpViewer>(text)); };
    rt.registry.add(kst::SceneId::MENU, [&](kst::GameState& g, kst::SceneId) -> std::unique_ptr<kst::Scene> {
        return std::make_unique<kst::MenuScene>(g, services, hooks);
    });

    // The main menu opens unless the launch parameters ask for a scene or a fight.
    kst::FirstScene first;
    if (params.has("scene")) first = kst::chooseFirstScene(rt.registry, params);
    if (!first.warning.empty()) kst::logLine("engine", first.warning);
    if (auto request = kst::fightRequestFrom(params)) {
        try {
            first.id = kst::prepareRequestedFight(starter, *request);
        } catch (const std::exception& e) {
            kst::logLine("engine", std::string("no fight can start: ") + e.what());
        }
    }
    gs.menuCtrl = std::make_unique<kst::MenuController>(keys, &pads, [&gs, &fight] {
        const bool arena = kst::isArenaId(gs.thisId);
        // A network game goes on under its pause menu: the menu, not the fight, decides.
        const kst::FightPause* pause = fight.arena ? fight.arena->pauseMenu() : nullptr;
        return kst::MenuPlace{arena, arena && !gs.paused && !(pause && pause->isOpen())};
    });
    fight.makePause = kst::pauseMenuMaker(services);
    try {
        gs.swapScene(first.id);
    } catch (const std::exception& e) {
        kst::logLine("engine", std::string("no scene could open: ") + e.what());
    }

    kst::ClassicRenderer renderer;
    kst::ScreenshotKey shots(host);
    kst::WindowInput input(gs, keys, overlays, [&] {
        return renderer.viewport(host.drawableWidth(), host.drawableHeight(), options);
    });
    host.onKey = [&input](const SDL_KeyboardEvent& e) { input.key(e); };
    services.swallowKey = [&input](std::string_view code) { input.swallow(code); };
    host.onEvent = [&input](const SDL_Event& e) { input.event(e); };
    kst::Engine engine(gs, [&](kst::GameState&, double) {
        drawTarget.setTag(kst::kTagOverlay);
        overlays.render(drawTarget);
        toasts.render(drawTarget);
        input.updateTextInput();
        input.settleKeys();
        kst::PaletteInput in{&vga.current(), &vga.undarkened(), vga.paletteVersion(), &vga.remaps(),
                             vga.remapVersion()};
        renderer.render(drawList, in, options, host.drawableWidth(), host.drawableHeight());
        audio.update();
        shots.afterRender(renderer);
    });
    engine.beforeStaticTick = [&] {
        hostServices.update();
        std::vector<kst::PadState> padStates;
        for (int i : pads.connectedIndices()) {
            if (auto st = pads.state(i, kst::PadLayout::modern)) padStates.push_back(*st);
        }
        overlays.pads(padStates);
        overlays.tick();
        toasts.advance(static_cast<int>(kst::kStaticTickMs));
        // Other processes' writes (settings from the studio) are heard once a static tick.
        kv.poll();
    };
    kst::runFrames(host, engine);
    // The scene goes while the menu services, panels and fight starter it uses are still here.
    gs.freeAll();
    audio.shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty()) {
        const std::string& first = args[0];
        std::string name = first.starts_with("--") ? first.substr(2) : first;
        if (name == "-h") name = "help";
        for (const Tool& t : kTools) {
            if (t.name != name) continue;
            try {
                return t.run(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
            } catch (const std::exception& e) {
                std::cerr << "kestrom " << t.name << ": " << e.what() << "\n";
                return 1;
            }
        }
        if (first.starts_with('-')) {
            std::cerr << "kestrom: unknown option \"" << first << "\"\n\n";
            runHelp({}, std::cerr, std::cerr);
            return 2;
        }
        // A first word that is neither key=value nor a launch parameter was meant as a tool.
        if (first.find('=') == std::string::npos && !kst::isLaunchKey(first)) {
            std::cerr << "kestrom: unknown tool \"" << first << "\"\n\n";
            printTools(std::cerr);
            return 2;
        }
    }
    try {
        return runGame(kst::LaunchParams::parse(args));
    } catch (const kst::NoDisplayError& e) {
        const std::string self = argc > 0 ? argv[0] : "kestrom";
        std::cerr << e.what() << "\n"
                  << "To watch a fight without a window:  " << self << " headless fight=0 h1=0 h2=11 watch\n"
                  << "To play on a virtual display:       xvfb-run -a " << self << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Kestrom Remastered could not start: %s\n", e.what());
        return 1;
    }
}
