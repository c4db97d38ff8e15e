#pragma once
// The one input the classic scenes take: a press of escape, kick or punch on
// the menu poll (both keyboards and every pad).
#include "core/action_bits.h"

namespace kst {

class GameState;
class Scene;

// Escape, kick and punch: what skips the intro, the credits and the scoreboard.
inline constexpr ActionBits kSkipButtons = action::ESCAPE | action::KICK | action::PUNCH;
// Kick and punch: what turns a page of the ending texts.
inline constexpr ActionBits kPageButtons = action::KICK | action::PUNCH;

// Polls the menu controller: true when an action of this poll holds one of
// `buttons`. An open panel has the keys, so nothing counts while paused.
bool menuPressed(GameState& gs, ActionBits buttons);

// Takes this poll's actions away unheard while the scene does not take input
// (its first static ticks, a switch pending): a key pressed then is not acted
// on later.
void dropGatedInput(Scene& scene);

}  // namespace kst
