#pragma once
// `kestrom kit --out DIR [--preview]`: writes the kit's files into a folder
// for people who make mods; --preview adds a PNG of every scene background.
#include <ostream>
#include <string>
#include <vector>

namespace kst {

// args: what follows "kit" on the command line. Returns the exit code.
int runKitCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kst
