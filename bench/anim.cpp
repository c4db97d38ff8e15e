// Parse time per animation string. Objects parse (or look up) a string on every
// move start and hit reaction, so both a fresh parse and a cache hit are measured.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "formats/anim_cache.h"
#include "formats/anim_parser.h"

using namespace kst;

namespace {

// Reaction strings and basic moves: a handful of frames, few tags.
const std::vector<std::string> kShort = {
    "A1",
    "sp13s1l20sf0A1-B4-A3",
    "A3-B2-C2-D2-E3-D2-C2-B2",
    "sp7sf10l20s5A1-B2-cpC2-nB2-nA1",
    "vx-6y-9s01l60bl6A1-B2-C3-L5-M400",
};

std::string repeated(const std::string& head, const std::string& part, int times) {
    std::string s = head;
    for (int i = 0; i < times; ++i) s += (i ? "-" : "") + part;
    return s;
}

// Throws, finishers and projectiles: many frames, dense tags; the last is near
// the 1023 characters a file may hold.
const std::vector<std::string> kLong = {
    "egx-34B4-egx-24y-22C4-frex+6y-84M4-rfex+30y-88L4-rfex+34y-78m56my+78C1-rfl40s4ex+34y-78m12my+78C3-gy-"
    "1M1-"
    "vx+4y-8M2-M200",
    "bm10amebewx+30A1-bewA3-uabewB4-uabewC4-uabewD6-uabewE14-uabewC4-uabejf2wG30-uabewH8",
    "zzA2-zzs21l50sp12B2-vx+2y-11zzaiq1k20C2-aiq2k20D2-aiq3k20E2-aiq4k20F2-d-5cgC3-d-5cgD3-d-5cgE40-gG3-gA2",
    repeated("unbwq1A1-vx+12", "unA2-unB2-unC2", 24),
    repeated("", "bf230s21l50sp15zzx+3y-2A2-bpd1bps1bpn47bpp63jhjmB2", 19),
};

void parseAll(benchmark::State& state, const std::vector<std::string>& texts) {
    size_t bytes = 0;
    for (const auto& t : texts) bytes += t.size();
    for (auto _ : state)
        for (const auto& t : texts) benchmark::DoNotOptimize(parseAnimationScript(t));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.counters["chars/string"] = static_cast<double>(bytes) / static_cast<double>(texts.size());
}

void BM_ParseShortString(benchmark::State& state) {
    parseAll(state, kShort);
}
void BM_ParseLongString(benchmark::State& state) {
    parseAll(state, kLong);
}

void BM_CachedLookup(benchmark::State& state) {
    AnimationScriptCache cache;
    for (const auto& t : kLong) cache.parse(t);
    for (auto _ : state)
        for (const auto& t : kLong) benchmark::DoNotOptimize(cache.parse(t));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLong.size()));
}

}  // namespace

BENCHMARK(BM_ParseShortString);
BENCHMARK(BM_ParseLongString);
BENCHMARK(BM_CachedLookup);
