/*
 * Draws the shared frame of every overlay panel and its texts. The shade and grid surfaces are
 * built once, at the panel's size, in the constructor. render blits them at the panel's corner and
 * then draws a centred big-font title, whose block is made on first use. drawText keeps each
 * laid-out block under its text, font, alignment and box width, so a later call with the same four
 * only sets the colour and draws.
 */
#include "ui/overlay_panel.h"

#include "core/draw_target.h"
#include "text/glyph_draw.h"
#include "ui/menu_grid.h"
#include "ui/overlay_colors.h"

namespace kst {

OverlayPanel::OverlayPanel(TextContext& text, std::string t)
    : title(std::move(t)),
      text_(text),
      shade_(makeMenuShade(kPanelW, kPanelH)),
      grid_(makeMenuGrid(kPanelW, kPanelH, 0)) {}

OverlayPanel::~OverlayPanel() = default;

void OverlayPanel::render(DrawTarget& draw) {
    drawMenuShade(draw, *shade_, kPanelX, kPanelY);
    draw.draw(*grid_, kPanelX, kPanelY);
    if (title.empty()) return;
    if (!titleBlock_) {
        titleBlock_ = std::make_unique<TextBlock>(text_, FontId::BIG);
        titleBlock_->setWordWrap(false);
    }
    // set runs before width() is read, so the centring below uses the width of the current title.
    titleBlock_->set(title);
    titleBlock_->setColor(kPanelTitleColor);
    DrawTargetGlyphSink sink(draw);
    titleBlock_->draw(sink, kPanelTitleX - titleBlock_->width() / 2, kPanelTitleY);
}

void OverlayPanel::drawText(DrawTarget& draw, const std::string& text, int x, int y, int color, FontId font,
                            HAlign align, int boxW) {
    auto key = std::make_tuple(text, font, align, boxW);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        // Panels that show ever-new texts (counters, clocks) must not grow the cache without end.
        if (cache_.size() >= kPanelTextCacheLimit) cache_.clear();
        auto block = std::make_unique<TextBlock>(text_, font, boxW, TextBlock::kUnbounded, text);
        block->setHAlign(align);
        block->setShadow(kPanelTextShadow);
        block->setShadowColor(panelcolor::SHADOW);
        it = cache_.emplace(std::move(key), std::move(block)).first;
    }
    // Colour is not part of the key, so one cached block serves a text in any colour, set just
    // before each draw.
    it->second->setColor(color);
    DrawTargetGlyphSink sink(draw);
    it->second->draw(sink, x, y);
}

}  // namespace kst
