#pragma once
// The classic fonts and string table from the game's files into the text
// context. Files that are missing or broken leave their part out.
#include <string>

namespace kst {

class GameFiles;
class TextContext;

inline constexpr const char* kSmallFontFile = "CHARSMAL.DAT";
inline constexpr const char* kBigFontFile = "GRAPHCHR.DAT";

// Loads CHARSMAL.DAT and GRAPHCHR.DAT and sets them; on failure returns the reason
// and leaves the context as it was (text then cannot be drawn).
std::string loadClassicFonts(GameFiles& files, TextContext& text);

// The fonts and the English string table; what fails is logged.
void loadClassicText(TextContext& text, GameFiles& files);

}  // namespace kst
