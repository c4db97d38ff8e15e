// BinaryReader throughput on the kind of records the classic formats hold:
// mostly small integers with a few strings in between.
#include <benchmark/benchmark.h>

#include "data/binary_reader.h"
#include "data/binary_writer.h"

namespace {

constexpr int kRecords = 4096;

std::vector<uint8_t> mixedRecords() {
    // The argument allots 64 bytes a record; the six integers alone take 14 bytes (1 + 2 + 4 + 2 +
    // 1 + 4) before the three strings.
    kst::BinaryWriter w(kRecords * 64);
    for (int i = 0; i < kRecords; ++i) {
        w.u8(i);
        w.u16(i * 7);
        w.u32(i * 104729u);
        w.i16(-i);
        w.u8(i >> 3);
        w.u32(i ^ 0x5a5a5a5a);
        w.fixedStr("SPRITE", 12);
        // Every third record (i % 3 == 0) writes an empty padded string, so the reader also meets
        // the empty case.
        w.paddedStr(i % 3 ? "punch kick" : "");
        w.terminatedStr("A1-B2-C3");
    }
    return w.take();
}

void BM_MixedRecords(benchmark::State& state) {
    const auto data = mixedRecords();
    for (auto _ : state) {
        kst::BinaryReader r(data);
        uint64_t sum = 0;
        size_t text = 0;
        // The reads must follow the write order field for field; one read out of order shifts
        // every later field and the strings come out wrong.
        for (int i = 0; i < kRecords; ++i) {
            sum += r.u8();
            sum += r.u16();
            sum += r.u32();
            // The cast adds the bit pattern rather than the signed value, so -5 adds 65531 and the
            // sum never goes down.
            sum += static_cast<uint16_t>(r.i16());
            sum += r.u8();
            sum += r.u32();
            text += r.fixedStr(12).size();
            text += r.paddedStr().size();
            text += r.terminatedStr().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(text);
    }
    // Each iteration parses the whole buffer once, so its full size counts as processed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_MixedRecords);

void BM_IntegersOnly(benchmark::State& state) {
    std::vector<uint8_t> data(1 << 16);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31);
    for (auto _ : state) {
        kst::BinaryReader r(data);
        uint64_t sum = 0;
        // Each round reads 7 bytes; 65536 / 7 gives 9362 rounds and leaves 2 bytes unread, though
        // SetBytesProcessed still counts all 65536.
        while (r.remaining() >= 7) {
            sum += r.u8();
            sum += r.u16();
            sum += r.u32();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_IntegersOnly);

}  // namespace
