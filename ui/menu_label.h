#pragma once
// Static text: a caption or, in its title form, a centred heading.
#include <string>

#include "ui/menu_widget.h"

namespace kst {

class MenuLabel : public MenuWidget {
  public:
    explicit MenuLabel(std::string text);
    // Centred in the theme's secondary colour.
    static std::shared_ptr<MenuLabel> title(std::string text);

    std::string text;
    FontId font = FontId::NONE;  // NONE: the theme's font
    HAlign halign = HAlign::LEFT;
    VAlign valign = VAlign::TOP;
    int overrideColor = -1;
    int colorTheme = 0;     // 0 primary, 1 secondary
    bool wordWrap = false;  // breaks the text into lines of the box's width

    void init(const MenuTheme& t, MenuEnv& env) override;
    void render(DrawTarget& draw) override;

  private:
    std::unique_ptr<TextBlock> block_;
};

}  // namespace kst
