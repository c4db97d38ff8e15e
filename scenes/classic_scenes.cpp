/*
 * Registers a factory for each classic scene; each factory captures by value only the service its
 * scene needs and builds the scene for the game state it is given.
 */
#include "scenes/classic_scenes.h"

#include "core/scene_registry.h"
#include "scenes/ending_scene.h"
#include "scenes/intro_scene.h"
#include "scenes/scoreboard_scene.h"

namespace kst {

void registerClassicScenes(SceneRegistry& registry, const ClassicSceneServices& services) {
    registry.add(SceneId::INTRO, [](GameState& gs, SceneId) -> std::unique_ptr<Scene> {
        return std::make_unique<IntroScene>(gs);
    });
    registry.add(SceneId::CREDITS,
                 [play = services.playSong](GameState& gs, SceneId) -> std::unique_ptr<Scene> {
                     return std::make_unique<CreditsScene>(gs, play);
                 });
    // The three endings and the cut-scene share one factory shape; the scene id passed in picks
    // the layout inside EndingScene.
    for (SceneId id : {SceneId::END, SceneId::END1, SceneId::END2, SceneId::TRN_CUTSCENE}) {
        registry.add(id, [text = services.text](GameState& gs, SceneId sid) -> std::unique_ptr<Scene> {
            return std::make_unique<EndingScene>(gs, sid, text);
        });
    }
    registry.add(SceneId::SCOREBOARD, [](GameState& gs, SceneId) -> std::unique_ptr<Scene> {
        return std::make_unique<ScoreboardScene>(gs);
    });
}

}  // namespace kst
