/*
 * Parses the replay tool's arguments and plays a REC recording through the headless fight runner,
 * printing its result line to out. The first argument must be the file name; an empty list or a
 * first word holding '=' gets the usage error. The remaining words go to ToolParams. Any exception
 * while reading or running becomes a "replay:" line on err and exit code 1.
 */
#include "modes/replay_command.h"

#include <filesystem>
#include <memory>
#include <ostream>

#include "core/error.h"
#include "data/folder_provider.h"
#include "modes/headless_fight.h"
#include "replay/rec_file.h"

namespace kst {

ReplayCommand parseReplayCommand(const std::vector<std::string>& args) {
    static constexpr ToolParam kParams[] = {
        {"trace", ParamKind::whole, 0, 1},
        {"data", ParamKind::folder},
    };
    if (args.empty() || args[0].find('=') != std::string::npos) {
        throw Error("usage: kestrom replay FILE.REC [trace=1] [data=DIR]");
    }
    ReplayCommand c;
    c.file = args[0];
    c.params = ToolParams::parse("replay", kParams, std::vector<std::string>(args.begin() + 1, args.end()));
    return c;
}

int runReplayCommand(const ReplayCommand& command, GameFiles& files, std::ostream& out, std::ostream& err) {
    HeadlessOptions options;
    // trace=1 gives a trace interval of 30; trace=0 or no trace gives none.
    options.traceEvery = command.params.whole("trace", 0) != 0 ? 30 : 0;
    options.maxTicks = kRecTickLimit;
    try {
        std::error_code ec;
        const auto size = std::filesystem::file_size(command.file, ec);
        // Refused before it is read.
        if (!ec && size > kRecMaxSize) throw Error("REC file too large");
        options.replay = std::make_shared<const RecFile>(readRec(readWholeFile(command.file, command.file)));
        printHeadlessResult(runHeadlessFight(files, options), out);
    } catch (const std::exception& e) {
        err << "replay: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace kst
