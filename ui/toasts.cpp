#include "ui/toasts.h"

#include "core/draw_target.h"
#include "text/glyph_draw.h"
#include "ui/menu_grid.h"

namespace kst {

Toasts::Toasts(TextContext& text) : text_(text) {}

Toasts::~Toasts() = default;

void Toasts::show(std::string message, int ms) {
    if (message.empty() || ms <= 0) return;
    queue_.push_back({std::move(message), ms});
}

void Toasts::advance(int ms) {
    // Time with nothing shown is no toast's time.
    if (ms <= 0 || queue_.empty()) return;
    shownMs_ += ms;
    // Time beyond a toast's end is not carried into the next one: each is shown for all of its time.
    if (!queue_.empty() && shownMs_ >= queue_.front().ms) {
        queue_.pop_front();
        shownMs_ = 0;
    }
}

std::string Toasts::current() const {
    return queue_.empty() ? std::string() : queue_.front().message;
}

void Toasts::render(DrawTarget& draw) {
    if (queue_.empty()) return;
    if (!block_) {
        block_ = std::make_unique<TextBlock>(text_, FontId::SMALL, kToastMaxWidth);
        block_->setShadow(kToastShadowBits);
        block_->setShadowColor(kToastShadowColor);
        block_->setMargin(4, 4, 3, 3);
    }
    // Wrapped within the widest box, then centred within its own widest row.
    block_->set(queue_.front().message);
    block_->setHAlign(HAlign::LEFT);
    block_->setBox(kToastMaxWidth, TextBlock::kUnbounded);
    const int w = block_->width();
    block_->setBox(w, TextBlock::kUnbounded);
    block_->setHAlign(HAlign::CENTER);
    block_->setColor(kToastColor);
    const int h = block_->height();
    if (!shade_ || w != shadeW_ || h != shadeH_) {
        shade_ = makeMenuShade(w, h);
        shadeW_ = w;
        shadeH_ = h;
    }
    const int x = (320 - w) / 2;
    drawMenuShade(draw, *shade_, x, kToastY);
    DrawTargetGlyphSink sink(draw);
    block_->draw(sink, x, kToastY);
}

}  // namespace kst
