#pragma once
// The marking pseudo-language for the screens' tests: every interface text and
// every classic string comes back with each visible character turned into
// kPseudoMark, so a text that reaches the screen without passing through the
// translations shows its own letters. `GlyphAudit` is a draw target that tells
// which characters were drawn.
//
// Use: build the screen on `makePseudoTextContext()`, render it into a
// `GlyphAudit audit(*text)`, and expect `audit.unmarked()` to be empty and
// `audit.marked()` to be above zero.
#include <map>
#include <memory>
#include <string>

#include "core/draw_target.h"
#include "text/text_context.h"

namespace kst::testing {

inline constexpr char kPseudoMark = '#';

// Both fonts with ink in every glyph, a classic table of 1013 texts, and the marker on.
std::unique_ptr<TextContext> makePseudoTextContext();

class GlyphAudit : public DrawTarget {
  public:
    explicit GlyphAudit(const TextContext& text);

    // The characters drawn that are neither the mark, a space, nor the solid and
    // checker blocks of sliders and carets, in the order drawn.
    const std::string& unmarked() const { return unmarked_; }
    int marked() const { return marked_; }

    void begin() override {}
    void setInterpolation(double) override {}
    double interpolation() const override { return -1; }
    void setTag(int) override {}
    void setWideStyle(int) override {}
    void setFramebufferOption(int, bool) override {}
    void moveTarget(int, int) override {}
    void draw(const Surface& s, int, int) override { look(s); }
    void drawFull(const Surface& s, int, int, int, int, int, int, int, int, int, int, int) override {
        look(s);
    }

  private:
    void look(const Surface& s);

    std::map<const Surface*, char32_t> glyphs_;
    std::string unmarked_;
    int marked_ = 0;
};

}  // namespace kst::testing
