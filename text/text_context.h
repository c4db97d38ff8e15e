#pragma once
// Everything text needs at run time, owned by one object the game (or a test)
// builds: the two bitmap fonts, the language state, the classic string table
// and the script-run renderer with its cache.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "text/bitmap_font.h"
#include "text/classic_strings.h"
#include "text/script_runs.h"
#include "text/translator.h"

namespace kst {

class TextContext {
  public:
    // `rasteriser` may be null: script runs are then blank but keep their advance.
    explicit TextContext(FileFetch fetch, std::shared_ptr<TextRasteriser> rasteriser = nullptr);
    ~TextContext();
    TextContext(const TextContext&) = delete;
    TextContext& operator=(const TextContext&) = delete;

    Translator& language() { return translator_; }
    const Translator& language() const { return translator_; }

    void setFonts(BitmapFont small, BitmapFont big);
    // The font for an id (NONE is the small font); nullptr before the fonts are set.
    const BitmapFont* font(FontId id) const;

    // Registers the string-table builder: the table is rebuilt now and on every switch.
    void setClassicStrings(ClassicStringSources sources);
    // The classic text at an index, or an empty text.
    const std::string& classicString(int index) const;

    // Pseudo-localisation of the interface texts and the classic table (see
    // Translator::setMarker); the table is rebuilt through it.
    void setMarker(TextMarker marker);

    ScriptRuns& scriptRuns() { return runs_; }

    // Bumped on every language switch: layouts that depend on the language redo themselves.
    uint64_t layoutGeneration() const { return generation_; }

  private:
    Translator translator_;
    std::optional<BitmapFont> small_, big_;
    ClassicStringSources sources_;
    TextMarker marker_;
    std::vector<std::string> classic_;
    Unsubscribe stringsHook_, generationHook_;
    ScriptRuns runs_;
    uint64_t generation_ = 0;
};

}  // namespace kst
