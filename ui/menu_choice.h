#pragma once
// A title with one of several options, stepped with punch, kick, right and left.
#include <functional>
#include <string>
#include <vector>

#include "ui/menu_widget.h"

namespace kst {

class MenuChoice : public MenuWidget {
  public:
    using Getter = std::function<int()>;
    using Setter = std::function<void(int)>;
    using Handler = std::function<void(MenuChoice&, int)>;

    MenuChoice(std::string title, std::vector<std::string> options, Getter get, Setter set,
               Handler onChange = {});

    std::string title;
    std::vector<std::string> options;
    Getter get;
    Setter set;
    Handler onChange;

    // What the item shows, read from the getter.
    std::string label() const;

    void init(const MenuTheme& t, MenuEnv& env) override;
    void render(DrawTarget& draw) override;
    int action(ActionBits bits, ControllerType source) override;
    void free() override;
    bool turnsWithWheel() const override { return true; }

  private:
    std::unique_ptr<TextBlock> block_;
};

}  // namespace kst
