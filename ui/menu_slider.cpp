/*
 * Shows a value kept outside the widget, read through get and written through set, as a bar of
 * solid and empty characters, and steps it by one on menu actions.
 */
#include "ui/menu_slider.h"

#include <algorithm>

#include "text/glyph_draw.h"

namespace kst {

MenuSlider::MenuSlider(std::string t, int count, bool off, Getter g, Setter s, Handler h)
    : title(std::move(t)),
      positions(std::max(0, count)),
      offAtZero(off),
      get(std::move(g)),
      set(std::move(s)),
      onChange(std::move(h)) {}

std::string MenuSlider::label() const {
    // Clamping keeps the append counts non-negative whatever the getter returns; positions 5 and
    // value 3 give the title, a space, 3 solid and 2 empty characters.
    int value = std::clamp(get ? get() : 0, 0, positions);
    std::string out = title + " ";
    if (offAtZero && value == 0) return out + "OFF";
    out.append(static_cast<size_t>(value), kSliderSolid);
    out.append(static_cast<size_t>(positions - value), kSliderEmpty);
    return out;
}

void MenuSlider::init(const MenuTheme& t, MenuEnv& e) {
    MenuWidget::init(t, e);
    // The block is sized once from the label at init; render rebuilds the label text each frame.
    block_ = makeCentredBlock(label());
    askSize(block_->width(), block_->height());
}

void MenuSlider::render(DrawTarget& draw) {
    if (block_) drawCentred(draw, *block_, label(), stateColor());
}

int MenuSlider::action(ActionBits bits, ControllerType source) {
    (void)source;
    int current = std::clamp(get ? get() : 0, 0, positions);
    int next = current;
    if (bits & (action::PUNCH | action::KICK | action::RIGHT)) {
        next = std::min(current + 1, positions);
    } else if (bits & action::LEFT) {
        next = std::max(current - 1, 0);
    }
    if (next == current) return kActionUnused;
    // Holds a shared reference, when one exists, so the widget outlives callbacks that drop the
    // menu's last reference to it.
    auto keep = weak_from_this().lock();
    if (set) set(next);
    // Positive pan on a rise, negative on a fall.
    int pan = disablePanning ? 0 : (next > current ? kMenuChangePan : -kMenuChangePan);
    playSound(kMenuPressSound, pan);
    if (onChange) {
        // A copy runs, so the handler may be reset during its own call.
        Handler run = onChange;
        run(*this, next);
    }
    return kActionUsed;
}

void MenuSlider::free() {
    // With get cleared the label shows 0.
    get = nullptr;
    set = nullptr;
    onChange = nullptr;
}

}  // namespace kst
