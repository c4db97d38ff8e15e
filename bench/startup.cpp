// From nothing to the first tick of a fight on the built-in kit: the game files
// as the program fills them (the kit table, its manifest, the extras package),
// then the fight (robots, arena, runtime) and one dynamic tick. The files alone
// are measured too, to show how the start-up splits.
#include <benchmark/benchmark.h>

#include "data/game_files.h"
#include "host/embedded_files.h"
#include "modes/headless_fight.h"
#include "mods/package_overlay.h"

namespace {

void fillFiles(kst::GameFiles& files) {
    files.addProvider(kst::makeKitProvider());
    if (!files.loadAll({})) throw std::runtime_error("the kit has no manifest");
    kst::loadBundledPackages(files);
}

void BM_StartupGameFiles(benchmark::State& state) {
    for (auto _ : state) {
        kst::GameFiles files;
        fillFiles(files);
        benchmark::DoNotOptimize(files);
    }
}

void BM_StartupToFirstTick(benchmark::State& state) {
    for (auto _ : state) {
        kst::GameFiles files;
        fillFiles(files);
        kst::HeadlessOptions o;
        o.fight.arena = 0;
        o.fight.robot = {0, 1};
        o.fight.watch = true;
        o.maxTicks = 1;
        benchmark::DoNotOptimize(kst::runHeadlessFight(files, o).checksum);
    }
}

}  // namespace

BENCHMARK(BM_StartupGameFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstTick)->Unit(benchmark::kMillisecond);
