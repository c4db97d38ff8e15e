/*
 * Keeps and draws each player's health and endurance bars. `set` records a tick's value, `tick`
 * runs the damage trail and flash counters, and `frame` lowers the shown value. `render` paints
 * each bar into a cached surface and hands the draw target a bar record. The shown value rises at
 * once but falls one percent per frame when animated.
 */
#include "fight/fight_hud.h"

#include <algorithm>
#include <cmath>

#include "core/draw_target.h"

namespace kst {

void HudBarState::set(int percent) {
    percent = std::clamp(percent, 0, 100);
    // On a fall the trail starts from the old value, unless it already lingers above it; a second
    // hit during the hold keeps the older, higher trail.
    if (percent < value_ && trail_ <= value_) trail_ = value_;
    // Every fall restarts the hold, even a fall during one.
    if (percent < value_) trailHold_ = kTrailHoldTicks;
    value_ = percent;
    if (value_ > shown_) shown_ = value_;
    if (trail_ < value_) trail_ = value_;
    // The count starts at the first value below 25 and keeps running while the value stays low; 25
    // or more resets it to -1.
    if (value_ < 25) {
        if (lowTicks_ < 0) lowTicks_ = 0;
    } else {
        lowTicks_ = -1;
    }
}

void HudBarState::tick(bool flashing) {
    if (trail_ > value_) {
        if (trailHold_ > 0) {
            --trailHold_;
        } else {
            // The trail drops a tenth of its gap per tick, but at least 0.8 and never below the
            // value: a gap of 30 falls by 3, a gap of 5 by 0.8.
            trail_ = std::max(static_cast<double>(value_), trail_ - std::max(0.8, (trail_ - value_) / 10));
        }
    }
    flashing_ = flashing;
    // The phase restarts when flashing stops, so a new flash begins with kFlashTicks ticks off.
    flashTicks_ = flashing ? flashTicks_ + 1 : 0;
    if (lowTicks_ >= 0) ++lowTicks_;
}

void HudBarState::frame(bool animate) {
    // Without animation, the shown value drops straight to the value.
    if (shown_ > value_) shown_ = animate ? shown_ - 1 : value_;
}

void HudBarState::snap() {
    shown_ = value_;
    trail_ = value_;
    trailHold_ = 0;
}

void paintBar(Surface& s, int shown, bool anchorRight, const BarColors& c, bool flashOn) {
    const int w = s.w, h = s.h;
    s.clear(flashOn ? c.flashBackground : c.background);
    s.rectBevel(0, 0, w, h, c.borderLight, c.borderDark, c.borderDark, c.borderLight);
    const int inner = w - 2;
    // The fill is truncated: a width of 100 leaves 98 inside, so 50 percent fills 49 pixels.
    const int fill = static_cast<int>(std::trunc(inner * std::clamp(shown, 0, 100) / 100.0));
    if (fill <= 0 || h <= 2) return;
    const int x0 = anchorRight ? 1 + inner - fill : 1;
    s.fillRect(x0, 1, fill, h - 2, c.block);
    s.line(x0, 1, x0 + fill - 1, 1, c.bevelLight);
    if (h > 3) s.line(x0, h - 2, x0 + fill - 1, h - 2, c.bevelDark);
}

void FightHud::setValues(int player, int healthPercent, int endurancePercent, bool stunned) {
    auto i = static_cast<size_t>(player);
    health_[i].set(healthPercent);
    // While stunned, endurance keeps its last value.
    if (!stunned) endurance_[i].set(endurancePercent);
}

void FightHud::tick() {
    for (auto& b : health_) b.tick(false);
    // Endurance flashes below half.
    for (auto& b : endurance_) b.tick(b.value() < 50);
}

void FightHud::snap() {
    for (auto& b : health_) b.snap();
    for (auto& b : endurance_) b.snap();
}

void FightHud::drawBar(DrawTarget& draw, Painted& p, const HudBarState& bar, int x, int y, int w, int h,
                       bool anchorRight, const BarColors& c) {
    if (!p.surface) p.surface = std::make_unique<Surface>(w, h, -1);
    // Repaints only when the shown value or flash phase changed; the initial -1 forces the first
    // paint.
    if (p.shown != bar.shown() || p.flash != bar.flashOn()) {
        paintBar(*p.surface, bar.shown(), anchorRight, c, bar.flashOn());
        p.surface->touch();
        p.shown = bar.shown();
        p.flash = bar.flashOn();
    }
    size_t first = draw.commandCount();
    draw.draw(*p.surface, x, y);
    HudBar rec;
    rec.x = x;
    rec.y = y;
    rec.w = w;
    rec.h = h;
    rec.value = bar.shown() / 100.0;
    rec.trail = bar.trail() / 100.0;
    rec.dir = anchorRight ? 1 : 0;
    rec.colors = {c.borderLight, c.borderDark, c.background,     c.block,
                  c.bevelLight,  c.bevelDark,  c.flashBackground};
    rec.flash = bar.flashOn() ? 1.0 : 0.0;
    rec.low = bar.lowTicks() >= 0 ? bar.lowTicks() : 0;
    draw.pushBar(rec, first);
}

void FightHud::render(DrawTarget& draw, bool animate) {
    for (auto& b : health_) b.frame(animate);
    for (auto& b : endurance_) b.frame(animate);
    // Both bars empty toward the middle of the screen.
    drawBar(draw, painted_[0], health_[0], 4, 4, kHealthW, kHealthH, true, kHealthBarColors);
    drawBar(draw, painted_[1], health_[1], 216, 4, kHealthW, kHealthH, false, kHealthBarColors);
    drawBar(draw, painted_[2], endurance_[0], 4, 13, kEnduranceW, kEnduranceH, true, kEnduranceBarColors);
    drawBar(draw, painted_[3], endurance_[1], 216, 13, kEnduranceW, kEnduranceH, false, kEnduranceBarColors);
}

}  // namespace kst
