#pragma once
// The name a file for the player is saved under: the wanted name comes from the
// game's screens (robot names, tournament titles) and must never become a path,
// so it is cleaned down to a plain name of one of the kinds the game saves.
#include <array>
#include <string>
#include <string_view>

namespace kst {

// The kinds of file the game writes into the Downloads folder, by extension.
inline constexpr std::array<std::string_view, 10> kSavedFileKinds{
    "png", "gif", "mp4", "webm", "rec", "kstmod", "kstbot", "ksttrn", "zip", "json"};

// Keeps ASCII letters, digits, space, '-', '.' and '_' (path separators and every
// other byte go), then strips leading dots and spaces.
std::string cleanSaveFileName(std::string_view wanted);

// Whether the part after the last '.' is one of kSavedFileKinds, in any letter case.
bool isSavedFileKind(std::string_view name);

// The cleaned name, or kst::Error with the answer's text: "missing file name" for a
// name that holds control bytes or is left with nothing (or only its extension) once
// cleaned; "not a kind of file the game saves: " + the cleaned name otherwise.
std::string saveFileName(std::string_view wanted);

}  // namespace kst
