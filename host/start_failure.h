#pragma once
// A start that failed: the player sees why in a message box (a game started from a
// desktop menu has no console to read) and on standard error.
#include <string>

namespace kst {

inline constexpr const char* kProductTitle = "Kestrom Remastered";

// The box's text: what failed, and what the game needs to start.
std::string startFailureText(const std::string& error);

// Writes "Kestrom Remastered could not start: " + error to standard error, then shows
// the box and waits until it is closed. Not for a machine with no display (where the
// box cannot show): there, only the standard-error line is wanted.
void reportStartFailure(const std::string& error);

}  // namespace kst
