/*
 * An item that shows a title and the option picked by its getter. Punch, kick or right step
 * forward through the options, and left steps back. The setter stores the new index before
 * onChange runs.
 */
#include "ui/menu_choice.h"

#include "text/glyph_draw.h"

namespace kst {

MenuChoice::MenuChoice(std::string t, std::vector<std::string> opts, Getter g, Setter s, Handler h)
    : title(std::move(t)),
      options(std::move(opts)),
      get(std::move(g)),
      set(std::move(s)),
      onChange(std::move(h)) {}

// Example: title "SPEED" with options {"SLOW", "FAST"} and get() = 1 shows "SPEED FAST". An index
// out of range shows "NULL", and no options shows "SPEED -".
std::string MenuChoice::label() const {
    if (options.empty()) return title + " -";
    int index = get ? get() : 0;
    const std::string option =
        index >= 0 && index < static_cast<int>(options.size()) ? options[index] : std::string("NULL");
    return title.empty() ? option : title + " " + option;
}

void MenuChoice::init(const MenuTheme& t, MenuEnv& e) {
    MenuWidget::init(t, e);
    block_ = makeCentredBlock(label());
    // The size is taken from the label at init, so a longer option chosen later does not resize
    // the item.
    askSize(block_->width(), block_->height());
}

void MenuChoice::render(DrawTarget& draw) {
    if (block_) drawCentred(draw, *block_, label(), stateColor());
}

int MenuChoice::action(ActionBits bits, ControllerType source) {
    (void)source;
    const int count = static_cast<int>(options.size());
    // With zero or one option, any action is consumed without changing anything.
    if (count <= 1) return kActionUsed;
    int step = 0;
    if (bits & (action::PUNCH | action::KICK | action::RIGHT)) {
        step = 1;
    } else if (bits & action::LEFT) {
        step = -1;
    } else {
        return kActionUnused;
    }
    auto keep = weak_from_this().lock();
    int current = get ? get() : 0;
    // The step wraps: with 3 options, current 0 and step -1 give ((-1 % 3) + 3) % 3 = 2.
    int next = ((current + step) % count + count) % count;
    if (set) set(next);
    playSound(kMenuPressSound, step > 0 ? kMenuChangePan : -kMenuChangePan);
    if (onChange) {
        Handler run = onChange;
        run(*this, next);
    }
    return kActionUsed;
}

void MenuChoice::free() {
    get = nullptr;
    set = nullptr;
    onChange = nullptr;
}

}  // namespace kst
