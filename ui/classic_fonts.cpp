/*
 * Reads both classic bitmap fonts before setting either, turning any thrown exception into its
 * message; an empty string means success.
 */
#include "ui/classic_fonts.h"

#include <exception>

namespace kst {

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

}  // namespace kst
