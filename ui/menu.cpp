/*
 * Arranges child widgets along one axis, shares the space left over among items without a size
 * hint, and keeps one selected item that receives actions and keys. While a submenu is unfinished,
 * ticks, drawing, actions, keys and pointer events go to it instead; once it finishes,
 * onSubmenuDone runs once on the next tick. Handlers may replace or free the menu while they run,
 * so entry points hold a shared_ptr to this and copies of the item or callback before calling out.
 * Items must be initialised with a theme and environment before layout so that their hints are
 * known.
 */
#include "ui/menu.h"

#include <algorithm>

#include "core/draw_target.h"
#include "text/glyph_draw.h"
#include "ui/menu_grid.h"

namespace kst {

// Before the menu has an environment, the widget is left uninitialised; Menu::init initialises it
// later with the rest. Returns the menu so attach calls can be chained.
Menu& Menu::attach(MenuWidgetPtr widget) {
    widget->parent = this;
    if (env()) widget->init(theme, *env());
    items.push_back(std::move(widget));
    return *this;
}

// A widget that is not one of the items is ignored and the selection stays as it was.
void Menu::select(MenuWidget& widget) {
    auto it =
        std::find_if(items.begin(), items.end(), [&](const MenuWidgetPtr& p) { return p.get() == &widget; });
    if (it == items.end()) return;
    if (MenuWidget* old = current()) {
        old->selected = false;
        old->focused = false;
    }
    selectedIndex = static_cast<int>(it - items.begin());
    widget.selected = true;
    widget.focused = true;
}

MenuWidget* Menu::current() const {
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(items.size())) return nullptr;
    return items[selectedIndex].get();
}

Menu* Menu::activeSubmenu() const {
    return submenu && !submenu->finished ? submenu.get() : nullptr;
}

void Menu::setSubmenu(std::shared_ptr<Menu> menu) {
    // setSubmenuInBox resets isSubmenu to false, so it must be set only after that call returns.
    setSubmenuInBox(std::move(menu), x, y, w, h);
    if (submenu) submenu->isSubmenu = true;
}

void Menu::setSubmenuInBox(std::shared_ptr<Menu> menu, int bx, int by, int bw, int bh) {
    // The old submenu may be running the handler that replaces it: it stays alive until that returns.
    std::shared_ptr<Menu> old = std::move(submenu);
    if (old) old->free();
    submenu = std::move(menu);
    // Cleared so that onSubmenuDone runs again when the new submenu finishes.
    submenuDoneRun_ = false;
    if (!submenu) return;
    submenu->isSubmenu = false;
    submenu->parent = this;
    if (env()) submenu->init(theme, *env());
    submenu->layout(bx, by, bw, bh);
}

void Menu::init(const MenuTheme& t, MenuEnv& e) {
    MenuWidget::init(t, e);
    for (const MenuWidgetPtr& item : items) {
        item->parent = this;
        item->init(theme, e);
    }
}

// Worked example, vertical, bh = 100, marginTop 8, padding 3, three items with hHint 20, -1, -1:
// hinted = 20, unhinted = 2, paddings = 6, left = 100 - 8 - 20 - 6 = 66, so each unhinted item
// gets 33.
void Menu::layout(int bx, int by, int bw, int bh) {
    MenuWidget::layout(bx, by, bw, bh);
    const int count = static_cast<int>(items.size());
    const int boxLength = horizontal ? bw : bh;
    auto hintOf = [&](const MenuWidget& item) { return horizontal ? item.wHint : item.hHint; };

    int hinted = 0, unhinted = 0;
    for (const MenuWidgetPtr& item : items) {
        if (hintOf(*item) >= 0) {
            hinted += hintOf(*item);
        } else {
            ++unhinted;
        }
    }
    const int paddings = padding * std::max(count - 1, 0);
    // When every item has a hint there is nothing to share; a box too small shares nothing.
    const int left = boxLength - marginTop - hinted - paddings;
    const int share = unhinted > 0 ? std::max(left, 0) / unhinted : 0;

    // Each layout drops the old selection and selects the first selectable item, or none (-1).
    for (const MenuWidgetPtr& item : items) item->selected = item->focused = false;
    selectedIndex = -1;
    for (const MenuWidgetPtr& item : items) {
        if (item->isSelectable()) {
            select(*item);
            break;
        }
    }

    int start = marginTop;
    // Centring applies only when every item has a hint. Example: a row 240 wide with hinted = 100
    // and paddings = 20 starts at (240 - 100 - 20) / 2 = 60.
    if (centered && unhinted == 0 && count > 0) start = std::max((boxLength - hinted - paddings) / 2, 0);
    int pos = start;
    int remaining = std::max(boxLength - start, 0);
    for (int i = 0; i < count; ++i) {
        MenuWidget& item = *items[i];
        int want = hintOf(item) >= 0 ? hintOf(item) : share;
        // Items past the end of the box get length 0 rather than a negative size.
        int take = std::clamp(want, 0, remaining);
        if (horizontal) {
            item.layout(bx + pos, by, take, bh);
        } else {
            item.layout(bx, by + pos, bw, take);
        }
        pos += take;
        remaining -= take;
        if (i + 1 < count) {
            pos += padding;
            remaining = std::max(remaining - padding, 0);
        }
    }
    // The length runs from the first item's start to the last item's end, without the leading
    // margin.
    contentLength_ = pos - start;

    shade_.reset();
    grid_.reset();
    helpShade_.reset();
    helpGrid_.reset();
    if (background) {
        // The background is sized to the content plus a margin at both ends, not to the whole box.
        int across = contentLength_ + 2 * marginTop;
        int sw = horizontal ? across : bw, sh = horizontal ? bh : across;
        shade_ = makeMenuShade(sw, sh);
        grid_ = makeMenuGrid(sw, sh, gridStyle);
        // With the default helpW of 284, the help backdrop is 300 x 35.
        helpShade_ = makeMenuShade(helpW + 16, helpW / 8);
        helpGrid_ = makeMenuGrid(helpW + 16, helpW / 8, gridStyle);
    }
    // These hints let a parent menu give this menu exactly its content length along the axis.
    if (horizontal) {
        wHint = contentLength_;
        hHint = bh;
    } else {
        wHint = bw;
        hHint = contentLength_;
    }
}

void Menu::tick() {
    auto keep = weak_from_this().lock();
    if (Menu* sub = activeSubmenu()) {
        sub->tick();
        return;
    }
    // The submenu is kept after it finishes, and this flag makes the callback fire only once for
    // it. The callback is copied before the call so it survives if the handler reassigns
    // onSubmenuDone.
    if (submenu && submenu->finished && !submenuDoneRun_) {
        submenuDoneRun_ = true;
        if (onSubmenuDone) {
            auto run = onSubmenuDone;
            run(*this);
        }
    }
    // A tick may change the items: run over the ones present when it began.
    std::vector<MenuWidgetPtr> now = items;
    for (const MenuWidgetPtr& item : now) item->tick();
    if (onTick) {
        auto run = onTick;
        run(*this);
    }
}

void Menu::render(DrawTarget& draw) {
    // An active submenu is drawn in place of this menu, not on top of it.
    if (Menu* sub = activeSubmenu()) {
        sub->render(draw);
        return;
    }
    if (shade_) {
        drawMenuShade(draw, *shade_, x, y);
        draw.draw(*grid_, x, y);
    }
    for (const MenuWidgetPtr& item : items) item->render(draw);
    if (MenuWidget* item = current(); item && item->help) renderHelp(draw, *item);
}

void Menu::renderHelp(DrawTarget& draw, MenuWidget& item) {
    if (helpShade_) {
        // The backdrop starts 8 pixels above and to the left of the help text's box.
        drawMenuShade(draw, *helpShade_, helpX - 8, helpY - 8);
        draw.draw(*helpGrid_, helpX - 8, helpY - 8);
    }
    TextBlock& text = *item.help;
    text.setBox(helpW, helpW / 8 - 4);
    text.setColor(helpColor);
    text.setFont(helpFont);
    text.setHAlign(helpHAlign);
    text.setVAlign(VAlign::MIDDLE);
    DrawTargetGlyphSink sink(draw);
    text.draw(sink, helpX, helpY - 6);
}

int Menu::lastSelectable() const {
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
        if (items[i]->isSelectable()) return i;
    return -1;
}

void Menu::moveSelection(int step) {
    const int count = static_cast<int>(items.size());
    if (count == 0) return;
    // With nothing selected, the start is chosen so the first step lands on an end. A step of +1
    // from count - 1 gives index 0, and a step of -1 from 0 gives count - 1.
    int i = selectedIndex >= 0 ? selectedIndex : (step > 0 ? count - 1 : 0);
    // The search wraps around the list and gives up after kMaxSelectionSteps tries.
    for (int n = 0; n < kMaxSelectionSteps; ++n) {
        i = ((i + step) % count + count) % count;
        if (items[i]->isSelectable()) break;
    }
    // Nothing changes, and no sound plays, if no item is selectable or the search came back to the
    // selected item.
    if (!items[i]->isSelectable() || i == selectedIndex) return;
    select(*items[i]);
    playSound(kMenuFocusSound);
}

int Menu::action(ActionBits bits, ControllerType source) {
    // A handler may finish or free this menu: it lives until the action returns.
    auto keep = weak_from_this().lock();
    if (Menu* sub = activeSubmenu()) {
        auto subKeep = submenu;
        return sub->action(bits, source);
    }
    // Escape first moves the selection to the last selectable item; a second Escape presses it
    // with PUNCH and finishes the menu. In a submenu the first Escape does both at once.
    if (bits & action::ESCAPE) {
        // The last item is the DONE or QUIT of every menu; with nothing to select a submenu just closes.
        int last = lastSelectable();
        if (last < 0) {
            if (isSubmenu) finished = true;
            return kActionUsed;
        }
        MenuWidgetPtr item = items[last];
        bool already = selectedIndex == last;
        select(*item);
        if (isSubmenu || already) {
            finished = true;
            item->action(action::PUNCH, source);
        }
        return kActionUsed;
    }
    // An item that holds gamepad focus gets gamepad actions before the menu moves the selection.
    if (source == ControllerType::GAMEPAD && current() && current()->holdsPadFocus()) {
        MenuWidgetPtr item = items[selectedIndex];
        if (item->action(bits, source) == kActionUsed) return kActionUsed;
    }
    const ActionBits back = horizontal ? action::LEFT : action::UP;
    const ActionBits forward = horizontal ? action::RIGHT : action::DOWN;
    // In a horizontal menu, left and right go to the selected item first, so an item that consumes
    // them (a MenuChoice with several options) stops the selection from moving.
    if (horizontal && (bits & (action::LEFT | action::RIGHT))) {
        if (current()) {
            MenuWidgetPtr item = items[selectedIndex];
            if (item->action(bits, source) == kActionUsed) return kActionUsed;
        }
    }
    if (bits & (back | forward)) {
        // If both directions are set, back wins.
        moveSelection(bits & back ? -1 : 1);
        return kActionUsed;
    }
    if (!current()) return kActionUnused;
    MenuWidgetPtr item = items[selectedIndex];
    return item->action(bits, source);
}

MenuWidget* Menu::find(int wanted) {
    // The search is depth-first: this menu, then each item in order, then the submenu.
    if (id == wanted) return this;
    for (const MenuWidgetPtr& item : items)
        if (MenuWidget* found = item->find(wanted)) return found;
    return submenu ? submenu->find(wanted) : nullptr;
}

void Menu::free() {
    // onFree is moved out and cleared before it runs, so a re-entrant free does not run it twice.
    // The items are moved to a local list first so that calls made during freeing see an empty
    // menu.
    if (onFree) {
        auto run = std::move(onFree);
        onFree = nullptr;
        run(*this);
    }
    std::vector<MenuWidgetPtr> gone = std::move(items);
    items.clear();
    selectedIndex = -1;
    for (const MenuWidgetPtr& item : gone) item->free();
    if (submenu) {
        std::shared_ptr<Menu> sub = std::move(submenu);
        sub->free();
    }
    onTick = nullptr;
    onSubmenuDone = nullptr;
}

bool Menu::keyEvent(const KeyPress& key) {
    auto keep = weak_from_this().lock();
    if (Menu* sub = activeSubmenu()) return sub->keyEvent(key);
    if (!current()) return false;
    MenuWidgetPtr item = items[selectedIndex];
    return item->keyEvent(key);
}

bool Menu::pointer(int px, int py, PointerKind kind) {
    auto keep = weak_from_this().lock();
    if (Menu* sub = activeSubmenu()) {
        auto subKeep = submenu;
        return sub->pointer(px, py, kind);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        MenuWidgetPtr item = items[i];
        if (!item->isSelectable() || !item->contains(px, py)) continue;
        // A nested menu is selected only if one of its own items took the pointer; otherwise the
        // search goes on to later items.
        if (auto* nested = dynamic_cast<Menu*>(item.get())) {
            if (!nested->pointer(px, py, kind)) continue;
            select(*item);
            return true;
        }
        bool changed = selectedIndex != static_cast<int>(i);
        select(*item);
        switch (kind) {
            case PointerKind::MOVE:
                if (changed) playSound(kMenuFocusSound);
                break;
            case PointerKind::CLICK:
                // The click goes through this menu's action as a keyboard PUNCH, so it reaches the
                // item that was just selected.
                action(action::PUNCH, ControllerType::KEYBOARD);
                break;
            case PointerKind::WHEEL_UP:
            case PointerKind::WHEEL_DOWN:
                // The wheel maps up to RIGHT and down to LEFT, so for a MenuChoice, wheel up steps
                // forward through the options.
                if (item->turnsWithWheel())
                    item->action(kind == PointerKind::WHEEL_UP ? action::RIGHT : action::LEFT,
                                 ControllerType::KEYBOARD);
                break;
        }
        return true;
    }
    return false;
}

}  // namespace kst
