/*
 * Shows the high-score screen's two ambient animations and, at a skip press, goes on to
 * gs.nextNextId.
 */
#include "scenes/scoreboard_scene.h"

#include "core/game_state.h"
#include "scenes/menu_press.h"

namespace kst {

ScoreboardScene::ScoreboardScene(GameState& g) : Scene(g, SceneId::SCOREBOARD) {}

StartupChoice ScoreboardScene::startup(int animId) {
    // Both animations start with the second choice also true; every other animation stays off.
    if (animId == kScoreboardAnimA || animId == kScoreboardAnimB) return {true, true};
    return {};
}

void ScoreboardScene::dynamicTick(bool) {
    dropGatedInput(*this);
}

void ScoreboardScene::inputPoll() {
    if (menuPressed(gs, kSkipButtons)) gs.setNext(gs.nextNextId);
}

}  // namespace kst
