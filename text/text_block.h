#pragma once
// A text laid out in a bitmap font inside a box: alignment, margins, spacing,
// word wrap, shadows, right-to-left reordering and vertical text. Layout is lazy:
// a setter that changes a value marks it stale, the next query lays it out again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/layout_item.h"

namespace kst {

class TextContext;

enum class HAlign : uint8_t { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class VAlign : uint8_t { TOP = 0, MIDDLE = 1, BOTTOM = 2 };
enum class TextDirection : uint8_t { HORIZONTAL = 0, VERTICAL = 1 };

struct Margin {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Margin&) const = default;
};

// A piece at its place in the block (top-left of the box is 0, 0).
struct PlacedGlyph {
    std::shared_ptr<const Surface> surf;
    int x = 0, y = 0, w = 0, h = 0;
};

// Where a block's glyphs go: the renderer draws each as a palette-remapped sprite
// whose set pixels (index 1) take `color`. A surface whose w/h exceed renderW/H is
// a high-resolution mask to be drawn at w x h native pixels.
class GlyphSink {
  public:
    virtual ~GlyphSink() = default;
    virtual void drawGlyph(const Surface& surf, int x, int y, int w, int h, int color, int opacity) = 0;
};

struct RowRange {
    size_t first = 0, last = 0;  // items [first, last), trailing space and newline excluded
    bool softHyphen = false;     // shows a hyphen after its last item
    int width = 0;
    int above = 0, below = 0;  // how far script runs reach outside the font's cell
};

class TextBlock {
  public:
    static constexpr int kUnbounded = 65535;

    explicit TextBlock(TextContext& ctx, FontId font = FontId::SMALL, int w = kUnbounded, int h = kUnbounded,
                       std::string text = {});

    void set(std::string text);
    void setColor(int color);
    void setShadowColor(int color);
    void setShadow(int bits);
    void setHAlign(HAlign a);
    void setVAlign(VAlign a);
    void setBox(int w, int h);
    void setWordWrap(bool on);
    void setMargin(std::optional<int> left, std::optional<int> right = {}, std::optional<int> top = {},
                   std::optional<int> bottom = {});
    void setLineSpacing(int px);
    void setLetterSpacing(int px);
    void setFont(FontId font);
    void setDirection(TextDirection d);
    // Forces the paragraph direction (true: right-to-left); unset detects it.
    void setRtl(std::optional<bool> rtl);

    const std::string& str() const { return str_; }
    FontId font() const { return font_; }
    int color() const { return color_; }
    int shadowColor() const { return shadowColor_; }
    int shadow() const { return shadow_; }
    HAlign halign() const { return halign_; }
    VAlign valign() const { return valign_; }
    const Margin& margin() const { return margin_; }
    int lineSpacing() const { return lineSpacing_; }
    int letterSpacing() const { return letterSpacing_; }
    int boxW() const { return w_; }
    int boxH() const { return h_; }

    // Laid-out size including the margins.
    int width();
    int height();
    int rows();
    int lead();
    bool paragraphRtl();
    const std::vector<LayoutItem>& items();
    const std::vector<RowRange>& rowRanges();
    const std::vector<PlacedGlyph>& glyphs();
    // Pen position of the item at a code point index (the end of the text for larger ones).
    std::pair<int, int> glyphPos(size_t index);
    // One single-line block per row.
    std::vector<TextBlock> lines();
    // Draws at (x, y), shadows first; opacity 0 draws nothing.
    void draw(GlyphSink& sink, int x, int y, int opacity = 255);

    // Set by rich text: the block's x in its document and whether it moves the pen down.
    int docX = 0;
    bool docAdvance = true;

  private:
    void ensure();
    void layout();
    template <typename T>
    void change(T& field, const T& value) {
        if (field != value) {
            field = value;
            stale_ = true;
        }
    }

    TextContext* ctx_;
    std::string str_;
    FontId font_;
    int w_, h_;
    int color_ = 253, shadowColor_ = 192, shadow_ = 0;
    VAlign valign_ = VAlign::TOP;
    HAlign halign_ = HAlign::LEFT;
    Margin margin_;
    int lineSpacing_ = 0, letterSpacing_ = 0;
    bool wordWrap_ = true;
    TextDirection direction_ = TextDirection::HORIZONTAL;
    std::optional<bool> rtl_;

    bool stale_ = true;
    uint64_t generation_ = 0;
    std::u32string text32_;
    std::vector<LayoutItem> items_;
    std::vector<RowRange> rowRanges_;
    std::vector<PlacedGlyph> placed_;
    std::vector<std::pair<int, int>> itemPos_;  // per item, pen position
    int layoutW_ = 0, layoutH_ = 0, rows_ = 0, lead_ = 0;
    bool paragraphRtl_ = false;
};

}  // namespace kst
