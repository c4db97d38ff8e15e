#include "menus/move_list_menu.h"

#include "menus/pause_menu_texts.h"
#include "text/classic_strings.h"
#include "text/text_context.h"

namespace kst {

namespace {

// Robot names are the classic strings' Latin text: ASCII letters are enough to raise.
std::string upperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

MoveListMenu::MoveListMenu(TextContext& text, std::vector<MoveListRobot> robots, bool specialColumn)
    : text_(text), robots_(std::move(robots)) {
    title_ = MenuLabel::title("");
    view_ = std::make_shared<MoveListView>(std::vector<MoveListEntry>{}, specialColumn);
    view_->setHelp(text_.language().translate(pause_texts::kMoveListScreenHelp));
    view_->onSwitch = [this](MoveListView&) {
        if (robots_.size() < 2) return;
        playSound(kMenuFocusSound);
        show((shown_ + 1) % robots_.size());
        // The title and the rows changed size: the screen is laid out again in its box.
        if (env()) init(theme, *env());
        layout(x, y, w, h);
    };
    view_->onClose = [this](MoveListView&) { finished = true; };
    attach(title_);
    attach(view_);
    show(0);
}

void MoveListMenu::show(size_t index) {
    if (robots_.empty()) return;
    shown_ = index;
    const MoveListRobot& robot = robots_[index];
    title_->text = text_.language().translate(pause_texts::kPlayerTag, {{"n", robot.player + 1}}) + " " +
                   upperCase(text_.classicString(kRobotNameBase + robot.robotId));
    view_->setEntries(robot.entries);
}

}  // namespace kst
