#pragma once
// A button showing an action's name on one side and its key's name on the other,
// both inset so that the row spans 31 font widths; the sides swap in a
// right-to-left language.
#include <functional>
#include <string>

#include "ui/menu_button.h"

namespace kst {

inline constexpr int kKeyRowFontWidths = 31;

class MenuKeyRow : public MenuButton {
  public:
    // The key's name is read again at every draw.
    MenuKeyRow(std::string actionName, std::function<std::string()> keyName, Handler onClick = {});

    std::function<std::string()> keyName;

    void init(const MenuTheme& t, MenuEnv& env) override;
    void render(DrawTarget& draw) override;
    void free() override;

  private:
    std::unique_ptr<TextBlock> keyBlock_;
};

}  // namespace kst
