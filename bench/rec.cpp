// REC parsing throughput on a long fight: both pilot blocks, then one move
// record every few ticks for 30,000 ticks.
#include <benchmark/benchmark.h>

#include "replay/rec_file.h"
#include "tests/replay/rec_fixtures.h"

namespace {

void BM_RecParse(benchmark::State& state) {
    // The bytes are built once, outside the timed loop; range(0) (3000 or 30000 from the Arg list)
    // is the first argument of the fixture recording.
    const auto bytes = kst::writeRec(kst::fixtures::recording(static_cast<uint32_t>(state.range(0)), true));
    for (auto _ : state) {
        kst::RecFile rec = kst::readRec(bytes);
        // Using the move count keeps the parse from being optimised away.
        benchmark::DoNotOptimize(rec.moves.size());
    }
    // Throughput is iterations times the encoded size, so the report gives bytes of REC input per
    // second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    // file_kb reports the size of the parsed file in KiB.
    state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_RecParse)->Arg(3000)->Arg(30000);

void BM_RecWrite(benchmark::State& state) {
    const kst::RecFile rec = kst::fixtures::recording(30000, true);
    size_t size = 0;
    for (auto _ : state) {
        auto bytes = kst::writeRec(rec);
        // The size is kept from the last pass so the byte rate after the loop uses the written
        // length.
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_RecWrite);

}  // namespace
