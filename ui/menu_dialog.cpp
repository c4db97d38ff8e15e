/*
 * Builds a modal message box as a MenuFrame. The root menu stacks a word-wrapped title, a spacer
 * and a centred horizontal row of bordered buttons, one per result. The frame grows to fit the
 * message and moves up to keep its bottom within kDialogBottom. A button or Escape calls report,
 * which sets done_ and runs the handler only the first time.
 */
#include "ui/menu_dialog.h"

#include <algorithm>

#include "core/error.h"
#include "text/text_context.h"
#include "ui/menu.h"
#include "ui/menu_button.h"
#include "ui/menu_label.h"
#include "ui/menu_spacer.h"

namespace kst {

namespace {

constexpr int kTextMargin = 2;
// Added to the message's height for the spacer and button row when sizing the frame.
constexpr int kExtraHeight = 37;

int messageHeight(TextContext& text, const std::string& message, int w) {
    // The message is measured at the frame width minus the margins, never below 1, with unbounded
    // height.
    TextBlock block(text, FontId::BIG, std::max(w - 2 * kTextMargin, 1), TextBlock::kUnbounded, message);
    return block.height();
}

}  // namespace

MenuTheme MenuDialog::dialogTheme() {
    MenuTheme t;
    t.activeColor = 253;
    return t;
}

MenuDialog::MenuDialog(MenuEnv env, std::string message, Buttons buttons, std::vector<std::string> labels,
                       Handler onResult, int bx, int by, int minH)
    : MenuFrame(env, bx, by, 320 - 2 * bx, minH, dialogTheme()), onResult_(std::move(onResult)) {
    std::vector<Result> results;
    switch (buttons) {
        case Buttons::YES_NO:
            results = {Result::YES, Result::NO};
            break;
        case Buttons::OK:
            results = {Result::OK};
            break;
        case Buttons::CANCEL:
            results = {Result::CANCEL};
            break;
    }
    if (labels.size() != results.size()) throw Error("a dialog needs a label for each of its buttons");
    const int textH = messageHeight(env.text, message, w);
    // Example: a message 30 high gives h = max(60, 30 + 37) = 67.
    h = std::max(minH, textH + kExtraHeight);
    // Example: y = 60 with h = 150 would end at 210, so y becomes max(4, 196 - 150) = 46; a frame
    // taller than 192 is pinned at kDialogTop.
    if (y + h > kDialogBottom) y = std::max(kDialogTop, kDialogBottom - h);

    auto root = std::make_shared<Menu>();
    auto title = MenuLabel::title(std::move(message));
    title->wordWrap = true;
    title->hHint = textH + 2 * kTextMargin;
    root->attach(title);
    root->attach(std::make_shared<MenuSpacer>());
    auto row = std::make_shared<Menu>();
    row->horizontal = true;
    row->background = false;
    row->centered = true;
    row->marginTop = 0;
    row->padding = kDialogButtonGap;
    for (size_t i = 0; i < results.size(); ++i) {
        Result r = results[i];
        row->attach(std::make_shared<MenuButton>(
            labels[i], [this, r](MenuButton&) { report(r); }, true));
    }
    // The row is exactly one line of the theme font plus 4, room for the buttons' 2-pixel insets.
    row->hHint = BitmapFont::sizeOf(theme.font) + 4;
    root->attach(row);
    setRoot(root);
    layout();
}

int MenuDialog::action(ActionBits bits, ControllerType source) {
    // Once a result is reported, the dialog ignores all further actions.
    if (done_) return kActionUnused;
    if (bits & action::ESCAPE) {
        report(Result::CANCEL);
        return kActionUsed;
    }
    return MenuFrame::action(bits, source);
}

void MenuDialog::report(Result r) {
    if (done_) return;
    done_ = true;
    if (onResult_) {
        Handler run = onResult_;
        run(r);
    }
}

}  // namespace kst
