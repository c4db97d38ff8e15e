#pragma once
// Scene factories by id, and the plain scenes that stand in for those not built.
#include <array>
#include <functional>
#include <memory>

#include "core/scene.h"
#include "core/scene_id.h"

namespace kst {

using SceneFactory = std::function<std::unique_ptr<Scene>(GameState& gs, SceneId id)>;

class SceneRegistry {
  public:
    void add(SceneId id, SceneFactory factory);
    // The same factory for all 32 arena ids.
    void addArenas(const SceneFactory& factory);
    // A plain scene for every id from INTRO to SCOREBOARD that has no factory,
    // except OPENKST and TRN_CUTSCENE.
    void registerFallbacks();
    // None when nothing is registered.
    const SceneFactory* find(SceneId id) const;

  private:
    std::array<SceneFactory, kSceneIdLimit> factories_;
};

// The stand-in scene: its BK file and animations only; any menu action other
// than neutral goes to MENU (from MENU itself, to ARENA0).
class PlainScene : public Scene {
  public:
    PlainScene(GameState& gs, SceneId id);
    void inputPoll() override;
};

}  // namespace kst
