/*
 * Loads the classic bitmap fonts and the English string table from the game files into the text
 * context. Each failed load or parse is logged and skips only its own part.
 */
#include "text/game_text.h"

#include <exception>
#include <string>

#include "core/log.h"
#include "data/game_files.h"
#include "text/string_table.h"
#include "text/text_context.h"

namespace kst {

namespace {

const std::vector<uint8_t>* tryLoad(GameFiles& files, const char* name) {
    try {
        // Any exception from load, such as a missing file, becomes a null pointer for the caller
        // to test.
        return &files.load(name);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

void loadClassicText(TextContext& text, GameFiles& files) {
    const auto* small = tryLoad(files, "CHARSMAL.DAT");
    const auto* big = tryLoad(files, "GRAPHCHR.DAT");
    // The fonts are set only as a pair, so one file alone installs neither.
    if (small && big) {
        try {
            text.setFonts(BitmapFont::read(*small, FontId::SMALL), BitmapFont::read(*big, FontId::BIG));
        } catch (const std::exception& e) {
            logLine("text", std::string("the bitmap fonts could not be read: ") + e.what());
        }
    } else {
        logLine("text", "no bitmap fonts: texts are not drawn");
    }
    // A missing ENGLISH.DAT is passed over silently, unlike missing fonts.
    if (const auto* english = tryLoad(files, "ENGLISH.DAT")) {
        try {
            ClassicStringSources sources;
            for (StringTableEntry& e : readStringTable(*english))
                sources.english.push_back(std::move(e.text));
            text.setClassicStrings(std::move(sources));
        } catch (const std::exception& e) {
            logLine("text", std::string("ENGLISH.DAT could not be read: ") + e.what());
        }
    }
}

}  // namespace kst
