#pragma once
// The frame loop: owes time to a 10 ms static clock and a speed-dependent
// dynamic clock, runs what is owed (bounded after a stall), then draws once.
#include <cstdint>
#include <functional>

namespace kst {

class GameState;

inline constexpr double kStaticTickMs = 10.0;
inline constexpr int kMaxPasses = 11;
inline constexpr double kStaticWaitCap = 100.0;
inline constexpr double kIdleStepMs = 16.0;
inline constexpr double kIdleCapMs = 1000.0;
inline constexpr int kLoggedFrameErrors = 5;

class Engine {
  public:
    // Draws the filled draw list: (game state, alpha).
    using Renderer = std::function<void(GameState&, double)>;

    Engine(GameState& gs, Renderer renderer);

    // Arms the loop: the host then calls frame once per displayed frame.
    void start(double now);
    void stop() { running = false; }
    // Advances the clocks by the time since the last call, then draws.
    void frame(double now);
    // Runs the ticks owed for `ms` more milliseconds.
    void advance(double ms);
    // Hidden window with a LAN session: catch up without drawing.
    void idle(double now);

    // Runs before each static tick: the host hands over its pad reports.
    std::function<void()> beforeStaticTick;

    double staticWait = 0;
    double dynamicWait = 0;
    double last = 0;
    bool running = false;
    double alpha = 0;
    bool paused = false;
    bool waiting = false;
    bool interpolate = false;
    int64_t frames = 0;
    int64_t ticks = 0;
    int64_t errors = 0;

  private:
    void frameBody(double now);

    GameState& gs_;
    Renderer renderer_;
};

}  // namespace kst
