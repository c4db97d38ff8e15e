// Whole fights with no window: dynamic ticks per second of two computer
// players, and of two idle robots for the simulation's own cost.
#include <benchmark/benchmark.h>

#include "content/kit.h"
#include "data/game_files.h"
#include "data/memory_provider.h"
#include "gen/builtin_robots.h"
#include "gen/fighter_file.h"
#include "modes/headless_fight.h"

namespace {

std::unique_ptr<kst::GameFiles> files() {
    // Each robot file is generated once and shared by both benchmarks and all their iterations.
    static const std::vector<uint8_t> r11 = kst::gen::fighterFileBytes(kst::gen::robot11(), 1, 11);
    static const std::vector<uint8_t> r12 = kst::gen::fighterFileBytes(kst::gen::robot12(), 1, 12);
    // Each call gives a fresh GameFiles with one in-memory provider holding the arena, the
    // palettes and both robots.
    auto f = std::make_unique<kst::GameFiles>();
    auto p = std::make_unique<kst::MemoryProvider>();
    p->add("gamedata/ARENA0.BK", kst::buildArenaFile(0));
    p->add("gamedata/ALTPALS.DAT", kst::buildAltPalsFile());
    p->add("gamedata/FIGHTR11.AF", r11);
    p->add("gamedata/FIGHTR12.AF", r12);
    f->addProvider(std::move(p));
    return f;
}

void run(benchmark::State& state, bool idle) {
    auto f = files();
    int64_t ticks = 0;
    // The seed goes up with each fight, so each iteration plays a different fight.
    int64_t seed = 1;
    for (auto _ : state) {
        kst::HeadlessOptions o;
        o.fight.robot = {11, 12};
        o.fight.watch = o.fight.ai = true;
        o.fight.difficulty = {4, 4};
        o.seed = seed++;
        // Caps each fight at 3000 ticks, so one iteration has a bounded length.
        o.maxTicks = 3000;
        o.idle = idle;
        // The ticks of all fights add up here.
        ticks += kst::runHeadlessFight(*f, o).ticks;
    }
    // kIsRate divides the summed ticks by the elapsed time, giving ticks per second.
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}

void BM_HeadlessComputerFight(benchmark::State& state) {
    run(state, false);
}
void BM_HeadlessIdleFight(benchmark::State& state) {
    run(state, true);
}

}  // namespace

BENCHMARK(BM_HeadlessComputerFight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessIdleFight)->Unit(benchmark::kMillisecond);
