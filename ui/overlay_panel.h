#pragma once
// The base of the full-screen panels the overlay host shows one at a time: a
// shaded grid box with a title, and cached small-font texts with shadows.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "core/action_bits.h"
#include "text/text_block.h"
#include "ui/menu_widget.h"

namespace kst {

class DrawTarget;
class TextContext;

inline constexpr int kPanelX = 8, kPanelY = 5, kPanelW = 304, kPanelH = 190;
inline constexpr int kPanelTitleX = 160, kPanelTitleY = 9;
inline constexpr int kPanelTitleColor = 253;
inline constexpr int kPanelTextShadow = 10;
inline constexpr size_t kPanelTextCacheLimit = 400;

class OverlayPanel {
  public:
    OverlayPanel(TextContext& text, std::string title);
    virtual ~OverlayPanel();
    OverlayPanel(const OverlayPanel&) = delete;
    OverlayPanel& operator=(const OverlayPanel&) = delete;

    std::string title;
    bool opaque = false;    // covers the whole screen
    bool finished = false;  // the host closes it

    virtual void onOpen() {}
    virtual void onClose() {}
    // Once per static tick while open.
    virtual void update() {}
    // Escape or F1: true when the panel went back inside itself, false to close it.
    virtual bool back() { return false; }
    // A key by its physical code and the text it types; true when used.
    virtual bool key(std::string_view code, std::string_view typed) {
        (void)code;
        (void)typed;
        return false;
    }
    virtual bool action(ActionBits bits) {
        (void)bits;
        return false;
    }
    virtual bool pointer(int x, int y, PointerKind kind) {
        (void)x;
        (void)y;
        (void)kind;
        return false;
    }
    // The box and the title; panels draw their contents after it.
    virtual void render(DrawTarget& draw);

    size_t cachedTexts() const { return cache_.size(); }

  protected:
    // A text laid out once and kept: small font and shadow bits 10 in the panel shadow colour by default.
    void drawText(DrawTarget& draw, const std::string& text, int x, int y, int color,
                  FontId font = FontId::SMALL, HAlign align = HAlign::LEFT, int boxW = TextBlock::kUnbounded);
    TextContext& textContext() { return text_; }

  private:
    TextContext& text_;
    std::unique_ptr<Surface> shade_, grid_;
    std::unique_ptr<TextBlock> titleBlock_;
    std::map<std::tuple<std::string, FontId, HAlign, int>, std::unique_ptr<TextBlock>> cache_;
};

}  // namespace kst
