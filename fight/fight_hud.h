#pragma once
// The fight's health and endurance bars: the values they show, how the shown
// value follows them, the damage trail, the flash and the low-health pulse,
// and the bevelled blocks they are drawn as.
#include <array>
#include <memory>

#include "core/surface.h"

namespace kst {

class DrawTarget;

struct BarColors {
    uint8_t borderLight, borderDark, background, flashBackground, block, bevelLight, bevelDark;
};

inline constexpr BarColors kHealthBarColors{185, 190, 249, 249, 246, 183, 180};
inline constexpr BarColors kEnduranceBarColors{185, 190, 249, 190, 248, 226, 224};

class HudBarState {
  public:
    static constexpr int kTrailHoldTicks = 20;
    static constexpr int kFlashTicks = 9;

    // The value of this tick, 0..100.
    void set(int percent);
    // Once per dynamic tick: the damage trail and the flash phase.
    void tick(bool flashing);
    // Once per drawn frame: a fall shows one percent at a time when animated.
    void frame(bool animate);
    // At once to the value (a new round).
    void snap();

    int value() const { return value_; }
    int shown() const { return shown_; }
    double trail() const { return trail_; }
    bool flashOn() const { return flashing_ && (flashTicks_ / kFlashTicks) % 2 == 1; }
    bool flashing() const { return flashing_; }
    // Ticks since the value fell below a quarter; -1 above it.
    int lowTicks() const { return lowTicks_; }

  private:
    int value_ = 100;
    int shown_ = 100;
    double trail_ = 100;
    int trailHold_ = 0;
    int flashTicks_ = 0;
    bool flashing_ = false;
    int lowTicks_ = -1;
};

// The bar's picture: a bevelled background and a filled block of
// trunc(width * shown / 100) anchored at `anchorRight` or the left end.
void paintBar(Surface& s, int shown, bool anchorRight, const BarColors& c, bool flashOn);

class FightHud {
  public:
    static constexpr int kHealthW = 100, kHealthH = 8, kEnduranceW = 100, kEnduranceH = 4;

    // Values of this tick: health percent, endurance shown percent; `stunned`
    // leaves the endurance bar where it is.
    void setValues(int player, int healthPercent, int endurancePercent, bool stunned);
    void tick();
    void snap();
    // Draws both players' bars (advancing the frame-based fall).
    void render(DrawTarget& draw, bool animate);

    const HudBarState& health(int player) const { return health_[static_cast<size_t>(player)]; }
    const HudBarState& endurance(int player) const { return endurance_[static_cast<size_t>(player)]; }

  private:
    struct Painted {
        std::unique_ptr<Surface> surface;
        int shown = -1;
        bool flash = false;
    };
    void drawBar(DrawTarget& draw, Painted& p, const HudBarState& bar, int x, int y, int w, int h,
                 bool anchorRight, const BarColors& c);

    std::array<HudBarState, 2> health_, endurance_;
    std::array<Painted, 4> painted_;
};

}  // namespace kst
