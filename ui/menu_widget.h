#pragma once
// The base of every menu widget: box, size and position hints, focus and
// disabled state, help text, and the operations a menu routes to its items.
#include <cstdint>
#include <memory>
#include <string>

#include "core/action_bits.h"
#include "core/controller.h"
#include "text/text_block.h"
#include "ui/key_press.h"
#include "ui/menu_theme.h"

namespace kst {

class DrawTarget;
class SoundSink;
class TextContext;

enum class PointerKind : uint8_t { MOVE = 0, CLICK = 1, WHEEL_UP = 2, WHEEL_DOWN = 3 };

// What a menu tree draws and sounds with; the sounds may be absent.
struct MenuEnv {
    TextContext& text;
    SoundSink* sounds = nullptr;
};

inline constexpr int kMenuFocusSound = 19;
inline constexpr int kMenuPressSound = 20;
inline constexpr int kMenuChangePan = 50;
inline constexpr int kMenuHelpW = 284;
inline constexpr int kMenuHelpH = 20;

// Returned by `action`.
inline constexpr int kActionUsed = 0;
inline constexpr int kActionUnused = 1;

class MenuWidget : public std::enable_shared_from_this<MenuWidget> {
  public:
    virtual ~MenuWidget() = default;
    MenuWidget() = default;
    MenuWidget(const MenuWidget&) = delete;
    MenuWidget& operator=(const MenuWidget&) = delete;

    int x = 0, y = 0, w = 0, h = 0;
    int wHint = -1, hHint = -1, xHint = -1, yHint = -1;
    bool supportsSelect = true;
    bool supportsDisable = true;
    bool selected = false;
    bool disabled = false;
    bool focused = false;
    std::unique_ptr<TextBlock> help;
    MenuTheme theme;
    int id = -1;
    MenuWidget* parent = nullptr;

    virtual void init(const MenuTheme& t, MenuEnv& env);
    virtual void layout(int bx, int by, int bw, int bh);
    virtual void tick() {}
    virtual void render(DrawTarget& draw) { (void)draw; }
    virtual int action(ActionBits bits, ControllerType source) {
        (void)bits;
        (void)source;
        return kActionUnused;
    }
    virtual bool isSelectable() const { return supportsSelect && !disabled; }
    virtual MenuWidget* find(int wanted) { return id == wanted ? this : nullptr; }
    // Lets go of handlers and children; the widget draws nothing useful afterwards.
    virtual void free() {}
    // True when the key was used; unused keys go on as menu actions.
    virtual bool keyEvent(const KeyPress& key) {
        (void)key;
        return false;
    }
    virtual bool pointer(int px, int py, PointerKind kind) {
        (void)px;
        (void)py;
        (void)kind;
        return false;
    }
    virtual bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    // While true a pad's directions go to this item before the menu moves the focus.
    virtual bool holdsPadFocus() const { return false; }
    // Choices and sliders turn with the wheel.
    virtual bool turnsWithWheel() const { return false; }

    // Runs of two or more spaces in the text become one.
    MenuWidget& setHelp(std::string text);
    MenuWidget& setDisabled(bool on);
    const std::string& helpText() const { return helpText_; }

  protected:
    MenuEnv* env() const { return env_; }
    // The text colour of a selectable item: active when selected, else disabled or inactive.
    int stateColor() const;
    // A block of one text in a font, unbounded until laid out; needs init to have run.
    std::unique_ptr<TextBlock> makeBlock(FontId font, const std::string& text) const;
    // A one-line label centred in its box, in the theme's font.
    std::unique_ptr<TextBlock> makeCentredBlock(const std::string& text) const;
    // Draws `block` showing `text` in `color`, centred in this widget's box less `inset` on each side.
    void drawCentred(DrawTarget& draw, TextBlock& block, const std::string& text, int color,
                     int inset = 0) const;
    // Asks for this size unless the caller gave hints; asked again at every init.
    void askSize(int wantW, int wantH);
    void playSound(int sound, int pan = 0) const;

  private:
    void makeHelp();

    MenuEnv* env_ = nullptr;
    std::string helpText_;
    bool askedW_ = false, askedH_ = false;
};

using MenuWidgetPtr = std::shared_ptr<MenuWidget>;

}  // namespace kst
