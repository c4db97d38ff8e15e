// The fight's hot paths: the collision pass with two fighters and 32 projectiles,
// and whole dynamic ticks of a two-fighter fight driven by random inputs.
#include <benchmark/benchmark.h>

#include "core/object_pass.h"
#include "core/random.h"
#include "fight/projectile.h"
#include "tests/fight/random_duel.h"

using namespace kst;

namespace {

fixture::DuelSide side(std::shared_ptr<const FighterData> data, int robotId) {
    fixture::DuelSide s;
    s.data = std::move(data);
    s.robotId = robotId;
    s.pilot.power = s.pilot.agility = s.pilot.endurance = 10;
    return s;
}

void BM_CollisionPass2Fighters32Projectiles(benchmark::State& state) {
    auto data = fixture::testFighterData();
    fixture::RandomDuel duel(side(data, 3), side(data, 5));
    // Fireballs of both players spread over the arena at fighter height, so the pass
    // does pixel tests as well as the cheap rejections.
    for (int i = 0; i < 32; ++i) {
        const int owner = i % 2;
        SceneObject& f = *duel.p[static_cast<size_t>(owner)];
        ProjectileOwner po;
        po.fighter = &f;
        po.afData = fighterOf(&f)->afData;
        po.playerId = owner;
        po.robotId = 3;
        po.enemySideBit = owner == 0 ? layer::PLAYER1 : layer::PLAYER0;
        SpawnRequest req;
        req.animId = 50;
        req.x = 30 + i * 8;
        req.y = 150 + (i % 4) * 8;
        spawnProjectile(f, req, po);
    }
    const auto objs = duel.world.objects();
    if (objs.size() != 34) state.SkipWithError("the projectiles were not made");
    for (auto _ : state) {
        collideAll(objs);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(objs.size());
}
BENCHMARK(BM_CollisionPass2Fighters32Projectiles);

// Dynamic ticks per second of a whole fight step (input, advance, move, arena rules,
// collisions, apply) with random input sets; the fight restarts when it ends.
void BM_DynamicTicksRandomInputs(benchmark::State& state) {
    auto data = fixture::testFighterData();
    auto duel = std::make_unique<fixture::RandomDuel>(side(data, 3), side(data, 5));
    Random inputs(7);
    int64_t ticks = 0;
    for (auto _ : state) {
        const auto v0 = static_cast<ActionBits>(inputs.nextInt(128));
        const auto v1 = static_cast<ActionBits>(inputs.nextInt(128));
        duel->step(v0, v1);
        ++ticks;
        if (!duel->rec(0).alive() || !duel->rec(1).alive()) {
            state.PauseTiming();
            duel = std::make_unique<fixture::RandomDuel>(side(data, 3), side(data, 5));
            state.ResumeTiming();
        }
    }
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DynamicTicksRandomInputs);

}  // namespace
