#pragma once
// Builds the scene objects of BK animations: ambient scenery, spawned
// animations, announcements and hazards, with their sound table and the
// scene's spawn and destroy hooks.
#include <array>
#include <cstdint>
#include <memory>

#include "core/scene_object_factory.h"
#include "formats/bk.h"

namespace kst {

class AnimationScriptCache;
class BkScene;
class ObjectWorld;
class SceneObject;
struct BkInfo;

// A scene whose animations play through its own sound table (the arena changes
// some entries per round) rather than the file's.
class SceneSoundTable {
  public:
    virtual ~SceneSoundTable() = default;
    virtual const std::array<uint8_t, kSoundTableSize>* soundTable() const = 0;
};

// A scene that plays its animations in one of their variant strings (the
// hidden stages' scenery): 0 keeps the main string, n > 0 takes variant n - 1
// where that one says more than two characters.
class SceneVariantChoice {
  public:
    virtual ~SceneVariantChoice() = default;
    virtual int animationVariant() const = 0;
};

// The parsed BK model of a scene, none when its file did not come from one.
const BkScene* bkSceneOf(const Scene& scene);

class BkObjectFactory : public SceneObjectFactory {
  public:
    // `world` is where the objects live; only kept here, so it may be built later.
    BkObjectFactory(AnimationScriptCache& scripts, ObjectWorld& world) : scripts_(scripts), world_(world) {}

    std::shared_ptr<GameObject> createSceneAnimation(Scene& scene, int animId, bool repeat) override;
    std::shared_ptr<GameObject> createSpawned(Scene& scene, const GameObject& parent, int animId, int x,
                                              int y, double vx, double vy, int flags) override;

    // An animation of the scene at (x, y) with the scene's hooks, not yet added.
    // `id` 0 takes the next id; another is the id of an object a saved match brings back.
    std::shared_ptr<SceneObject> make(Scene& scene, int animId, double x, double y, ObjectId id = 0);

  private:
    AnimationScriptCache& scripts_;
    ObjectWorld& world_;
};

}  // namespace kst
