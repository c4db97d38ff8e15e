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
#include "core/boot.h"
#include "core/engine.h"
#include "core/error.h"
#include "core/first_scene.h"
#include "core/game_state.h"
#include "core/launch_params.h"
#include "core/loading_screen.h"
#include "core/log.h"
#include "core/pad_layer.h"
#include "core/scene_registry.h"
#include "core/tool_params.h"
#include "core/vga.h"
#include "core/window_rules.h"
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
#include "fight/window_facts.h"
#include "formats/describe_file.h"
#include "formats/format_cache.h"
#include "formats/vga_palette.h"
#include "gen/gen_command.h"
#include "host/audio_device.h"
#include "host/display_check.h"
#include "host/embedded_files.h"
#include "host/gpu_reset.h"
#include "host/key_codes.h"
#include "host/loading_screen_painter.h"
#include "host/platform_host_services.h"
#include "host/sdl_keyboard_layout.h"
#include "host/sdl_window.h"
#include "host/start_failure.h"
#include "host/text_raster.h"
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
#include "modes/game_app.h"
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
#include "ui/dialog_panel.h"
#include "ui/menu_dialog.h"
#include "ui/overlay_host.h"
#include "ui/toasts.h"

namespace {

using ToolFn = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A tool's name is compared with the first argument after any leading "--" is removed. Its summary
// is printed in a 12-column layout by printTools. run receives the remaining arguments, stdout and
// stderr, and its return value becomes the process exit code.
struct Tool {
    std::string_view name;
    std::string_view summary;
    ToolFn run;
};

// These are declared ahead of their bodies so that kTools, which takes their addresses, can be
// defined first.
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
        // The name is padded to a 12-character column: "import" has 6 letters, so it gets 6 spaces
        // before its summary.
        out << "  " << t.name << std::string(12 - t.name.size(), ' ') << t.summary << "\n";
    }
}

// The arguments and the error stream are ignored. It lists every launch parameter in the same
// 12-column layout, then the tools, and it always returns 0.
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
// `progress` hears the manifest's files load (0 to 0.8).
kst::ContentOrigin fillGameFiles(kst::GameFiles& files, const kst::LaunchParams& params,
                                 const std::function<void(double)>& progress = {}, bool* found = nullptr) {
    kst::ContentOrigin origin;
    // Without a data key the current folder "." is used. Only a data folder given explicitly is
    // checked, and the check throws.
    const std::string dataDir = params.get("data").value_or(".");
    // The error_code overload keeps is_directory from throwing: a failing check counts as "not a
    // folder".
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
            // origin.imported takes every name files.list() reports right after the restore,
            // before loadAll runs.
            for (const std::string& name : files.list()) origin.imported.insert(name);
        }
    }
    const bool listed = files.loadAll([&progress](uint64_t done, uint64_t total) {
        // done/total is scaled into 0 to 0.8: 30 of 60 files reports 0.4. A total of 0 reports
        // nothing, so there is no division by zero.
        if (progress && total > 0) progress(0.8 * static_cast<double>(done) / static_cast<double>(total));
    });
    if (!listed) kst::logLine("engine", "no game file manifest was found");
    // found is true when a manifest was loaded or anything was restored from the import store.
    if (found) *found = listed || !origin.imported.empty();
    // The packages that come with the game (the extras robots) until the mod registry loads them.
    kst::loadBundledPackages(files);
    return origin;
}

// What the settings choose of the classic renderer's picture.
kst::RenderOptions renderOptionsFrom(const kst::Settings& s) {
    kst::RenderOptions o;
    // Any graphics setting other than "remastered" gives the classic picture.
    o.remastered = s.text("video.graphics") == "remastered";
    const std::string& filter = s.text("video.classicFilter");
    // "smooth" and "crt" choose their own modes; any other text, empty included, falls back to
    // SHARP.
    o.scaleMode = filter == "smooth" ? kst::ScaleMode::SMOOTH
                  : filter == "crt"  ? kst::ScaleMode::CRT
                                     : kst::ScaleMode::SHARP;
    o.classicWidescreen = s.flag("video.classicWidescreen");
    return o;
}

// Milliseconds since the system clock's epoch, as a double. It seeds the loading screen (cast to
// 32 bits) and backs the platform's wallClock (cast to int64).
double wallClockSeed() {
    return static_cast<double>(std::chrono::system_clock::now().time_since_epoch() /
                               std::chrono::milliseconds(1));
}

int runImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The arguments go to the import command together with a default-constructed
    // ClassicFileChecker.
    return kst::runImportCommand(args, kst::ClassicFileChecker{}, out, err);
}

int runHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Refused words are refused before any game file is read.
    kst::ToolParams params;
    // A bad parameter prints its message and returns 2. A data= that is not a folder throws out of
    // fillGameFiles instead, and main reports that as "kestrom headless: ..." with code 1.
    try {
        params = kst::parseHeadlessParams(args);
    } catch (const kst::Error& e) {
        err << e.what() << "\n";
        return 2;
    }
    kst::GameFiles files;
    kst::ContentOrigin origin = fillGameFiles(files, params.launchParams());
    // The content origin goes on to the headless command; runReplay discards it.
    return kst::runHeadlessCommand(args, files, out, err, origin);
}

int runReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    kst::ReplayCommand command;
    try {
        // Same pattern as runHeadless: parse errors return 2 before any file is loaded.
        command = kst::parseReplayCommand(args);
    } catch (const kst::Error& e) {
        err << e.what() << "\n";
        return 2;
    }
    kst::GameFiles files;
    fillGameFiles(files, command.params.launchParams());
    return kst::runReplayCommand(command, files, out, err);
}

constexpr const char* kNoRemasteredToast =
    "The remastered look is not available yet: the game is shown in the classic look.";
// Toast durations are in milliseconds.
constexpr int kNoRemasteredToastMs = 6000;
constexpr int kScreenshotToastMs = 3500;
constexpr const char* kQuitFightQuestion = "QUIT THE GAME? THIS FIGHT WILL BE LOST.";

// The global keys, losing the focus and closing the window.
void wireShell(kst::SdlWindowHost& host, kst::GameApp& app, kst::WindowInput& input,
               std::function<void()> screenshot) {
    // Every lambda below keeps references to host, app, gs and tr. Those objects must outlive the
    // input's and the host's callbacks, as runGame's locals do.
    kst::GameState& gs = app.gs();
    kst::Translator& tr = app.text().language();
    const bool noPause = app.plan().noPause;
    // The arena is read through app.runtime() on each call rather than captured once, so the facts
    // follow the current fight.
    auto arena = [&app]() -> const kst::ArenaScene* { return app.runtime().fight.arena; };
    input.shellKeys.screenshot = std::move(screenshot);
    input.shellKeys.help = [&app, &gs] {
        // Help is not opened while the credits run.
        if (!gs.credits) app.overlays().open(std::make_unique<kst::HelpViewer>(app.text()));
    };
    input.shellKeys.toggleLook = [&app, &tr] {
        // The value computed is the look to switch to: true when the current setting is not
        // "remastered".
        const bool remastered = app.settings().text("video.graphics") != "remastered";
        app.menuServices().setGraphicsMode(remastered ? "remastered" : "classic");
        // Until the remastered renderer exists the picture stays classic.
        if (remastered) app.toasts().show(tr.translate(kNoRemasteredToast), kNoRemasteredToastMs);
    };
    input.shellKeys.nextSong = [&app] { app.audio().nextSong(); };
    input.shellKeys.toggleFullscreen = [&host, &app] {
        app.menuServices().setFullscreen(!host.fullscreen());
    };
    // Leaves the fullscreen keys to shellKeys.toggleFullscreen above, which goes through the menu
    // services.
    host.ownFullscreenKeys = false;
    input.onFocusLost = [&gs, arena, noPause] {
        // The scene is told of the lost focus only when the rules choose an action and a scene
        // exists.
        if (kst::focusLossAction(kst::focusFacts(gs, arena(), noPause)) != kst::FocusLossAction::NONE &&
            gs.sc) {
            gs.sc->focusLost();
        }
    };
    // A true return lets the window close. When the rules say CLOSE it closes at once. If an
    // overlay is already open, the request is dropped. Otherwise a yes/no question opens, and only
    // YES calls requestClose.
    host.onCloseRequest = [&host, &app, &gs, &tr, arena, noPause] {
        if (kst::closeAction(kst::closeFacts(gs, arena(), noPause)) == kst::CloseAction::CLOSE) return true;
        if (app.overlays().isOpen()) return false;
        auto dialog = std::make_unique<kst::MenuDialog>(
            kst::MenuEnv{app.text(), &app.audio()}, tr.translate(kQuitFightQuestion),
            kst::MenuDialog::Buttons::YES_NO,
            std::vector<std::string>{tr.translate("YES"), tr.translate("NO")},
            [&host](kst::MenuDialog::Result r) {
                if (r == kst::MenuDialog::Result::YES) host.requestClose();
            });
        app.overlays().open(std::make_unique<kst::DialogPanel>(app.text(), std::move(dialog)));
        return false;
    };
}

constexpr const char* kGraphicsResetToast = "The graphics were reset: the game starts again...";
constexpr int kGraphicsResetToastMs = 8000;
// Milliseconds, compared with host.now(); the comment in drawFrame speaks of the same 3 s.
constexpr double kGraphicsRestartMs = 3000;

// Runs the game until its window closes; `restart` is set when it must start again.
int runGame(const kst::LaunchParams& params, bool& restart) {
    // The game keeps to its own reading of the parameters; a mistyped key is only told.
    for (const std::string& key : params.unknownKeys()) {
        kst::logLine("engine", "unknown launch parameter \"" + key + "\" is ignored");
    }
    kst::SdlWindowHost host;
    // The host's services; the pad layer reads SDL's pads through them.
    kst::PlatformHostServices hostServices;
    const kst::SdlKeyboardLayout keyboardLayout;

    // The loading screen draws with the system's text rasteriser: the game's fonts are among
    // what it waits for.
    auto rasteriser = kst::makeSystemTextRasteriser();
    const std::string typeface =
        rasteriser ? kst::loadingTypeface(*rasteriser, params.get("data").value_or(".")) : std::string();
    kst::LoadingScreenPainter loadingPainter(std::make_unique<kst::LoadingScreenImage>(rasteriser, typeface));
    kst::LoadingScreen loading(kst::versionLabel(), static_cast<uint32_t>(wallClockSeed()));

    std::unique_ptr<kst::ClassicRenderer> renderer;
    std::unique_ptr<kst::GpuResetWatch> gpu;
    // -1 means no restart is scheduled. The first GPU state that is not FINE sets a deadline.
    double restartAt = -1;
    std::unique_ptr<kst::ScreenshotKey> shots;
    std::unique_ptr<kst::WindowInput> input;
    kst::RenderOptions options;
    kst::GameApp* appPtr = nullptr;
    // Shared by the boot loop, the failure loop and drawFrame, so the loading screen's time runs
    // on without a jump.
    double last = host.now();
    auto drawLoading = [&] {
        const kst::LoadingScreenView view = loading.view();
        kst::Translator& tr = appPtr->text().language();
        loadingPainter.draw(view,
                            {"KESTROM", view.error ? view.status : tr.translate(view.status),
                             tr.translate(view.tip), view.version},
                            host.drawableWidth(), host.drawableHeight());
    };

    kst::GamePlatform platform;
    // The content origin is dropped here; the game only learns whether any content was found.
    platform.loadFiles = [&params](kst::GameFiles& files, const std::function<void(double)>& progress) {
        bool found = false;
        fillGameFiles(files, params, progress, &found);
        return found;
    };
    platform.host = &hostServices;
    platform.openAudio = kst::openSdlAudioOutput;
    platform.keyboardLayout = &keyboardLayout;
    platform.storePath = kst::ObjectStore::defaultPath().string();
    platform.startRenderer = [&] {
        renderer = std::make_unique<kst::ClassicRenderer>();
        gpu = std::make_unique<kst::GpuResetWatch>();
    };
    platform.drawFrame = [&] {
        // A lost context is not repaired: the game starts again, after 3 s or once the driver is back.
        const kst::GpuResetWatch::State gpuState = gpu->poll();
        // Only the first bad state shows the toast and sets the deadline; later polls leave it
        // alone. A reset seen at 10000 ms gives restartAt = 13000.
        if (gpuState != kst::GpuResetWatch::State::FINE && restartAt < 0) {
            appPtr->toasts().show(appPtr->text().language().translate(kGraphicsResetToast),
                                  kGraphicsResetToastMs);
            restartAt = host.now() + kGraphicsRestartMs;
        }
        // The restart comes when the driver reports BACK or the deadline passes, whichever is
        // first. The frame is not drawn once close is requested.
        if (restartAt >= 0 && (gpuState == kst::GpuResetWatch::State::BACK || host.now() >= restartAt)) {
            restart = true;
            host.requestClose();
            return;
        }
        input->updateTextInput();
        input->settleKeys();
        kst::Vga& vga = appPtr->vga();
        // The current and undarkened palettes and the remaps are passed with their version
        // counters.
        kst::PaletteInput in{&vga.current(), &vga.undarkened(), vga.paletteVersion(), &vga.remaps(),
                             vga.remapVersion()};
        renderer->render(appPtr->drawList(), in, options, host.drawableWidth(), host.drawableHeight());
        // The loading screen fades over the first frames of the game.
        const double now = host.now();
        // After the boot, drawFrame keeps advancing the loading screen so it can fade out over the
        // game.
        loading.advance(now - last);
        last = now;
        if (!loading.hidden()) drawLoading();
        // shots is only created after the boot, so frames drawn before then skip the screenshot
        // step.
        if (shots) shots->afterRender(*renderer);
    };
    // In the desktop window, quitting closes the window.
    platform.closeWindow = [&host] { host.requestClose(); };
    platform.setFullscreen = [&host](bool on) { host.setFullscreen(on); };
    platform.wallClock = [] { return static_cast<int64_t>(wallClockSeed()); };

    kst::GameApp app(params, std::move(platform));
    appPtr = &app;
    app.onSettingsApplied = [&] { options = renderOptionsFrom(app.settings()); };

    // The boot, a step a frame, behind the loading screen.
    kst::Boot boot(app, {.viewer = params.has("viewer"), .noaudio = params.has("noaudio")});
    while (!boot.ended()) {
        // Closing the window during the boot exits with 0 and no restart.
        if (!host.pumpEvents()) return 0;
        boot.advance();
        loading.setStatus(boot.status());
        const double now = host.now();
        loading.advance(now - last);
        last = now;
        // Each boot step clears the frame to black and draws the loading screen on top.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawLoading();
        host.present();
    }
    if (boot.failed()) {
        kst::logLine("engine", "the game could not start: " + boot.status().text);
        // The error stays on the loading screen until the window is closed.
        while (host.pumpEvents()) {
            const double now = host.now();
            loading.advance(now - last);
            last = now;
            drawLoading();
            host.present();
        }
        return 1;
    }
    // The asset viewer takes over the window and the loaded files; its exit code is returned.
    if (boot.stage() == kst::Boot::Stage::VIEWER) return kst::runViewer(host, app.files());

    options = renderOptionsFrom(app.settings());
    // The viewport lambda reads renderer and options when it is called, so it sees later settings
    // changes.
    input = std::make_unique<kst::WindowInput>(app.gs(), app.keys(), app.overlays(), [&] {
        return renderer->viewport(host.drawableWidth(), host.drawableHeight(), options);
    });
    // These callbacks capture the input pointer by reference and reach the WindowInput created
    // above.
    host.onKey = [&input](const SDL_KeyboardEvent& e) { input->key(e); };
    host.onEvent = [&input](const SDL_Event& e) { input->event(e); };
    app.menuServices().swallowKey = [&input](std::string_view code) { input->swallow(code); };
    // The lambda reads shots only when the key fires, and shots is created on the next line before
    // any frame runs.
    wireShell(host, app, *input, [&shots] { shots->request(); });
    shots = std::make_unique<kst::ScreenshotKey>(host);
    shots->onToast = [&app](const std::string& text) {
        app.toasts().show(app.text().language().translate(text), kScreenshotToastMs);
    };
    // Marks the boot done so the loading screen can fade over the first game frames.
    loading.markDone();
    kst::runFrames(host, app.engine());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name is left out of the arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty()) {
        const std::string& first = args[0];
        // "--help", "--import" and "import" all name a tool; "-h" becomes "help" on the next line.
        std::string name = first.starts_with("--") ? first.substr(2) : first;
        if (name == "-h") name = "help";
        for (const Tool& t : kTools) {
            if (t.name != name) continue;
            try {
                // A tool that throws is reported as "kestrom NAME: message" with code 1. Usage
                // errors a tool handles itself come back as its own code, 2 for the headless and
                // replay tools.
                return t.run(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
            } catch (const std::exception& e) {
                std::cerr << "kestrom " << t.name << ": " << e.what() << "\n";
                return 1;
            }
        }
        // Any other word starting with a dash is rejected with the help text on stderr and code 2.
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
        bool restart = false;
        const int code = runGame(kst::LaunchParams::parse(args), restart);
        if (restart) {
            // The restart reuses the same argv, the program path included.
            std::vector<std::string> again(argv, argv + argc);
            kst::restartProcess(again);
        }
        return code;
    } catch (const kst::NoDisplayError& e) {
        // The hint names the program by argv[0] when there is one, and by "kestrom" otherwise.
        const std::string self = argc > 0 ? argv[0] : "kestrom";
        std::cerr << e.what() << "\n"
                  << "To watch a fight without a window:  " << self << " headless fight=0 h1=0 h2=11 watch\n"
                  << "To play on a virtual display:       xvfb-run -a " << self << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Any other failure while starting the game is reported through the host's start-failure
        // report, with code 1.
        kst::reportStartFailure(e.what());
        return 1;
    }
}
