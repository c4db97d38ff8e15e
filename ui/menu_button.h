#pragma once
// A pressable text item, with an optional one-pixel border, and the dimmed kind
// that shows in the disabled colour until it is selected.
#include <functional>
#include <string>

#include "ui/menu_widget.h"

namespace kst {

class MenuButton : public MenuWidget {
  public:
    using Handler = std::function<void(MenuButton&)>;

    explicit MenuButton(std::string text, Handler onClick = {}, bool border = false);

    std::string text;
    Handler onClick;
    bool border = false;

    void init(const MenuTheme& t, MenuEnv& env) override;
    void layout(int bx, int by, int bw, int bh) override;
    void render(DrawTarget& draw) override;
    // Punch or kick press it.
    int action(ActionBits bits, ControllerType source) override;
    void free() override { onClick = nullptr; }

  protected:
    virtual int textColor() const { return stateColor(); }
    int inset() const { return border ? 2 : 0; }

    std::unique_ptr<TextBlock> block_;
    std::unique_ptr<Surface> frame_;
};

class MenuDimButton : public MenuButton {
  public:
    using MenuButton::MenuButton;

  protected:
    int textColor() const override { return selected ? theme.activeColor : theme.disabledColor; }
};

}  // namespace kst
