#include "scenes/credits_scene.h"

#include "audio/credits_track.h"
#include "core/game_state.h"
#include "scenes/menu_press.h"

namespace kst {

CreditsScene::CreditsScene(GameState& g, SongPlayer playSong)
    : Scene(g, SceneId::CREDITS), playSong_(std::move(playSong)) {}

StartupChoice CreditsScene::startup(int animId) {
    return {animId == kCreditsAnim, false};
}

void CreditsScene::init() {
    Scene::init();
    // The song plays alone; a song that cannot be read leaves silence (the track logs why).
    gs.stopMusic();
    if (playSong_) track_ = playSong_(kCreditsSong);
}

void CreditsScene::dynamicTick(bool paused) {
    dropGatedInput(*this);
    if (paused) return;
    if (++ticks_ == kCreditsTicks) leave();
}

void CreditsScene::inputPoll() {
    if (menuPressed(gs, kSkipButtons)) leave();
}

void CreditsScene::leave() {
    gs.setNext(SceneId::NONE);
    // Quitting keeps the scene up while the window closes: the song fades now.
    if (track_) track_->stop();
}

void CreditsScene::free() {
    if (track_) track_->stop();
    track_.reset();
}

}  // namespace kst
