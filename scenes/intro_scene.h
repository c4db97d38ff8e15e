#pragma once
// INTRO: the opening animation over INTRO.BK, then the main menu. It plays no
// music of its own (its animation may start some).
#include "core/scene.h"

namespace kst {

inline constexpr int kIntroAnim = 25;
inline constexpr int kIntroAnimLayer = 2;
// Dynamic ticks (25 s) before the menu opens by itself.
inline constexpr int kIntroTicks = 2500;

class IntroScene : public Scene {
  public:
    explicit IntroScene(GameState& gs);

    StartupChoice startup(int animId) override;
    int prioOverride(int animId) override;
    void dynamicTick(bool paused) override;
    // Escape, kick or punch skips to the menu.
    void inputPoll() override;

  private:
    int ticks_ = 0;
};

}  // namespace kst
