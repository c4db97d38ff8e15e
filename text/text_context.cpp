/*
 * Keeps the run-time text state around one Translator: bitmap fonts, classic string table, script
 * runs and a layout generation. Language switches reach it through two subscriptions: one bumps
 * the generation and passes the code to the script runs, the other (made by setClassicStrings)
 * rebuilds the table, marked when a marker is set. The destructor drops both before the members
 * go.
 */
#include "text/text_context.h"

namespace kst {

TextContext::TextContext(FileFetch fetch, std::shared_ptr<TextRasteriser> rasteriser)
    : translator_(std::move(fetch)), runs_(std::move(rasteriser)) {
    generationHook_ = translator_.onLanguageChange([this](const std::string& code) {
        ++generation_;
        runs_.setLanguage(code);
    });
}

TextContext::~TextContext() {
    // stringsHook_ stays empty until setClassicStrings runs, so it is tested; the constructor
    // always sets generationHook_.
    if (stringsHook_) stringsHook_();
    generationHook_();
}

void TextContext::setFonts(BitmapFont small, BitmapFont big) {
    small_.emplace(std::move(small));
    big_.emplace(std::move(big));
    ++generation_;
}

const BitmapFont* TextContext::font(FontId id) const {
    const auto& f = id == FontId::BIG ? big_ : small_;
    return f ? &*f : nullptr;
}

void TextContext::setClassicStrings(ClassicStringSources sources) {
    sources_ = std::move(sources);
    if (stringsHook_) stringsHook_();
    stringsHook_ = translator_.onOriginalStrings(
        [this](const std::string& code, const std::vector<std::string>& original) {
            classic_ = buildClassicStrings(sources_, code, original);
            if (marker_)
                for (std::string& text : classic_) text = marker_(std::move(text));
        });
}

void TextContext::setMarker(TextMarker marker) {
    marker_ = marker;
    translator_.setMarker(std::move(marker));
    // The table is made again, marked.
    if (stringsHook_) setClassicStrings(std::move(sources_));
}

const std::string& TextContext::classicString(int index) const {
    static const std::string kEmpty;
    if (index < 0 || static_cast<size_t>(index) >= classic_.size()) return kEmpty;
    return classic_[index];
}

}  // namespace kst
