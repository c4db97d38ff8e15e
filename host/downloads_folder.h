#pragma once
// Where the user's Downloads folder is: what `xdg-user-dir DOWNLOAD` names, else
// home joined with "Downloads".
#include <filesystem>
#include <optional>
#include <string>

namespace kst {

// The rule: the tool's answer when it names a folder other than home itself, else home
// joined with "Downloads". `xdgAnswer` is the tool's output.
std::filesystem::path downloadsFolderFrom(const std::optional<std::string>& xdgAnswer,
                                          const std::string& home);
// Runs the tool directly (no shell) and applies the rule above.
std::filesystem::path downloadsFolder();
// The game's own folder inside it (kSaveSubfolder).
std::filesystem::path gameSaveFolder();

}  // namespace kst
