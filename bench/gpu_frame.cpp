// The classic look's GPU frame under the machine's GL driver (Mesa's software
// rasteriser here): a fight-sized frame drawn at 1920 x 1080 with each filter.
// Needs a display; run it through tools/with-display.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/palette.h"
#include "host/sdl_window.h"
#include "render/draw_list.h"
#include "render/gl/classic_renderer.h"

namespace {

struct Scene {
    std::unique_ptr<kst::Surface> background;
    std::vector<std::unique_ptr<kst::Surface>> sprites;
    kst::DrawList list;
    kst::Palette palette;
    kst::RemapTables remaps;
};

// A background, two fighter-sized sprites with shadows and a few dozen sparks and HUD pieces.
Scene& frameScene() {
    static Scene s = [] {
        Scene sc;
        std::vector<uint8_t> bg(320 * 200);
        for (size_t i = 0; i < bg.size(); ++i) bg[i] = static_cast<uint8_t>(96 + (i * 7 + i / 320) % 150);
        sc.background = std::make_unique<kst::Surface>(320, 200, bg);
        for (int i = 0; i < 40; ++i) {
            int w = i < 2 ? 70 : 8, h = i < 2 ? 110 : 8;
            std::vector<uint8_t> px(static_cast<size_t>(w * h));
            for (size_t k = 0; k < px.size(); ++k)
                px[k] = static_cast<uint8_t>(k % 5 == 0 ? 0 : 1 + (k + i) % 90);
            sc.sprites.push_back(std::make_unique<kst::Surface>(w, h, px));
        }
        for (int c = 0; c < 256; ++c)
            sc.palette.set(c, static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c), 128);
        sc.list.begin();
        sc.list.draw(*sc.background, 0, 0);
        for (size_t i = 0; i < sc.sprites.size(); ++i) {
            int x = static_cast<int>(20 + (i * 37) % 280), y = static_cast<int>(40 + (i * 53) % 120);
            sc.list.drawRemap(*sc.sprites[i], x, 190, 1, 1, 0);
            sc.list.draw(*sc.sprites[i], x, y);
        }
        return sc;
    }();
    return s;
}

void BM_GpuFrame1080(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    kst::WindowOptions wo;
    wo.width = 1920;
    wo.height = 1080;
    wo.hidden = true;
    static kst::SdlWindowHost host(wo);
    static kst::ClassicRenderer renderer;
    Scene& sc = frameScene();
    kst::RenderOptions options;
    options.scaleMode = static_cast<kst::ScaleMode>(state.range(0));
    kst::PaletteInput in{&sc.palette, &sc.palette, 1, &sc.remaps, 1};
    for (auto _ : state) {
        renderer.render(sc.list, in, options, 1920, 1080);
        glFinish();
    }
}

}  // namespace

// 0 sharp, 1 smooth, 2 CRT.
BENCHMARK(BM_GpuFrame1080)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
