#pragma once
// A message with a row of bordered buttons (YES and NO, OK, or CANCEL) in a frame
// near the bottom of the screen; the choice, or Escape as CANCEL, is reported once.
#include <functional>
#include <string>
#include <vector>

#include "ui/menu_frame.h"

namespace kst {

class Menu;

inline constexpr int kDialogBottom = 196;
inline constexpr int kDialogTop = 4;
inline constexpr int kDialogButtonGap = 20;

class MenuDialog : public MenuFrame {
  public:
    enum class Buttons : uint8_t { YES_NO = 0, OK = 1, CANCEL = 2 };
    enum class Result : uint8_t { YES = 0, NO = 1, OK = 2, CANCEL = 3 };
    using Handler = std::function<void(Result)>;

    // `labels` are the buttons' texts, already translated: two for YES_NO, one otherwise.
    MenuDialog(MenuEnv env, std::string message, Buttons buttons, std::vector<std::string> labels,
               Handler onResult, int x = 40, int y = 60, int minH = 60);

    // Escape reports CANCEL.
    int action(ActionBits bits, ControllerType source = ControllerType::KEYBOARD);
    bool done() const { return done_; }

    static MenuTheme dialogTheme();

  private:
    void report(Result r);

    Handler onResult_;
    bool done_ = false;
};

}  // namespace kst
