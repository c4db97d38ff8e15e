#pragma once
// The `viewer` launch parameter: the asset viewer in the game window instead of the game.
#include "data/game_files.h"
#include "host/sdl_window.h"

namespace kst {

// Runs until the window closes; returns the exit code.
int runViewer(SdlWindowHost& host, GameFiles& files);

}  // namespace kst
