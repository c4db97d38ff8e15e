/*
 * Owns a menu tree's root and forwards tick, render, pointer, action and key calls to it, doing
 * nothing without a root. Before forwarding, each input call copies root_ so that a handler
 * calling setRoot or free cannot destroy the root mid-call. setRoot must be followed by layout,
 * which initialises the root with the theme before laying it out.
 */
#include "ui/menu_frame.h"

namespace kst {

MenuFrame::MenuFrame(MenuEnv env, int bx, int by, int bw, int bh, MenuTheme t)
    : theme(t), x(bx), y(by), w(bw), h(bh), env_(env) {}

MenuFrame::~MenuFrame() {
    // Freeing in the destructor clears the tree's handlers, so none of them runs after the frame
    // is gone.
    free();
}

void MenuFrame::setRoot(MenuWidgetPtr root) {
    // root_ already points to the new root when the old one's free runs, so code in free sees the
    // replacement.
    MenuWidgetPtr old = std::move(root_);
    root_ = std::move(root);
    if (old) old->free();
}

void MenuFrame::layout() {
    if (!root_) return;
    // The root is initialised on every layout, so a root set by setRoot gets the theme and
    // environment here.
    root_->init(theme, env_);
    root_->layout(x, y, w, h);
}

void MenuFrame::tick() {
    if (MenuWidgetPtr keep = root_) keep->tick();
}

void MenuFrame::render(DrawTarget& draw) {
    if (root_) root_->render(draw);
}

bool MenuFrame::pointer(int px, int py, PointerKind kind) {
    MenuWidgetPtr keep = root_;
    return keep && keep->pointer(px, py, kind);
}

int MenuFrame::action(ActionBits bits, ControllerType source) {
    MenuWidgetPtr keep = root_;
    return keep ? keep->action(bits, source) : kActionUnused;
}

void MenuFrame::handleEvents(const ControllerEvents& events) {
    // Only ACTION events reach the menu; every other event type is skipped.
    for (const ControllerEvent& e : events)
        if (e.type == ControllerEvent::Type::ACTION) action(e.action, e.source);
}

bool MenuFrame::keyEvent(const KeyPress& key) {
    MenuWidgetPtr keep = root_;
    return keep && keep->keyEvent(key);
}

MenuWidget* MenuFrame::find(int id) {
    return root_ ? root_->find(id) : nullptr;
}

void MenuFrame::free() {
    if (MenuWidgetPtr old = std::move(root_)) old->free();
}

}  // namespace kst
