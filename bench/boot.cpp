// From nothing to the first frame of the main menu on the built-in kit: the
// boot's steps as the game runs them (settings and stores, the game files, the
// text, the fight runtime and scenes, the menu), then one frame drawn into the
// draw list. No window, audio device or host behind it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/boot.h"
#include "core/host_services.h"
#include "data/game_files.h"
#include "host/embedded_files.h"
#include "modes/game_app.h"
#include "mods/package_overlay.h"

namespace {

void BM_BootToFirstMenuFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "kestrom-bench-boot";
    std::filesystem::create_directories(dir);
    kst::NullHostServices host;
    for (auto _ : state) {
        kst::GamePlatform p;
        p.loadFiles = [](kst::GameFiles& files, const std::function<void(double)>& progress) {
            files.addProvider(kst::makeKitProvider());
            const bool listed = files.loadAll([&](uint64_t done, uint64_t total) {
                progress(0.8 * static_cast<double>(done) / static_cast<double>(total));
            });
            kst::loadBundledPackages(files);
            return listed;
        };
        p.host = &host;
        p.storePath = (dir / "kestromr.db").string();
        p.wallClock = [] { return int64_t{1}; };
        kst::GameApp app(kst::LaunchParams::parse({"scene=MENU"}), std::move(p));
        kst::Boot boot(app, {.noaudio = true});
        while (!boot.ended()) boot.advance();
        if (boot.failed() || app.gs().thisId != kst::SceneId::MENU) {
            state.SkipWithError(boot.failed() ? boot.status().text.c_str() : "the menu did not open");
            break;
        }
        app.engine().start(0);
        app.engine().frame(16);
        benchmark::DoNotOptimize(app.drawList().count());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_BootToFirstMenuFrame)->Unit(benchmark::kMillisecond);
