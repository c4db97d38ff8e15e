// Kestrom: parses the launch parameters, builds the host and boots the game.
// `kestrom TOOL ...` runs one of the tools instead of the game.
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine.h"
#include "core/error.h"
#include "core/first_scene.h"
#include "core/game_state.h"
#include "core/launch_params.h"
#include "core/log.h"
#include "core/scene_registry.h"
#include "host/sdl_window.h"

namespace {

using ToolFn = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct Tool {
    std::string_view name;
    std::string_view summary;
    ToolFn run;
};

int runHelp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Command-line tools, one line each: {"name", "what it does", runNameCommand}.
constexpr Tool kTools[] = {
    {"help", "this text (also --help)", runHelp},
};

int runHelp(const std::vector<std::string>&, std::ostream& out, std::ostream&) {
    out << "usage: kestrom [key=value | word ...]\n"
           "       kestrom TOOL [arguments ...]\n\n"
           "Launch parameters (a bare word means word=true):\n";
    for (const auto& p : kst::kLaunchParams) {
        out << "  " << p.key << std::string(12 - p.key.size(), ' ') << p.summary << "\n";
    }
    out << "\nTools:\n";
    for (const Tool& t : kTools) {
        out << "  " << t.name << std::string(12 - t.name.size(), ' ') << t.summary << "\n";
    }
    return 0;
}

// Until the file store and BK parser are wired in, no scene file can be read:
// scenes fall back and the window shows black.
std::shared_ptr<const kst::SceneBk> loadBk(const std::string& file) {
    throw kst::Error("Game file not loaded: " + file);
}

double wallClockSeed() {
    return static_cast<double>(std::chrono::system_clock::now().time_since_epoch() /
                               std::chrono::milliseconds(1));
}

int runGame(const kst::LaunchParams& params) {
    kst::SdlWindowHost host;

    kst::SceneRegistry registry;
    registry.registerFallbacks();
    kst::GameServices services;
    services.registry = &registry;
    services.bkLoader = loadBk;
    kst::GameState gs(services, static_cast<int64_t>(wallClockSeed()));
    // In the desktop window, quitting closes the window.
    gs.onQuit = [&host] { host.requestClose(); };

    kst::FirstScene first = kst::chooseFirstScene(registry, params);
    if (!first.warning.empty()) kst::logLine("engine", first.warning);
    try {
        gs.swapScene(first.id);
    } catch (const std::exception& e) {
        kst::logLine("engine", std::string("no scene could open: ") + e.what());
    }

    kst::Engine engine(gs, nullptr);
    kst::runFrames(host, engine);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty()) {
        std::string name = args[0].rfind("--", 0) == 0 ? args[0].substr(2) : args[0];
        if (name == "-h") name = "help";
        for (const Tool& t : kTools) {
            if (t.name == name) {
                return t.run(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
            }
        }
    }
    try {
        return runGame(kst::LaunchParams::parse(args));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Kestrom Remastered could not start: %s\n", e.what());
        return 1;
    }
}
