#pragma once
// What the game loop asks of the replay being played back.
namespace kst {

class ReplayControl {
  public:
    virtual ~ReplayControl() = default;

    virtual bool playing() const = 0;
    // Playback speed: dynamic ticks are this many times shorter.
    virtual double playbackFactor() const = 0;
    virtual bool tournamentFight() const = 0;
    // Running ahead to a position: no music changes, no sounds.
    virtual bool seeking() const = 0;
};

}  // namespace kst
