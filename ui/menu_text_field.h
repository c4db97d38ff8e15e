#pragma once
// A one-line text entry: typed from the keyboard with a caret inserted at its
// place, or turned character by character with a pad through a wheel of
// characters. The value is the text without surrounding spaces.
#include <functional>
#include <optional>
#include <string>

#include "ui/menu_widget.h"

namespace kst {

inline constexpr const char* kTextFieldWheel = "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr int kTextFieldFrameColor = 251;
inline constexpr char32_t kTextFieldCaret = 127;

class MenuTextField : public MenuWidget {
  public:
    using Filter = std::function<bool(char32_t)>;
    using Handler = std::function<void(MenuTextField&)>;

    // `capacity` counts a terminator: the field holds at most capacity - 1 characters.
    MenuTextField(std::string text, int capacity, Handler onDone = {});

    int capacity;
    FontId font = FontId::SMALL;
    HAlign halign = HAlign::CENTER;
    bool frame = true;
    bool editsByDefault = false;  // a pad edits without a punch first
    std::u32string wheel;
    Filter filter;
    Handler onDone;

    const std::u32string& text() const { return text_; }
    void setText(const std::string& utf8);
    std::string value() const;
    size_t caret() const { return caret_; }
    bool padEditing() const { return editing_ || editsByDefault; }
    // What an input method is composing: shown at the caret but not typed yet,
    // cut to the room the field has left. Empty ends it; typing a character too.
    void setComposition(const std::string& utf8);
    const std::u32string& composition() const { return composition_; }

    // The character a key types here, if any: its text, its accent-stripped form,
    // or the physical key's letter or digit.
    std::optional<char32_t> typedChar(const KeyPress& key) const;
    bool accepts(char32_t c) const;

    void init(const MenuTheme& t, MenuEnv& env) override;
    void layout(int bx, int by, int bw, int bh) override;
    void render(DrawTarget& draw) override;
    // Typing, Backspace, Delete, left and right, Enter to finish.
    bool keyEvent(const KeyPress& key) override;
    // A pad edits through the wheel; other sources finish with punch and move the caret.
    int action(ActionBits bits, ControllerType source) override;
    void free() override;
    bool holdsPadFocus() const override { return padEditing(); }

  private:
    void insert(char32_t c);
    void finish();
    void turn(int step);
    std::string shown() const;

    std::u32string text_;
    std::u32string composition_;
    size_t caret_ = 0;
    bool editing_ = false;
    bool padCaret_ = false;  // the last edit came from a pad: the caret covers a character
    std::unique_ptr<TextBlock> block_, under_;
    std::unique_ptr<Surface> frame_;
};

}  // namespace kst
