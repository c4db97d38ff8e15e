#pragma once
// The MOVE LIST screen of the pause menu: "{n}P" and a robot's name over that
// robot's move list. It opens on the first robot; left or right shows the
// other one when the fight has two, punch, kick or escape close it.
#include <memory>
#include <string>
#include <vector>

#include "fight/move_list.h"
#include "menus/move_list_view.h"
#include "ui/menu.h"
#include "ui/menu_label.h"

namespace kst {

class TextContext;

struct MoveListRobot {
    int player = 0;  // 0 or 1, shown as 1P or 2P
    int robotId = 0;
    std::vector<MoveListEntry> entries;
};

class MoveListMenu : public Menu {
  public:
    MoveListMenu(TextContext& text, std::vector<MoveListRobot> robots, bool specialColumn);

    // The robot shown now, as an index into the robots given.
    size_t shown() const { return shown_; }
    const MoveListView& view() const { return *view_; }
    const MenuLabel& title() const { return *title_; }

  private:
    void show(size_t index);

    TextContext& text_;
    std::vector<MoveListRobot> robots_;
    std::shared_ptr<MenuLabel> title_;
    std::shared_ptr<MoveListView> view_;
    size_t shown_ = 0;
};

}  // namespace kst
