#pragma once
// The game around a computer opponent: the game state's current scene and,
// in an arena, its fight flow.
#include "fight/ai/ai_game_view.h"

namespace kst {

class GameState;
struct FightServices;

class ArenaAiView : public AiGameView {
  public:
    ArenaAiView(GameState& gs, ObjectWorld& world, const FightServices& fight)
        : gs_(gs), world_(world), fight_(fight) {}

    SceneId sceneId() const override;
    uint32_t sceneTicks() const override;
    bool warpSpeed() const override { return false; }
    bool paused() const override;
    int fightState() const override;
    int fightWinner() const override;
    ObjectWorld* objects() override;
    const AiRobotRoles* robotRoles(int) const override { return nullptr; }

  private:
    GameState& gs_;
    ObjectWorld& world_;
    const FightServices& fight_;
};

}  // namespace kst
