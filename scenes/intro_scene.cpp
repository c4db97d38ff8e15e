/*
 * Shows the intro animation on its own layer and opens the menu after 2500 unpaused dynamic ticks,
 * or sooner at a skip press.
 */
#include "scenes/intro_scene.h"

#include "core/game_state.h"
#include "scenes/menu_press.h"

namespace kst {

IntroScene::IntroScene(GameState& g) : Scene(g, SceneId::INTRO) {}

StartupChoice IntroScene::startup(int animId) {
    return {animId == kIntroAnim, false};
}

int IntroScene::prioOverride(int animId) {
    return animId == kIntroAnim ? kIntroAnimLayer : -1;
}

void IntroScene::dynamicTick(bool paused) {
    dropGatedInput(*this);
    if (paused) return;
    // Testing for equality sets the next scene once, on the 2500th tick, even though the count
    // goes on.
    if (++ticks_ == kIntroTicks) gs.setNext(SceneId::MENU);
}

void IntroScene::inputPoll() {
    if (menuPressed(gs, kSkipButtons)) gs.setNext(SceneId::MENU);
}

}  // namespace kst
