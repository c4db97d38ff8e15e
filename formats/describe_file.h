#pragma once
// `kestrom inspect FILE [--json] [--png DIR] [--palette FILE.BK]`: shows what
// an AF or BK file holds, for people who make or check content.
#include <ostream>
#include <string>
#include <vector>

namespace kst {

// args: what follows the tool's name. Returns the exit code: 0 done, 1 the file
// could not be read or written out, 2 bad arguments.
int runInspectCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kst
