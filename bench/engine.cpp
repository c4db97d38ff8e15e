// The cost of one Engine::advance that runs one static and one dynamic tick
// with an empty scene: the loop's own overhead per tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/engine.h"
#include "core/game_state.h"

namespace {

class EmptyBk : public kst::SceneBk {
  public:
    const std::string& fileName() const override { return name_; }
    const kst::Surface& background() const override { return bg_; }
    const kst::Palette& palette(size_t) const override { return palette_; }
    const kst::RemapTables& remaps(size_t) const override { return remaps_; }
    std::vector<int> animationIds() const override { return {}; }
    bool hasAnimation(int) const override { return false; }

  private:
    std::string name_ = "MAIN.BK";
    kst::Surface bg_{320, 200};
    kst::Palette palette_;
    kst::RemapTables remaps_;
};

void BM_EngineAdvanceEmptyScene(benchmark::State& state) {
    kst::SceneRegistry registry;
    registry.registerFallbacks();
    kst::GameServices services;
    services.registry = &registry;
    auto bk = std::make_shared<EmptyBk>();
    services.bkLoader = [bk](const std::string&) { return bk; };
    kst::GameState gs(services, 1);
    gs.swapScene(kst::SceneId::MENU);
    kst::Engine engine(gs, nullptr);
    engine.advance(10.5);  // from here every 10 ms owes exactly one tick of each clock
    for (auto _ : state) {
        engine.advance(10.0);
    }
    state.counters["ticks"] = static_cast<double>(engine.ticks);
    benchmark::DoNotOptimize(gs.intTick);
}
BENCHMARK(BM_EngineAdvanceEmptyScene);

}  // namespace
