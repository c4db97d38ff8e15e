#pragma once
// Waits for the key of one player's action: refuses a key bound elsewhere with
// the conflict message, and otherwise makes it the action's only key.
#include <functional>
#include <memory>
#include <string>

#include "fight/key_bindings.h"
#include "menus/menu_services.h"
#include "ui/menu.h"

namespace kst {

class MenuLabel;

class KeyCaptureMenu : public Menu {
  public:
    // Ticks during which keys are ignored, so the press that opened the menu is not taken.
    static constexpr int kWaitTicks = 20;
    // Ticks the refusal is shown in the warning colour.
    static constexpr int kRefusalTicks = 50;
    static constexpr int kTextColor = 253;
    static constexpr int kWarningColor = 246;
    static constexpr int kCalmColor = 254;
    static constexpr int kMessageHeight = 19;

    // `onEnd` hears the key that ended the menu ("Escape" when nothing changed),
    // at once, while that key is still down.
    KeyCaptureMenu(MenuServices& services, int player, KeyAction action,
                   std::function<void(const std::string& code)> onEnd);

    void tick() override;
    int action(ActionBits bits, ControllerType source) override;
    bool keyEvent(const KeyPress& key) override;
    void free() override;

    // The key that ended the menu; empty while it waits.
    const std::string& endKey() const { return endKey_; }
    // The third line: empty, or the refusal's message.
    const std::string& message() const;
    // The colours of the three lines now.
    int titleColor() const;
    int messageColor() const;

  private:
    void end(const std::string& code);
    void paint();

    MenuServices& services_;
    int player_;
    KeyAction keyAction_;
    std::function<void(const std::string&)> onEnd_;
    std::shared_ptr<MenuLabel> line1_, line2_, line3_;
    std::string endKey_;
    int ticks_ = 0;
    int refusal_ = 0;       // ticks of warning colour left
    bool refused_ = false;  // a refusal was shown
};

}  // namespace kst
