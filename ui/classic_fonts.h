#pragma once
// The two classic bitmap fonts from the game files into a text context.
#include <string>

#include "data/game_files.h"
#include "text/text_context.h"

namespace kst {

inline constexpr const char* kSmallFontFile = "CHARSMAL.DAT";
inline constexpr const char* kBigFontFile = "GRAPHCHR.DAT";

// Loads CHARSMAL.DAT and GRAPHCHR.DAT and sets them; on failure returns the reason
// and leaves the context as it was (text then cannot be drawn).
std::string loadClassicFonts(GameFiles& files, TextContext& text);

}  // namespace kst
