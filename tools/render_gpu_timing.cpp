// Frame time of the GL classic renderer at 1920 x 1080 for each presentation filter,
// with a 500-command frame. A report, not a test. Build and run from the repository
// root after building kestrom_platform:
//   g++ -std=c++20 -O2 -I. -Ibuild/generated tools/render_gpu_timing.cpp \
//     build/libkestrom_platform.a build/libkestrom_core.a $(pkg-config --cflags --libs sdl2 glesv2) \
//     -lpng -lz -o build/render_gpu_timing
//   tools/with-display build/render_gpu_timing
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "render/gl/classic_renderer.h"

using namespace kst;

int main() {
    // Asks for an OpenGL ES 3.0 context in a hidden window, so no visible output is needed.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    const int W = 1920, H = 1080;
    SDL_Window* win = SDL_CreateWindow("timing", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext ctx = win ? SDL_GL_CreateContext(win) : nullptr;
    if (!ctx) {
        std::fprintf(stderr, "no GL ES 3.0 context: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("%s / %s\n", glGetString(GL_VERSION), glGetString(GL_RENDERER));
    {
        ClassicRenderer renderer;
        // A fixed-seed linear congruential generator gives every run the same frame; the top 24
        // bits are reduced modulo n.
        uint32_t s = 12345;
        auto rnd = [&](int n) {
            s = s * 1664525u + 1013904223u;
            return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
        };
        std::vector<std::unique_ptr<Surface>> surfaces;
        auto bg = std::make_unique<Surface>(320, 200, -1);
        // The 320 x 200 background gets values 96 to 255.
        for (auto& p : bg->data) p = static_cast<uint8_t>(96 + rnd(160));
        bg->source.kind = "background";
        surfaces.push_back(std::move(bg));
        for (int i = 0; i < 16; ++i) {
            auto sp = std::make_unique<Surface>(32 + rnd(32), 48 + rnd(48), 0);
            // About a quarter of sprite pixels are 0, the rest 1 to 255.
            for (auto& p : sp->data) p = rnd(4) == 0 ? 0 : static_cast<uint8_t>(1 + rnd(255));
            surfaces.push_back(std::move(sp));
        }
        DrawList list;
        list.begin();
        list.draw(*surfaces[0], 0, 0);
        // One background command plus 499 sprite commands make the 500-command frame; offsets down
        // to -16 and -24 let sprites cross the left and top edges.
        for (int i = 1; i < 500; ++i) {
            const Surface& sp = *surfaces[1 + static_cast<size_t>(rnd(16))];
            const int x = rnd(320) - 16, y = rnd(200) - 24;
            const int opts[] = {kOptShadow, 0, kOptAdd, kOptDarkTint, 0, kOptRemapSprite, 0, 0, 0, 0};
            // Every tenth command draws a quarter of the sprite height, and i % 10 picks the
            // option from opts, so shadow, additive, dark-tint and remap commands each make up a
            // tenth of the list.
            list.drawFull(sp, x, y, sp.w, i % 10 == 0 ? sp.h / 4 : sp.h, i % 10 == 0 ? -1 : 2,
                          i % 10 == 0 || i % 10 == 1 ? 1 : 0, 0, 255, i % 10 == 4 ? 128 : 255, 0,
                          opts[i % 10]);
        }
        Palette pal;
        for (int i = 0; i < 256; ++i) pal.set(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0);
        RemapTables remaps;
        PaletteInput in{&pal, &pal, 1, &remaps, 1};
        // A 1 x 1 drawable leaves only the indexed pass and the resolve.
        struct Run {
            const char* name;
            ScaleMode mode;
            int w, h;
        };
        const Run runs[] = {{"no presentation", ScaleMode::SHARP, 1, 1},
                            {"sharp", ScaleMode::SHARP, W, H},
                            {"smooth", ScaleMode::SMOOTH, W, H},
                            {"crt", ScaleMode::CRT, W, H}};
        for (const Run& r : runs) {
            RenderOptions o;
            o.scaleMode = r.mode;
            // Five untimed frames warm the renderer up, and glFinish drains them so they stay out
            // of the timing.
            for (int i = 0; i < 5; ++i) renderer.render(list, in, o, r.w, r.h);
            glFinish();
            const int frames = 30;
            const auto t0 = std::chrono::steady_clock::now();
            const std::clock_t c0 = std::clock();
            for (int i = 0; i < frames; ++i) {
                renderer.render(list, in, o, r.w, r.h);
                // The wall-clock average includes the swaps, and the glFinish after the loop waits
                // for the last frames to complete on the GPU.
                SDL_GL_SwapWindow(win);
            }
            glFinish();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
                frames;
            // std::clock counts processor time of the whole process, so driver threads add to it
            // and it can exceed the wall time.
            const double cpu = 1000.0 * static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC / frames;
            std::printf("%-16s %8.2f ms per frame, %8.2f ms of processor time (all threads)\n", r.name, ms,
                        cpu);
        }
    }
    // The renderer's scope closed above, so its GL objects are released while the context still
    // exists.
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
