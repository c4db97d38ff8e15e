#include "ui/dialog_panel.h"

namespace kst {

DialogPanel::DialogPanel(TextContext& text, std::unique_ptr<MenuDialog> dialog)
    : OverlayPanel(text, ""), dialog_(std::move(dialog)) {}

bool DialogPanel::back() {
    // Escape answers CANCEL; the dialog decides, not the host.
    dialog_->action(action::ESCAPE);
    settle();
    return !finished;
}

bool DialogPanel::action(ActionBits bits) {
    dialog_->action(bits);
    settle();
    return true;
}

bool DialogPanel::pointer(int x, int y, PointerKind kind) {
    const bool used = dialog_->pointer(x, y, kind);
    settle();
    return used;
}

// Only the dialog: the scene stays visible around it.
void DialogPanel::render(DrawTarget& draw) {
    dialog_->render(draw);
}

}  // namespace kst
