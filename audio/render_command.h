#pragma once
// `kestrom render`: renders a PSM module through the game's own player to a
// WAV file, or writes every sound of a SOUNDS.DAT bank as WAV files.
//   render FILE.PSM --wav OUT.wav [--seconds N] [--original]
//   render SOUNDS.DAT --wav DIR
#include <iosfwd>
#include <string>
#include <vector>

namespace kst {

// args are the words after "render" (a leading "render" is skipped too).
// Returns the exit code: 0 done, 1 a file could not be read or written, 2 usage.
int runRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kst
