// Parse throughput of fighter and scene files, and the cost of building their
// playable models (which decodes every sprite).
#include <benchmark/benchmark.h>

#include <sstream>

#include "formats/af.h"
#include "formats/bk.h"
#include "formats/bk_scene.h"
#include "formats/describe_file.h"
#include "formats/fighter.h"
#include "tests/formats/fixtures.h"

namespace {

using namespace kst;

// About the shape of a classic robot: 50 moves of 6 sprites around 70 x 90.
const std::vector<uint8_t>& fighterBytes() {
    // The lambda runs once on the first call, and every later call and benchmark shares the same
    // bytes.
    static const std::vector<uint8_t> bytes = [] {
        AfFile af = fixtures::smallAf();
        for (int id = 0; id < 50; ++id) {
            std::vector<Sprite> sprites;
            for (int i = 0; i < 6; ++i)
                sprites.push_back(
                    fixtures::ellipseSprite(50 + (id + i) % 40, 80 + i * 3, -30, -90, uint8_t(1 + i)));
            // Each id from 0 to 49 replaces or fills that entry of the small fixture's moves.
            af.moves[id] = fixtures::move(
                fixtures::body("A3-B3-C3-D3-E3-F3", std::move(sprites), {{10, -40, 0, 1}, {20, -50, 0, 2}}),
                MEDIUM, "P", "A4");
        }
        return writeAf(af);
    }();
    return bytes;
}

// A 320 x 200 arena with 20 animations and 3 palettes.
const std::vector<uint8_t>& sceneBytes() {
    static const std::vector<uint8_t> bytes = [] {
        BkFile bk = fixtures::smallBk();
        // Animations 20 to 39 are copies of animation 3, which gives 20 added animations.
        for (int id = 20; id < 40; ++id) bk.anims[id] = bk.anims[3];
        // Pads the palettes to three with copies of the first; the remaps are resized to the same
        // count.
        bk.palettes.resize(3, bk.palettes[0]);
        bk.remaps.resize(3);
        return writeBk(bk);
    }();
    return bytes;
}

void BM_ParseAf(benchmark::State& state) {
    const auto& bytes = fighterBytes();
    // DoNotOptimize keeps the parsed result so the parse is not dropped.
    for (auto _ : state) benchmark::DoNotOptimize(parseAf(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseAf);

void BM_ParseBk(benchmark::State& state) {
    const auto& bytes = sceneBytes();
    for (auto _ : state) benchmark::DoNotOptimize(parseBk(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseBk);

void BM_BuildFighter(benchmark::State& state) {
    const auto& bytes = fighterBytes();
    // The parse runs inside the loop, so this time includes BM_ParseAf's work as well as the
    // building.
    for (auto _ : state) benchmark::DoNotOptimize(buildFighterData(parseAf(bytes), "FIGHTR0.AF"));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_BuildFighter);

void BM_BuildScene(benchmark::State& state) {
    const auto& bytes = sceneBytes();
    for (auto _ : state) benchmark::DoNotOptimize(buildBkScene(parseBk(bytes), "ARENA0.BK"));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_BuildScene);

void BM_WriteAf(benchmark::State& state) {
    // Parsed once outside the loop so only writing is timed; the processed bytes use the original
    // file's size.
    AfFile af = parseAf(fighterBytes());
    for (auto _ : state) benchmark::DoNotOptimize(writeAf(af));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fighterBytes().size()));
}
BENCHMARK(BM_WriteAf);

// `inspect --json` of a classic-sized robot and of a hostile file under 1 KB
// whose 62 sprites of about 4096 x 4096 share two indices.
void BM_InspectJson(benchmark::State& state) {
    // Built on the first run of this benchmark and kept for the other argument.
    static const std::vector<uint8_t> giant = writeAf(fixtures::sharedGiantAf());
    // Argument 0 inspects the classic-sized fighter, 1 the shared giant file.
    const auto& bytes = state.range(0) == 0 ? fighterBytes() : giant;
    size_t written = 0;
    for (auto _ : state) {
        std::ostringstream out;
        describeFileJson(bytes, true, out);
        // Only the last output's size is kept; every iteration writes the same text.
        written = out.str().size();
    }
    state.counters["json_bytes"] = double(written);
}
BENCHMARK(BM_InspectJson)->ArgName("shared_giant")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
