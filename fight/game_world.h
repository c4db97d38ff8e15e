#pragma once
// The game state as the world of scene objects: ids, the object list, the two
// random sources, the clocks, sounds and music.
#include <memory>

#include "fight/object_world.h"

namespace kst {

class GameState;

class GameWorld : public ObjectWorld {
  public:
    explicit GameWorld(GameState& gs);

    uint32_t allocateObjectId() override;
    SceneObject* findObject(uint32_t id) override;
    bool addObject(std::shared_ptr<SceneObject> obj, int layer, bool singleton = false) override;
    std::vector<SceneObject*> objects() override;
    Random& rand() override;
    Random& visualRand() override;
    uint32_t gameTick() const override;
    bool inHitPause() const override;
    void hitPause() override;
    void shakeScreen(int horizontalTicks, int verticalTicks) override;
    void playSound(int id, const SoundParams& params) override;
    void playMusicIndex(int index) override;
    void stopMusic() override;
    bool isArena() const override;
    Scene* scene() override;
    bool presenting() const override;

    GameState& gs() { return gs_; }

  private:
    GameState& gs_;
};

// The module of an smo index 1..7; empty for others.
const char* musicForIndex(int index);

}  // namespace kst
