#pragma once
// The classic fonts and string table from the game's files into the text
// context. Files that are missing or broken leave their part out, logged.
namespace kst {

class GameFiles;
class TextContext;

void loadClassicText(TextContext& text, GameFiles& files);

}  // namespace kst
