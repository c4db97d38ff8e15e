/*
 * Lays out and draws one text block whose alignment, wrap and colour are read from the label's
 * fields at each draw, so changing them needs no new init.
 */
#include "ui/menu_label.h"

#include "text/glyph_draw.h"

namespace kst {

MenuLabel::MenuLabel(std::string t) : text(std::move(t)) {
    // Labels never take the focus.
    supportsSelect = false;
}

std::shared_ptr<MenuLabel> MenuLabel::title(std::string text) {
    auto label = std::make_shared<MenuLabel>(std::move(text));
    label->halign = HAlign::CENTER;
    label->colorTheme = 1;
    return label;
}

void MenuLabel::init(const MenuTheme& t, MenuEnv& e) {
    MenuWidget::init(t, e);
    block_ = makeBlock(font == FontId::NONE ? theme.font : font, text);
    // Asks for the text's own size plus 6 pixels wide and 3 high.
    askSize(block_->width() + 6, block_->height() + 3);
}

void MenuLabel::render(DrawTarget& draw) {
    if (!block_) return;
    block_->set(text);
    block_->setBox(w, h);
    block_->setHAlign(halign);
    block_->setVAlign(valign);
    block_->setWordWrap(wordWrap);
    // A non-negative overrideColor wins; otherwise colorTheme 1 picks secondary and any other
    // value primary.
    int color =
        overrideColor >= 0 ? overrideColor : (colorTheme == 1 ? theme.secondaryColor : theme.primaryColor);
    block_->setColor(color);
    DrawTargetGlyphSink sink(draw);
    block_->draw(sink, x, y);
}

}  // namespace kst
