// Saving and restoring the match in the middle of a fight in the power plant:
// two fighters and their debris, projectiles, hazards and scenery.
#include <benchmark/benchmark.h>

#include "content/kit.h"
#include "core/game_state.h"
#include "data/game_files.h"
#include "data/memory_provider.h"
#include "fight/arena_scene.h"
#include "fight/match_state.h"
#include "formats/bk_scene.h"
#include "gen/builtin_robots.h"
#include "gen/fighter_file.h"
#include "modes/headless_fight.h"

namespace {

std::unique_ptr<kst::GameFiles> files() {
    auto f = std::make_unique<kst::GameFiles>();
    auto p = std::make_unique<kst::MemoryProvider>();
    p->add("gamedata/ARENA3.BK", kst::buildArenaFile(3));
    p->add("gamedata/ALTPALS.DAT", kst::buildAltPalsFile());
    p->add("gamedata/FIGHTR11.AF", kst::gen::fighterFileBytes(kst::gen::robot11(), 1, 11));
    p->add("gamedata/FIGHTR12.AF", kst::gen::fighterFileBytes(kst::gen::robot12(), 1, 12));
    f->addProvider(std::move(p));
    return f;
}

// A fight in its fourth hundred ticks, with a hard hit's debris flying: two
// fighters and about thirty objects.
struct MidFight {
    std::unique_ptr<kst::GameFiles> gameFiles = files();
    std::unique_ptr<kst::HeadlessFight> fight;

    MidFight() {
        kst::HeadlessOptions o;
        o.fight.arena = 3;
        o.fight.robot = {11, 12};
        o.fight.watch = o.fight.ai = true;
        o.seed = 11;
        fight = std::make_unique<kst::HeadlessFight>(*gameFiles, o);
        while (fight->ticks() < 350 && fight->step()) {
        }
        // The kit's robots throw no debris: the arena's own animations stand in.
        kst::GameState& gs = fight->runtime().gs;
        auto& arena = dynamic_cast<kst::ArenaScene&>(*gs.sc);
        const kst::BkScene* model = kst::bkSceneOf(arena);
        for (int round = 0; round < 8 && gs.objects.size() < 30; ++round) {
            for (const auto& [animId, info] : model->infos) {
                if (gs.objects.size() >= 30) break;
                arena.spawnSceneAnimation(animId, 20.0 * round, 0, 1, false);
            }
        }
        fight->step();
    }
};

void BM_SaveState(benchmark::State& state) {
    MidFight m;
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        m.fight->runtime().saveState(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["objects"] = static_cast<double>(m.fight->runtime().gs.objects.size());
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_RestoreState(benchmark::State& state) {
    MidFight m;
    const std::vector<uint8_t> bytes = m.fight->runtime().saveState();
    for (auto _ : state) m.fight->runtime().loadState(bytes);
    state.counters["objects"] = static_cast<double>(m.fight->runtime().gs.objects.size());
}

// Going back to a state whose short-lived objects are gone: they are made anew.
void BM_RestoreStateTicksBack(benchmark::State& state) {
    MidFight m;
    kst::FightRuntime& rt = m.fight->runtime();
    const std::vector<uint8_t> back = rt.saveState();
    for (int i = 0; i < 8; ++i) m.fight->step();
    const std::vector<uint8_t> ahead = rt.saveState();
    for (auto _ : state) {
        rt.loadState(back);
        state.PauseTiming();
        rt.loadState(ahead);
        state.ResumeTiming();
    }
}

void BM_StateHash(benchmark::State& state) {
    MidFight m;
    const std::vector<uint8_t> bytes = m.fight->runtime().saveState();
    const auto body = std::span(bytes).first(bytes.size() - sizeof(uint64_t));
    for (auto _ : state) benchmark::DoNotOptimize(kst::stateBodyHash(body));
}

}  // namespace

BENCHMARK(BM_SaveState)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestoreState)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestoreStateTicksBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StateHash)->Unit(benchmark::kMicrosecond);
