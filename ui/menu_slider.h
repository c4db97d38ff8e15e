#pragma once
// A title with a bar of positions: solid blocks up to the value, checkers above.
#include <functional>
#include <string>

#include "ui/menu_widget.h"

namespace kst {

inline constexpr char kSliderSolid = 127;
inline constexpr char kSliderEmpty = 124;

class MenuSlider : public MenuWidget {
  public:
    using Getter = std::function<int()>;
    using Setter = std::function<void(int)>;
    using Handler = std::function<void(MenuSlider&, int)>;

    MenuSlider(std::string title, int positions, bool offAtZero, Getter get, Setter set,
               Handler onChange = {});

    std::string title;
    int positions = 0;
    bool offAtZero = false;  // shows "OFF" at 0
    Getter get;
    Setter set;
    Handler onChange;
    bool disablePanning = false;

    std::string label() const;

    void init(const MenuTheme& t, MenuEnv& env) override;
    void render(DrawTarget& draw) override;
    // Up on punch, kick or right, down on left; an unchanged value leaves the action unused.
    int action(ActionBits bits, ControllerType source) override;
    void free() override;
    bool turnsWithWheel() const override { return true; }

  private:
    std::unique_ptr<TextBlock> block_;
};

}  // namespace kst
