// Seeking in a 30,000-tick recording: laying every keyframe, and random seeks
// (the worst of them reported), each a keyframe restored and at most 600
// ticks run silently.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/random.h"
#include "fight/fight_runtime.h"
#include "modes/headless_fight.h"
#include "replay/replay_viewer.h"
#include "tests/modes/kit_fight_files.h"

namespace {

using namespace kst;

// Robots that stand still for 30,000 ticks: the recording is as long as the bound.
const RecFile& longRecording(GameFiles& files) {
    // The static local is built on the first call only; later calls return that same recording
    // whatever GameFiles they are given.
    static const RecFile rec = [&] {
        HeadlessOptions o;
        o.fight.arena = 1;
        o.fight.robot = {11, 12};
        o.idle = true;
        o.maxTicks = 30000;
        o.record = true;
        return *runHeadlessFight(files, o).recording;
    }();
    return rec;
}

// rt is declared before viewer, so it is constructed first and viewer{rt} binds to a live runtime.
struct Watching {
    FightRuntime rt;
    ReplayViewer viewer{rt};
    explicit Watching(GameFiles& files) : rt(files, 1) {
        rt.registerScenes();
        // The order is scene registration, then swapping in the scene the viewer's start returns,
        // then opened().
        rt.gs.swapScene(viewer.start(longRecording(files)));
        viewer.opened();
    }
};

void BM_LayAllKeyframes(benchmark::State& state) {
    auto files = fixture::kitFightFiles();
    // Called once before the loop so the 30,000-tick headless fight that builds the recording is
    // not timed inside the first iteration.
    longRecording(*files);
    for (auto _ : state) {
        Watching w(*files);
        // layKeyframes works in 4 ms slices and the empty loop keeps calling it while it returns
        // true.
        while (w.viewer.layKeyframes(std::chrono::milliseconds(4))) {
        }
        benchmark::DoNotOptimize(w.viewer.keyframeCount());
        // Set inside the loop, so the counter holds the last iteration's keyframe count.
        state.counters["keyframes"] = static_cast<double>(w.viewer.keyframeCount());
    }
    // ticks is the key of the last entry in moves, which has to be non-empty.
    state.counters["ticks"] = static_cast<double>(longRecording(*files).moves.rbegin()->first);
}
BENCHMARK(BM_LayAllKeyframes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RandomSeek(benchmark::State& state) {
    auto files = fixture::kitFightFiles();
    Watching w(*files);
    // Every keyframe is laid before timing starts, in 50 ms slices, so each seek measures only the
    // restore and the ticks run after it.
    while (w.viewer.layKeyframes(std::chrono::milliseconds(50))) {
    }
    // A fixed seed gives the same sequence of seek targets on every run.
    Random pick(7);
    double worstMs = 0;
    for (auto _ : state) {
        const auto t = static_cast<int64_t>(pick.nextInt(w.viewer.endTick() + 1));
        const auto from = std::chrono::steady_clock::now();
        w.viewer.seek(t);
        // Each seek is also timed by hand with steady_clock, so the slowest one can be kept
        // alongside the framework's average.
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - from;
        worstMs = std::max(worstMs, took.count());
    }
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_RandomSeek)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
