#pragma once
// The help viewer: the thirteen help pages of the string table, each laid out
// once in the big font and cut into screens that fit the viewer's box; one
// screen shows at a time, up and down turn them.
#include <string>
#include <vector>

#include "text/text_block.h"
#include "ui/overlay_panel.h"

namespace kst {

inline constexpr int kHelpFirstString = 0;
inline constexpr int kHelpPageCount = 13;
// The laid-out page and the screens cut from it.
inline constexpr int kHelpBoxW = 280, kHelpBoxH = 170;
inline constexpr int kHelpMargin = 10;
inline constexpr int kHelpColor = 253, kHelpShadowColor = 254;
inline constexpr int kHelpScreenH = 165;
// Under a continued screen's title.
inline constexpr int kHelpSpacerSize = 10, kHelpSpacerGap = 6;
// The viewer's box and where its text starts.
inline constexpr int kHelpGridX = 15, kHelpGridY = 15, kHelpGridW = 290, kHelpGridH = 170;
inline constexpr int kHelpTextX = 15, kHelpTextY = 20;

// One line of a screen: its blocks (all on one line) and how far it moves the pen down.
struct HelpGroup {
    std::vector<TextBlock> blocks;
    int height = 0;
};

struct HelpScreen {
    std::vector<HelpGroup> groups;
    int height() const;
};

// The help pages: classic strings 0-12, each without one trailing newline.
std::vector<std::string> helpPages(const TextContext& text);

// Every page laid out and cut into screens of at most kHelpScreenH pixels; a
// continued page repeats its title.
std::vector<HelpScreen> paginateHelp(TextContext& text, const std::vector<std::string>& pages);

class HelpViewer : public OverlayPanel {
  public:
    explicit HelpViewer(TextContext& text);

    size_t screen() const { return screen_; }
    size_t screenCount() const { return screens_.size(); }
    const HelpScreen& shown() const { return screens_[screen_]; }

    // Up shows the previous screen, down the next; neither wraps.
    bool action(ActionBits bits) override;
    // Page Up and Page Down do the same.
    bool key(std::string_view code, std::string_view typed) override;
    void render(DrawTarget& draw) override;

  private:
    void turn(int step);

    std::vector<HelpScreen> screens_;
    size_t screen_ = 0;
    std::unique_ptr<Surface> shade_, grid_;
};

}  // namespace kst
