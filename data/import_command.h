#pragma once
// `kestrom import [--db FILE] PATH...`: imports the classic game files from
// files, archives or folders, reports what it found as the import screen
// would, and keeps them in the object store for later starts.
#include <ostream>
#include <string>
#include <vector>

namespace kst {

// args are the words after "import". Returns the process exit code.
int runImportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kst
