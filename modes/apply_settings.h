#pragma once
// What the settings reach in a running game: the sound, the loop's switches,
// the fight rules and the game speed. Called once at start and again whenever
// another window's change is merged in.
#include "core/match_settings.h"
#include "modes/settings.h"

namespace kst {

class AudioEngine;
class GameState;

// The fight rules the settings make (the gameplay and advanced groups).
MatchSettings matchSettingsFrom(const Settings& s);

// Applies what the game has: the volumes, music quality, acoustics, impact
// bass, the announcer's voice and where the player's own songs play,
// crossfade, shake and rumble, and the game speed (setting + 5). Either target
// may be absent.
void applySettings(const Settings& s, AudioEngine* audio, GameState* gs);

}  // namespace kst
