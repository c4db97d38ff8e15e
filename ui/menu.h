#pragma once
// A list of widgets laid out down (or across) a box over a shaded grid, with one
// selected item, a help box for it, and at most one submenu drawn in its place.
#include <functional>
#include <memory>
#include <vector>

#include "ui/menu_widget.h"

namespace kst {

class Menu : public MenuWidget {
  public:
    static constexpr int kMaxSelectionSteps = 100;

    std::vector<MenuWidgetPtr> items;
    int selectedIndex = 0;  // -1 while no item can be selected
    std::shared_ptr<Menu> submenu;
    bool finished = false;
    bool isSubmenu = false;
    bool horizontal = false;
    bool background = true;
    bool centered = false;
    int marginTop = 8;
    int padding = 3;
    int gridStyle = 0;
    int helpX = 16;
    int helpY = 156;
    int helpW = 284;
    int helpColor = 167;
    FontId helpFont = FontId::SMALL;
    HAlign helpHAlign = HAlign::CENTER;
    std::function<void(Menu&)> onTick;
    std::function<void(Menu&)> onSubmenuDone;
    std::function<void(Menu&)> onFree;

    Menu() = default;

    Menu& attach(MenuWidgetPtr widget);
    void select(MenuWidget& widget);
    // The selected item, or nullptr.
    MenuWidget* current() const;
    // The submenu while it is not finished.
    Menu* activeSubmenu() const;
    // Replaces the submenu, initialised with this menu's theme and laid out in its box.
    void setSubmenu(std::shared_ptr<Menu> menu);
    // A submenu laid out in a box of its own and drawn as a root.
    void setSubmenuInBox(std::shared_ptr<Menu> menu, int bx, int by, int bw, int bh);

    void init(const MenuTheme& t, MenuEnv& env) override;
    void layout(int bx, int by, int bw, int bh) override;
    void tick() override;
    void render(DrawTarget& draw) override;
    int action(ActionBits bits, ControllerType source) override;
    MenuWidget* find(int wanted) override;
    void free() override;
    bool keyEvent(const KeyPress& key) override;
    bool pointer(int px, int py, PointerKind kind) override;

    // The length the items took along the menu's axis at the last layout.
    int contentLength() const { return contentLength_; }

  private:
    void moveSelection(int step);
    int lastSelectable() const;
    void renderHelp(DrawTarget& draw, MenuWidget& item);

    std::unique_ptr<Surface> shade_, grid_, helpShade_, helpGrid_;
    int contentLength_ = 0;
    bool submenuDoneRun_ = false;
};

}  // namespace kst
