/*
 * Base behaviour shared by menu widgets: init stores the theme and environment and builds the help
 * block, layout stores the box, and helpers build and draw text blocks and play sounds through the
 * optional sink. The text helpers dereference the environment, so they need init to have run.
 */
#include "ui/menu_widget.h"

#include "core/sound_sink.h"
#include "text/glyph_draw.h"
#include "text/text_context.h"

namespace kst {

namespace {

std::string squeezeSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Keeps the first space of each run; "a   b" becomes "a b", and a single leading space
        // stays.
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

}  // namespace

void MenuWidget::init(const MenuTheme& t, MenuEnv& e) {
    theme = t;
    env_ = &e;
    makeHelp();
}

void MenuWidget::makeHelp() {
    // Rebuilt on each init and setHelp; there is no block before init or for empty help text.
    if (helpText_.empty() || !env_) {
        help.reset();
    } else {
        help = std::make_unique<TextBlock>(env_->text, FontId::SMALL, kMenuHelpW, kMenuHelpH, helpText_);
    }
}

void MenuWidget::layout(int bx, int by, int bw, int bh) {
    x = bx;
    y = by;
    w = bw;
    h = bh;
}

MenuWidget& MenuWidget::setHelp(std::string text) {
    helpText_ = squeezeSpaces(text);
    makeHelp();
    return *this;
}

MenuWidget& MenuWidget::setDisabled(bool on) {
    // Widgets that do not support disabling ignore the request.
    if (supportsDisable) disabled = on;
    return *this;
}

int MenuWidget::stateColor() const {
    // Selected wins over disabled.
    if (selected) return theme.activeColor;
    if (disabled) return theme.disabledColor;
    return theme.inactiveColor;
}

std::unique_ptr<TextBlock> MenuWidget::makeBlock(FontId font, const std::string& text) const {
    // Dereferences the environment, so calling this before init is not allowed.
    auto block =
        std::make_unique<TextBlock>(env_->text, font, TextBlock::kUnbounded, TextBlock::kUnbounded, text);
    block->setWordWrap(false);
    return block;
}

std::unique_ptr<TextBlock> MenuWidget::makeCentredBlock(const std::string& text) const {
    auto block = makeBlock(theme.font, text);
    block->setHAlign(HAlign::CENTER);
    block->setVAlign(VAlign::MIDDLE);
    return block;
}

void MenuWidget::drawCentred(DrawTarget& draw, TextBlock& block, const std::string& text, int color,
                             int inset) const {
    block.set(text);
    // The inset is taken from each side: inset 2 in a 40 by 20 box leaves 36 by 16.
    block.setBox(w - 2 * inset, h - 2 * inset);
    block.setColor(color);
    DrawTargetGlyphSink sink(draw);
    block.draw(sink, x + inset, y + inset);
}

void MenuWidget::askSize(int wantW, int wantH) {
    // A negative hint is unset; the asked flags mark hints this method set itself, so those are
    // replaced on later calls while a caller's hint is kept.
    if (wHint < 0 || askedW_) {
        wHint = wantW;
        askedW_ = true;
    }
    if (hHint < 0 || askedH_) {
        hHint = wantH;
        askedH_ = true;
    }
}

void MenuWidget::playSound(int sound, int pan) const {
    // No environment or no sound sink means silence.
    if (!env_ || !env_->sounds) return;
    SoundParams params;
    params.panning = pan;
    env_->sounds->playSound(sound, params);
}

}  // namespace kst
