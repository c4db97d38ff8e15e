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
        return &files.load(name);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

std::string loadClassicFonts(GameFiles& files, TextContext& text) {
    try {
        BitmapFont small = BitmapFont::read(files.load(kSmallFontFile), FontId::SMALL);
        BitmapFont big = BitmapFont::read(files.load(kBigFontFile), FontId::BIG);
        text.setFonts(std::move(small), std::move(big));
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

void loadClassicText(TextContext& text, GameFiles& files) {
    if (std::string why = loadClassicFonts(files, text); !why.empty()) {
        logLine("text", "no bitmap fonts, texts are not drawn: " + why);
    }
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
