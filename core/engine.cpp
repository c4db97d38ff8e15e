/*
 * Runs the frame loop. frame measures elapsed time, advance turns owed time into static and
 * dynamic ticks of the game state, and then the game state and renderer draw once. Each pass runs
 * at most one tick of each clock and recomputes the palette. Passes stop after kMaxPasses or when
 * nothing ran. idle catches up in 16 ms slices without drawing.
 */
#include "core/engine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/game_state.h"
#include "core/log.h"

namespace kst {

Engine::Engine(GameState& gs, Renderer renderer) : gs_(gs), renderer_(std::move(renderer)) {}

void Engine::start(double now) {
    if (running) return;
    running = true;
    last = now;
}

void Engine::frame(double now) {
    // A throwing frame is counted and skipped; the loop goes on.
    try {
        frameBody(now);
    } catch (const std::exception& e) {
        if (errors++ < kLoggedFrameErrors) logLine("engine", std::string("frame failed: ") + e.what());
    }
}

void Engine::frameBody(double now) {
    // A clock that steps back owes nothing.
    double elapsed = std::max(0.0, now - last);
    last = now;
    if (!paused && !waiting) advance(elapsed);
    if (DrawTarget* draw = gs_.services().draw) {
        draw->begin();
        draw->setInterpolation(interpolate ? alpha : -1.0);
    }
    gs_.render();
    if (renderer_) renderer_(gs_, alpha);
    ++frames;
}

void Engine::advance(double ms) {
    staticWait = std::min(staticWait + ms, kStaticWaitCap);
    // Dynamic debt is capped at the larger of 100 ms or two dynamic ticks, so a stall cannot queue
    // a long burst; with 60 ms ticks the cap is 120.
    dynamicWait = std::min(dynamicWait + ms, std::max(100.0, 2.0 * gs_.msPerDyntick()));
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        double dyn = gs_.msPerDyntick();
        bool ran = false;
        // Strict: exactly 10 ms owed does not run a static tick yet.
        if (staticWait > kStaticTickMs) {
            if (beforeStaticTick) beforeStaticTick();
            gs_.staticTick();
            staticWait -= kStaticTickMs;
            ran = true;
        }
        if (dynamicWait > dyn && gs_.dynamicTickReady()) {
            gs_.dynamicTick();
            dynamicWait -= dyn;
            ++ticks;
            ran = true;
        }
        if (!ran) break;
        gs_.paletteTransform();
        gs_.recomputePalette();
    }
    // alpha is the fraction of the next dynamic tick already owed, used for interpolation; 15 ms
    // owed at 50 ms per tick gives 0.3.
    alpha = std::clamp(dynamicWait / std::max(1.0, gs_.msPerDyntick()), 0.0, 1.0);
}

void Engine::idle(double now) {
    double elapsed = std::clamp(now - last, 0.0, kIdleCapMs);
    last = now;
    waiting = false;
    if (paused) return;
    while (elapsed > 0) {
        double slice = std::min(elapsed, kIdleStepMs);
        advance(slice);
        elapsed -= slice;
    }
}

}  // namespace kst
