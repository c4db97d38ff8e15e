#pragma once
// Hosts one menu tree in a box: lays its root out with a theme and passes the
// ticks, drawing and input on to it.
#include <memory>

#include "ui/menu_widget.h"

namespace kst {

class MenuFrame {
  public:
    MenuFrame(MenuEnv env, int x, int y, int w, int h, MenuTheme theme = {});
    ~MenuFrame();
    MenuFrame(const MenuFrame&) = delete;
    MenuFrame& operator=(const MenuFrame&) = delete;

    MenuTheme theme;
    int x, y, w, h;

    // Frees the previous root (which may be running the handler that calls this).
    void setRoot(MenuWidgetPtr root);
    MenuWidget* root() const { return root_.get(); }
    // Initialises the root with the theme and lays it out in the box.
    void layout();

    void tick();
    void render(DrawTarget& draw);
    bool pointer(int px, int py, PointerKind kind);
    // 1 (unused) without a root.
    int action(ActionBits bits, ControllerType source = ControllerType::KEYBOARD);
    // The menu poll's events of one tick, each action with its source; close events are not the menu's.
    void handleEvents(const ControllerEvents& events);
    bool keyEvent(const KeyPress& key);
    MenuWidget* find(int id);
    void free();

  private:
    MenuEnv env_;
    MenuWidgetPtr root_;
};

}  // namespace kst
