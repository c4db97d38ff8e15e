// Processor reference of the classic frame: a 320 x 200 frame of 500 commands
// (background plus sprites in every blend mode), from draw list to colours.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "render/classic_reference.h"

using namespace kst;

namespace {

// Builds one fixed scene: a 320 x 200 background, 16 random sprites, and a draw list of 500
// commands over them, shared by both benchmarks.
struct BenchScene {
    std::vector<std::unique_ptr<Surface>> surfaces;
    DrawList list;
    Palette palette;
    RemapTables remaps;

    BenchScene() {
        // A fixed seed gives the same scene on every run, so timings can be compared.
        uint32_t s = 12345;
        auto rnd = [&](int n) {
            // This is a linear congruential step that wraps modulo 2^32; the low 8 bits are
            // shifted out before the modulo because the low bits of such a generator repeat with
            // short periods.
            s = s * 1664525u + 1013904223u;
            // The result lies in [0, n), so n has to be positive.
            return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
        };
        // Entry i gets red i, green i and blue 0, so every index maps to a distinct colour.
        for (int i = 0; i < 256; ++i) palette.set(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0);
        auto bg = std::make_unique<Surface>(320, 200, -1);
        // Background indices lie in 96..255 (96 plus 0..159).
        for (auto& p : bg->data) p = static_cast<uint8_t>(96 + rnd(160));
        bg->source.kind = "background";
        surfaces.push_back(std::move(bg));
        for (int i = 0; i < 16; ++i) {
            auto sp = std::make_unique<Surface>(32 + rnd(32), 48 + rnd(48), 0);
            // About one pixel in four is 0 and the rest take 1..255.
            for (auto& p : sp->data) p = rnd(4) == 0 ? 0 : static_cast<uint8_t>(1 + rnd(255));
            surfaces.push_back(std::move(sp));
        }
        list.begin();
        // The background is the first command, so every sprite is drawn over it.
        list.draw(*surfaces[0], 0, 0);
        for (int i = 1; i < 500; ++i) {
            // 1 + rnd(16) picks among surfaces 1..16 and never the background at 0.
            const Surface& sp = *surfaces[1 + static_cast<size_t>(rnd(16))];
            // x ranges over -16..303 and y over -24..175, so some sprites cross the left or top
            // edge.
            const int x = rnd(320) - 16, y = rnd(200) - 24;
            // i runs from 1 to 499, so case 0 gets 49 commands, cases 1..5 get 50 each, and the
            // default plain draw gets the remaining 200 (i % 10 from 6 to 9).
            switch (i % 10) {
                case 0:
                    list.drawFull(sp, x, y, sp.w, sp.h / 4, -1, 1, 0, 255, 255, 0, kOptShadow);
                    break;
                case 1:
                    list.drawRemap(sp, x, y, 2, 1, 0);
                    break;
                case 2:
                    list.drawFull(sp, x, y, sp.w, sp.h, 0, 0, 0, 255, 255, 0, kOptAdd);
                    break;
                case 3:
                    list.drawFull(sp, x, y, sp.w, sp.h, 0, 0, 0, 255, 255, 0, kOptDarkTint);
                    break;
                case 4:
                    list.drawFull(sp, x, y, sp.w, sp.h, 0, 0, 0, 255, 128, kFlipX, 0);
                    break;
                case 5:
                    list.drawFull(sp, x, y, sp.w, sp.h, 3, 0, 48, 95, 255, 0, kOptRemapSprite);
                    break;
                default:
                    list.draw(sp, x, y);
                    break;
            }
        }
    }
};

void BM_ClassicReferenceFrame500(benchmark::State& state) {
    BenchScene sc;
    for (auto _ : state) {
        // Each iteration runs all three stages: planning, the indexed render, then the palette
        // resolve into RGBA.
        FramePlan plan = planClassicFrame(sc.list, 0);
        CodeImage code = renderIndexedReference(plan, sc.remaps);
        RgbaImage rgba = resolveReference(code, sc.palette, sc.remaps, 0);
        benchmark::DoNotOptimize(rgba.px.data());
    }
    // commands reports how many commands the list holds.
    state.counters["commands"] = static_cast<double>(sc.list.count());
}
BENCHMARK(BM_ClassicReferenceFrame500)->Unit(benchmark::kMillisecond);

void BM_ClassicReferenceResolve(benchmark::State& state) {
    BenchScene sc;
    // Planning and the indexed render run once before the loop, so only the colour resolve is
    // timed.
    FramePlan plan = planClassicFrame(sc.list, 0);
    CodeImage code = renderIndexedReference(plan, sc.remaps);
    for (auto _ : state) {
        RgbaImage rgba = resolveReference(code, sc.palette, sc.remaps, 0);
        benchmark::DoNotOptimize(rgba.px.data());
    }
}
BENCHMARK(BM_ClassicReferenceResolve)->Unit(benchmark::kMicrosecond);

}  // namespace
