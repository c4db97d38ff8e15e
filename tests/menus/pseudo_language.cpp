/*
 * Builds a text context whose every fetch answers with an empty JSON object. Its two fonts have
 * one inked pixel per glyph, its classic table holds 1013 numbered English lines, and its marker
 * turns every visible character into kPseudoMark. GlyphAudit then maps each glyph surface of both
 * fonts back to its character. Each draw call is classified as a mark, an ignored block or space,
 * or an unmarked character.
 */
#include "tests/menus/pseudo_language.h"

#include "text/utf8.h"

namespace kst::testing {

namespace {

constexpr int kClassicTexts = 1013;
constexpr char32_t kSolid = 127, kChecker = 124;

std::vector<Glyph> inkedGlyphs(int size) {
    std::vector<Glyph> glyphs(BitmapFont::kGlyphCount, Glyph(size));
    for (Glyph& g : glyphs) g.set(0, 0);
    return glyphs;
}

std::string markText(std::string text) {
    std::u32string out = utf8ToU32(text);
    for (char32_t& c : out)
        if (c != U' ' && c != U'\n') c = static_cast<char32_t>(kPseudoMark);
    return u32ToUtf8(out);
}

}  // namespace

std::unique_ptr<TextContext> makePseudoTextContext() {
    auto ctx =
        std::make_unique<TextContext>([](const std::string&, FetchDone done) { done(std::string("{}")); });
    ctx->setFonts(BitmapFont(FontId::SMALL, inkedGlyphs(6)), BitmapFont(FontId::BIG, inkedGlyphs(8)));
    ClassicStringSources sources;
    for (int i = 0; i < kClassicTexts; ++i) sources.english.push_back("CLASSIC TEXT " + std::to_string(i));
    ctx->setClassicStrings(std::move(sources));
    ctx->setMarker(markText);
    return ctx;
}

GlyphAudit::GlyphAudit(const TextContext& text) {
    for (FontId id : {FontId::SMALL, FontId::BIG}) {
        const BitmapFont* font = text.font(id);
        if (!font) continue;
        for (size_t i = 0; i < font->glyphs().size(); ++i) {
            // Glyph i stands for character 32 + i. Index 0 is the space, and index 95 is character
            // 127, the solid block.
            glyphs_[font->surface(&font->glyphs()[i]).get()] = static_cast<char32_t>(32 + i);
        }
    }
}

void GlyphAudit::look(const Surface& s) {
    auto it = glyphs_.find(&s);
    // Surfaces that are not font glyphs are ignored.
    if (it == glyphs_.end()) return;
    const char32_t c = it->second;
    if (c == static_cast<char32_t>(kPseudoMark)) {
        ++marked_;
    } else if (c != U' ' && c != kSolid && c != kChecker) {
        // Each stray character is appended in drawing order, so a failure shows the untranslated
        // text as it would read.
        unmarked_ += u32ToUtf8(std::u32string(1, c));
    }
}

}  // namespace kst::testing
