#pragma once
// Boots the game's sound from its files: the sound bank from SOUNDS.DAT, the
// loader of music modules and voice clips, the output.
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_engine.h"
#include "audio/sounds_dat.h"
#include "data/game_files.h"

namespace kst {

// SOUNDS.DAT from the game files; an empty bank (and one log line) when it is
// missing or cannot be read, so the game goes on without its effects.
SoundBank loadSoundBank(GameFiles& files);

// Bytes of a game file for the engine: a plain name ("ARENA0.PSM") from the
// game's data files, a path ("audio/announcer/male/ko.mp3") from the providers;
// none when it is missing or unreadable. The files must outlive the loader.
AudioEngine::FileLoader gameFileLoader(GameFiles& files);

// Starts the engine on the output `open` gives. With `noaudio` no output is
// ever opened (the bank still answers sound lengths); without a device the
// engine logs it once and the game runs silent.
void startGameAudio(AudioEngine& engine, GameFiles& files, const AudioEngine::OutputOpener& open,
                    bool noaudio);

}  // namespace kst
