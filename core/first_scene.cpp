#include "core/first_scene.h"

namespace kst {

// Starts with INTRO when the registry finds it, otherwise MENU; a `scene` parameter that names a
// scene overrides this, and an unknown name keeps the default and sets warning.
FirstScene chooseFirstScene(const SceneRegistry& registry, const LaunchParams& params) {
    FirstScene first;
    first.id = registry.find(SceneId::INTRO) ? SceneId::INTRO : SceneId::MENU;
    if (auto name = params.get("scene")) {
        if (auto id = sceneIdFromName(*name)) {
            first.id = *id;
        } else {
            first.warning = "No scene is named " + *name;
        }
    }
    return first;
}

}  // namespace kst
