// Robot builds per robot on one and two workers, and distance evaluations per shape kind.
#include <benchmark/benchmark.h>

#include "gen/builtin_robots.h"
#include "gen/fighter_file.h"
#include "gen/shape.h"

namespace {

using namespace kst::gen;

void BM_BuildRobot(benchmark::State& state) {
    int id = static_cast<int>(state.range(0));
    int threads = static_cast<int>(state.range(1));
    RobotDefinition def;
    // Scans every built-in definition and moves out the one whose id matches; with no match def
    // stays default-constructed.
    for (RobotDefinition& d : builtinDefinitions()) {
        if (d.id == id) def = std::move(d);
    }
    for (auto _ : state) benchmark::DoNotOptimize(fighterFileBytes(def, threads));
    state.SetLabel("robot " + std::to_string(id) + ", " + std::to_string(threads) + " thread(s)");
}
// ArgsProduct gives eight runs, robots 11 to 14 on one and two workers; each build is timed once,
// and in real time because the work may run on other threads.
BENCHMARK(BM_BuildRobot)
    ->ArgsProduct({{11, 12, 13, 14}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

void BM_Distance(benchmark::State& state) {
    // The order here must match the names below, since both are indexed by the same argument.
    const Shape shapes[kShapeKindCount] = {rbox(2, 3, 4, 1),   ellipsoid(2, 3, 4), capsule(4, 1),
                                           cylinder(3, 2),     cone(2, 3, 1),      rcone(3, 2, 1),
                                           wedge(2, 3, 1, -1), tbox(2, 3, 2, 1.4), prism(3, 2, 4, 6, 1.2)};
    const Shape& s = shapes[state.range(0)];
    double x = 0.37;
    for (auto _ : state) {
        // x climbs by 0.013 from 0.37 and jumps back to -6 once past 6, so the points sweep from
        // -6 to 6 along the line (x, 0.5x, 1.3).
        x = x > 6 ? -6 : x + 0.013;
        benchmark::DoNotOptimize(shapeDistance(s, {x, 0.5 * x, 1.3}));
    }
    static const char* names[] = {"RBOX",  "ELLIPSOID", "CAPSULE", "CYLINDER", "CONE",
                                  "RCONE", "WEDGE",     "TBOX",    "PRISM"};
    state.SetLabel(names[state.range(0)]);
}
// One run per shape kind, from 0 to kShapeKindCount - 1.
BENCHMARK(BM_Distance)->DenseRange(0, kShapeKindCount - 1);

}  // namespace
