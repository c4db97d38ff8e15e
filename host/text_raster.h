#pragma once
// Text rasterising on the desktop: system typefaces found through fontconfig,
// shaped by HarfBuzz and drawn by FreeType for script runs, and the TrueType
// face of the remastered glyph atlas loaded from its file.
#include <memory>

#include "text/glyph_atlas.h"
#include "text/text_rasteriser.h"

namespace kst {

// Nullptr when fontconfig or FreeType cannot start: script runs are then blank.
std::shared_ptr<TextRasteriser> makeSystemTextRasteriser();

// Loads fonts/Orbitron.ttf (or any TrueType/OpenType file); nullptr when it cannot.
std::unique_ptr<AtlasTypeface> loadAtlasTypeface(std::vector<uint8_t> file);

}  // namespace kst
