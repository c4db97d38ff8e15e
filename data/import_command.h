#pragma once
// `kestrom import [--db FILE] PATH...`: imports the classic game files from
// files, archives or folders, reports what it found as the import screen
// would, and keeps them in the object store for later starts.
#include <ostream>
#include <string>
#include <vector>

namespace kst {

class GameFileChecker;

// args are the words after "import"; every game file found goes through the
// checker before it is saved. Returns the process exit code.
int runImportCommand(const std::vector<std::string>& args, const GameFileChecker& checker, std::ostream& out,
                     std::ostream& err);

}  // namespace kst
