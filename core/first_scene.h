#pragma once
// Which scene the game opens with: INTRO when it is registered, else MENU; the
// launch parameter `scene` names another (any case).
#include <string>

#include "core/launch_params.h"
#include "core/scene_id.h"
#include "core/scene_registry.h"

namespace kst {

struct FirstScene {
    SceneId id = SceneId::MENU;
    std::string warning;  // set when `scene` names nothing
};

FirstScene chooseFirstScene(const SceneRegistry& registry, const LaunchParams& params);

}  // namespace kst
