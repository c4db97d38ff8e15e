// Fight ticks per second with the computer on both sides, against the same
// fight replayed from the values the computers sent (the simulation alone)
// and against a fight where both players stand still.
#include <benchmark/benchmark.h>

#include <memory>

#include "tests/fight/ai/ai_duel.h"

namespace {

using kst::fixture::AiDuel;
using kst::fixture::TapeFight;
using kst::fixture::TickInputs;

constexpr int kFightTicks = 4000;

std::unique_ptr<AiDuel> newDuel(uint32_t seed, bool neutral) {
    auto d =
        std::make_unique<AiDuel>(6, 3, seed, 11, static_cast<int>(seed % 11), static_cast<int>(seed % 11));
    d->neutral = neutral;
    return d;
}

void runDuels(benchmark::State& state, bool neutral) {
    uint32_t seed = 1;
    auto duel = newDuel(seed, neutral);
    int ticks = 0;
    for (auto _ : state) {
        if (duel->over() || ticks >= kFightTicks) {
            state.PauseTiming();
            duel = newDuel(++seed, neutral);
            ticks = 0;
            state.ResumeTiming();
        }
        duel->step();
        ++ticks;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_AiAgainstAi(benchmark::State& state) {
    runDuels(state, false);
}
BENCHMARK(BM_AiAgainstAi);

void BM_NeutralInputs(benchmark::State& state) {
    runDuels(state, true);
}
BENCHMARK(BM_NeutralInputs);

// The computers' fights recorded once, then replayed tick by tick.
void BM_RecordedAiInputs(benchmark::State& state) {
    std::vector<std::vector<TickInputs>> tapes;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        auto d = newDuel(seed, false);
        d->record = true;
        d->run(kFightTicks);
        tapes.push_back(std::move(d->tape));
    }
    size_t tape = 0, tick = 0;
    auto fight = std::make_unique<TapeFight>(11);
    for (auto _ : state) {
        if (tick >= tapes[tape].size()) {
            state.PauseTiming();
            tape = (tape + 1) % tapes.size();
            tick = 0;
            fight = std::make_unique<TapeFight>(11);
            state.ResumeTiming();
        }
        fight->step(tapes[tape][tick++]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordedAiInputs);

}  // namespace
