#pragma once
// The classic screens around the fights: the intro, the credits, the ending,
// the tournament cut-scene and the scoreboard. The game registers them; the
// headless runs do without.
#include "scenes/credits_scene.h"

namespace kst {

class SceneRegistry;
class TextContext;

struct ClassicSceneServices {
    // The ending and cut-scene texts; null draws none.
    TextContext* text = nullptr;
    // The credits song; empty for silent credits.
    SongPlayer playSong;
};

// INTRO, CREDITS, END, END1, END2, TRN_CUTSCENE and SCOREBOARD, in place of
// whatever stood in for them. `services.text` must outlive the registry's scenes.
void registerClassicScenes(SceneRegistry& registry, const ClassicSceneServices& services);

}  // namespace kst
