// Cost of one dynamic tick (advance, move, apply) with 100 animated objects.
#include <benchmark/benchmark.h>

#include "fight/scene_object.h"
#include "tests/fight/test_world.h"

using namespace kst;

static void BM_DynamicTick100Objects(benchmark::State& state) {
    fixture::TestWorld world;
    auto walk = fixture::animation(10, "x+1A4-B4-x-1C4-D4", 4);
    auto flash = fixture::animation(11, "bpd1bps10bpn4bpp40s1A3-bs0bf255B3-vx+2y-1C3-D3", 4);
    // Every object holds only the address of this one zero-filled table, so it has to outlive the
    // timed loop.
    std::array<uint8_t, 30> sounds{};
    for (int i = 0; i < 100; ++i) {
        // Positions spread over x 20..299 and y 100..189; for example, i = 99 gives x = 20 + 297 %
        // 280 = 37 and y = 100 + 9 = 109.
        auto& o = world.add(20 + (i * 3) % 280, 100 + i % 90);
        o.soundTranslationTable = &sounds;
        // Odd indices take the walk and even ones the flash, so there are 50 of each.
        o.setAnimation(i % 2 ? walk.get() : flash.get());
        o.setRepeat(true);
    }
    for (auto _ : state) {
        world.step();
        // The sounds gathered by each step are dropped so they don't pile up from one iteration to
        // the next.
        world.sounds.clear();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DynamicTick100Objects);
