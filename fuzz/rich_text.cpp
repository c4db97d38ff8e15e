// Fuzzes the rich-text markup parser and the layout of the blocks it makes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/rich_text.h"
#include "text/text_context.h"

namespace {

kst::BitmapFont fuzzFont(kst::FontId id) {
    // Every glyph inked alike; glyph widths are what the layout needs.
    std::vector<uint8_t> bytes(
        static_cast<size_t>(kst::BitmapFont::kGlyphCount) * kst::BitmapFont::sizeOf(id), 0x3C);
    return kst::BitmapFont::read(bytes, id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kst::TextContext ctx([](const std::string&, kst::FetchDone done) { done(std::nullopt); });
    static bool ready = [] {
        ctx.setFonts(fuzzFont(kst::FontId::SMALL), fuzzFont(kst::FontId::BIG));
        return true;
    }();
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kst::RichStyle style;
    style.width = 280;
    style.height = 170;
    style.spacing = 1;
    style.margin = 10;
    auto blocks = kst::parseRichText(ctx, text, style);
    for (auto& b : blocks) {
        b.height();
        b.glyphs();
    }
    return 0;
}
