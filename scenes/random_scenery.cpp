/*
 * Rolls the scene's random scenery each dynamic tick from the probabilities in its BK model.
 */
#include "scenes/random_scenery.h"

#include "core/game_state.h"
#include "fight/bk_object_factory.h"
#include "formats/bk_scene.h"

namespace kst {

void rollRandomScenery(Scene& scene) {
    const BkScene* model = bkSceneOf(scene);
    SceneObjectFactory* factory = scene.gs.services().objectFactory;
    if (!model || !factory) return;
    for (const auto& [animId, info] : model->infos) {
        // Probabilities of 0 and 1 are skipped before the draw, so nextInt is only asked for 2 or
        // more; each draw takes a number from the game's generator.
        if (info.probability <= 1) continue;
        if (scene.gs.rand.nextInt(info.probability) != 1) continue;
        if (auto obj = factory->createSceneAnimation(scene, animId, false)) {
            scene.gs.addObject(std::move(obj), 0, true, false);
        }
    }
}

}  // namespace kst
