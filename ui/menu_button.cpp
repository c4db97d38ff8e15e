/*
 * A text item that measures a centred text block at init, builds an optional one-pixel border
 * surface at each layout, and on punch or kick plays the press sound and runs onClick. init must
 * come before render, because render draws nothing without the block.
 */
#include "ui/menu_button.h"

#include "core/draw_target.h"
#include "text/glyph_draw.h"

namespace kst {

MenuButton::MenuButton(std::string t, Handler handler, bool withBorder)
    : text(std::move(t)), onClick(std::move(handler)), border(withBorder) {}

void MenuButton::init(const MenuTheme& t, MenuEnv& e) {
    MenuWidget::init(t, e);
    block_ = makeCentredBlock(text);
    // The inset is 2 on each side with a border, so a 40 x 10 text asks for 44 x 14.
    askSize(block_->width() + 2 * inset(), block_->height() + 2 * inset());
}

void MenuButton::render(DrawTarget& draw) {
    if (!block_) return;
    // The frame's pixels are index 1, and the offset borderColor - 1 moves them onto the theme's
    // border colour.
    if (frame_) draw.drawFull(*frame_, x, y, w, h, 0, 0, theme.borderColor - 1, 255, 255, 0, 0);
    drawCentred(draw, *block_, text, textColor(), inset());
}

void MenuButton::layout(int bx, int by, int bw, int bh) {
    MenuWidget::layout(bx, by, bw, bh);
    frame_.reset();
    if (border && bw > 0 && bh > 0) {
        frame_ = std::make_unique<Surface>(bw, bh);
        frame_->rect(0, 0, bw, bh, 1);
    }
}

int MenuButton::action(ActionBits bits, ControllerType source) {
    (void)source;
    if (disabled || !(bits & (action::PUNCH | action::KICK))) return kActionUnused;
    // The handler may finish or free the menu that holds this button.
    auto keep = weak_from_this().lock();
    playSound(kMenuPressSound);
    if (onClick) {
        // The handler is copied so it stays alive even if it clears or replaces onClick, for
        // example through free.
        Handler run = onClick;
        run(*this);
    }
    return kActionUsed;
}

}  // namespace kst
