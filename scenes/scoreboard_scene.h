#pragma once
// SCOREBOARD: the high-score screen over the menu backdrop with its two
// ambient animations. It goes on to where its caller asked (`nextNextId`).
#include "core/scene.h"

namespace kst {

inline constexpr int kScoreboardAnimA = 10, kScoreboardAnimB = 11;

class ScoreboardScene : public Scene {
  public:
    explicit ScoreboardScene(GameState& gs);

    StartupChoice startup(int animId) override;
    void dynamicTick(bool paused) override;
    // Escape, kick or punch goes on.
    void inputPoll() override;
};

}  // namespace kst
