/*
 * Builds scene objects for a BK scene's animations. bkSceneOf finds the BK model behind a scene,
 * or null when the scene's data is not a BkSceneView. make does the core work: it creates the
 * object, attaches a record that shares the scene's data, picks the sound table and variant
 * string, and starts the animation. createSceneAnimation and createSpawned build on make and
 * differ in where the object starts, whether it repeats and what it takes from a parent.
 */
#include "fight/bk_object_factory.h"

#include "core/scene.h"
#include "fight/hits.h"
#include "fight/object_kinds.h"
#include "fight/scene_object.h"
#include "formats/bk_scene.h"
#include "formats/bk_scene_view.h"

namespace kst {

namespace {

// Keeps the scene model alive for as long as an object plays one of its animations.
class BkAnimationRecord : public SceneAnimationRecord {
  public:
    // Shares ownership of the scene's data, so the animation stays valid after the scene lets go.
    std::shared_ptr<const SceneBk> bk;
};

}  // namespace

const BkScene* bkSceneOf(const Scene& scene) {
    // The result is null when the scene's data is absent or not a BkSceneView.
    const auto* view = dynamic_cast<const BkSceneView*>(scene.bk.get());
    return view ? &view->scene() : nullptr;
}

std::shared_ptr<SceneObject> BkObjectFactory::make(Scene& scene, int animId, double x, double y,
                                                   ObjectId id) {
    const BkScene* model = bkSceneOf(scene);
    const BkInfo* info = model ? bkInfo(*model, animId) : nullptr;
    if (!info) return nullptr;
    // A nonzero id makes the object with that id; otherwise a new object is made at x, y.
    auto obj = id != 0 ? std::make_shared<SceneObject>(world_, scripts_, id)
                       : std::make_shared<SceneObject>(world_, scripts_, x, y);
    auto rec = std::make_shared<BkAnimationRecord>();
    rec->animId = animId;
    rec->info = info;
    rec->bk = scene.bk;
    obj->userdata = rec;
    const auto* table = dynamic_cast<const SceneSoundTable*>(&scene);
    // A scene implementing SceneSoundTable, such as ArenaScene, supplies its adjusted table;
    // otherwise the model's table is used.
    obj->soundTranslationTable = table ? table->soundTable() : &model->soundTranslationTable;
    obj->kind = ObjectKind::SCENE_ANIMATION;
    bindBehaviour(*obj);
    obj->setAnimation(&info->ani);
    if (const auto* choice = dynamic_cast<const SceneVariantChoice*>(&scene)) {
        const int v = choice->animationVariant();
        const auto& variants = info->ani.extraStrings;
        // Variant v picks extraStrings[v-1], and only a string longer than 2 characters is used.
        // For example, v 2 with three strings uses index 1, while v 0 keeps the default.
        if (v > 0 && v <= static_cast<int>(variants.size()) &&
            variants[static_cast<size_t>(v - 1)].size() > 2) {
            obj->setCustomString(variants[static_cast<size_t>(v - 1)]);
        }
    }
    return obj;
}

std::shared_ptr<GameObject> BkObjectFactory::createSceneAnimation(Scene& scene, int animId, bool repeat) {
    const BkScene* model = bkSceneOf(scene);
    const BkInfo* info = model ? bkInfo(*model, animId) : nullptr;
    if (!info) return nullptr;
    // Placed at the animation's own start point.
    auto obj = make(scene, animId, info->ani.startX, info->ani.startY);
    obj->setRepeat(repeat);
    return obj;
}

std::shared_ptr<GameObject> BkObjectFactory::createSpawned(Scene& scene, const GameObject& parent, int animId,
                                                           int x, int y, double vx, double vy, int flags) {
    const BkScene* model = bkSceneOf(scene);
    const BkInfo* info = model ? bkInfo(*model, animId) : nullptr;
    if (!info) return nullptr;
    // The spawn point is the given position offset by the animation's start.
    auto obj = make(scene, animId, x + info->ani.startX, y + info->ani.startY);
    obj->setVel(vx, vy);
    if (const auto* p = dynamic_cast<const SceneObject*>(&parent)) {
        // A spawned object takes its parent's sound table instead of the scene's.
        obj->soundTranslationTable = p->soundTranslationTable;
    }
    // Only animations with probability 1 repeat.
    obj->setRepeat(info->probability == 1);
    // Flag bit 0 adds the spawn glow.
    if (flags & 1) obj->addAnimationEffects(effect::SPAWN_GLOW);
    obj->playerInitSpawned();
    return obj;
}

}  // namespace kst
