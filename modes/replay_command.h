#pragma once
// `kestrom replay FILE [trace=1] [data=DIR]`: plays a REC recording with no
// window and prints the result line of the headless runner, so a recording
// shows that it reproduces its fight.
#include <iosfwd>
#include <string>
#include <vector>

#include "core/tool_params.h"

namespace kst {

class GameFiles;

struct ReplayCommand {
    std::string file;
    ToolParams params;
};

// Throws kst::Error with the message for a missing file name or a refused word.
ReplayCommand parseReplayCommand(const std::vector<std::string>& args);

int runReplayCommand(const ReplayCommand& command, GameFiles& files, std::ostream& out, std::ostream& err);

}  // namespace kst
