/*
 * Draws a row of two text blocks, the action name in the base button's block and the key name in
 * its own block, laid into one centred span and aligned to opposite edges of it. init sizes the
 * row from the theme font's size. render reads the key name again, so a rebound key shows without
 * a new init.
 */
#include "ui/menu_key_row.h"

#include <algorithm>

#include "text/glyph_draw.h"
#include "text/text_context.h"

namespace kst {

MenuKeyRow::MenuKeyRow(std::string actionName, std::function<std::string()> key, Handler handler)
    : MenuButton(std::move(actionName), std::move(handler)), keyName(std::move(key)) {}

void MenuKeyRow::init(const MenuTheme& t, MenuEnv& e) {
    MenuButton::init(t, e);
    // An empty keyName function gives an empty key block rather than a missing one.
    keyBlock_ = makeBlock(theme.font, keyName ? keyName() : std::string());
    askSize(kKeyRowFontWidths * BitmapFont::sizeOf(theme.font), block_->height());
}

void MenuKeyRow::render(DrawTarget& draw) {
    if (!block_ || !keyBlock_) return;
    // The span is 31 font sizes, cut to the widget's width; with size 8 it is 248, so a 300-wide
    // row starts at x + 26.
    int span = std::min(w, kKeyRowFontWidths * BitmapFont::sizeOf(theme.font));
    int left = x + (w - span) / 2;
    bool rtl = env()->text.language().currentLanguageInfo().rtl;
    block_->set(text);
    keyBlock_->set(keyName ? keyName() : std::string());
    int color = textColor();
    for (TextBlock* b : {block_.get(), keyBlock_.get()}) {
        b->setBox(span, h);
        b->setVAlign(VAlign::MIDDLE);
        b->setColor(color);
    }
    block_->setHAlign(rtl ? HAlign::RIGHT : HAlign::LEFT);
    // Both blocks share the same box, so opposite alignments put the two texts at its two edges.
    keyBlock_->setHAlign(rtl ? HAlign::LEFT : HAlign::RIGHT);
    DrawTargetGlyphSink sink(draw);
    block_->draw(sink, left, y);
    keyBlock_->draw(sink, left, y);
}

void MenuKeyRow::free() {
    MenuButton::free();
    keyName = nullptr;
}

}  // namespace kst
