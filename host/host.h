#pragma once
// What drives the engine: a window with a display clock, or nothing at all for
// headless runs. The frame loop is the same for both.
#include <cstdint>

namespace kst {

class Engine;

class Host {
  public:
    virtual ~Host() = default;

    // Handles what happened since the last frame; false once the host is closing.
    virtual bool pumpEvents() = 0;
    // Shows the frame just drawn (waits for the display when it syncs).
    virtual void present() = 0;
    // Milliseconds on a monotonic clock.
    virtual double now() const = 0;
    // Closes the host at the next pumpEvents.
    virtual void requestClose() = 0;
};

// Calls Engine::frame once per displayed frame until the host closes or
// `maxFrames` (when above 0) have been shown; stops the engine at the end.
// Returns the number of frames shown.
int64_t runFrames(Host& host, Engine& engine, int64_t maxFrames = 0);

// No window: a clock that moves 1/60 s per frame, nothing shown.
class NullHost : public Host {
  public:
    bool pumpEvents() override { return !closing_; }
    void present() override { now_ += 1000.0 / 60.0; }
    double now() const override { return now_; }
    void requestClose() override { closing_ = true; }

  private:
    double now_ = 0;
    bool closing_ = false;
};

}  // namespace kst
