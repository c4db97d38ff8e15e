/*
 * Turns the help strings into the screens that the viewer flips through. Each page is parsed as
 * rich text in the big font, and its blocks are grouped into lines, each knowing how far it moves
 * the pen down. If the whole page is taller than kHelpScreenH, it is regrouped with one row per
 * block so that breaks can fall inside paragraphs. cutPage then packs lines into screens and
 * repeats the page's first line, plus a spacer, at the top of every continuation. HelpViewer
 * builds all screens once in its constructor and keeps only an index, which turn() clamps and
 * render() reads.
 */
#include "menus/help_viewer.h"

#include <algorithm>

#include "core/draw_target.h"
#include "text/glyph_draw.h"
#include "text/rich_text.h"
#include "text/text_context.h"
#include "ui/menu_grid.h"

namespace kst {

namespace {

// The unbounded height lets a page lay out at full length; screens are cut afterwards from the
// measured heights.
RichStyle helpStyle() {
    RichStyle style;
    style.font = FontId::BIG;
    style.width = kHelpBoxW;
    style.height = TextBlock::kUnbounded;
    style.color = kHelpColor;
    style.shadowColor = kHelpShadowColor;
    style.halign = HAlign::LEFT;
    style.shadow = 0;
    style.spacing = 1;
    style.margin = kHelpMargin;
    return style;
}

// A block and how far it moves the pen down.
struct Placed {
    TextBlock block;
    int advance = 0;
};

std::vector<Placed> placed(std::vector<TextBlock> blocks) {
    std::vector<Placed> out;
    for (TextBlock& b : blocks) {
        // A block without docAdvance shares its line with the next block and adds 0, so only the
        // block that ends a line adds that line's height.
        const int advance = b.docAdvance ? b.height() : 0;
        out.push_back({std::move(b), advance});
    }
    return out;
}

// Blocks up to and including one that moves the pen down make a line.
std::vector<HelpGroup> groupLines(std::vector<Placed> blocks) {
    std::vector<HelpGroup> groups;
    HelpGroup open;
    for (Placed& p : blocks) {
        const bool advances = p.block.docAdvance;
        open.height += p.advance;
        open.blocks.push_back(std::move(p.block));
        if (advances) {
            groups.push_back(std::move(open));
            open = HelpGroup{};
        }
    }
    // Blocks left after the last advancing one still make a final group, of height 0, instead of
    // being dropped.
    if (!open.blocks.empty()) groups.push_back(std::move(open));
    return groups;
}

int totalHeight(const std::vector<HelpGroup>& groups) {
    int h = 0;
    for (const HelpGroup& g : groups) h += g.height;
    return h;
}

// Every block of several rows becomes one block a row, so a page can break
// between them. A row takes the pitch it had in its block, blank ones too.
std::vector<Placed> splitRows(std::vector<Placed> blocks) {
    std::vector<Placed> out;
    for (Placed& p : blocks) {
        if (p.block.rows() <= 1) {
            out.push_back(std::move(p));
            continue;
        }
        std::vector<TextBlock> rows = p.block.lines();
        for (size_t i = 0; i < rows.size(); ++i) {
            TextBlock& row = rows[i];
            row.docX = p.block.docX;
            // Only the last row takes the block's own docAdvance, so a block that ran on into the
            // next block still does so after the split; every earlier row ends a line.
            row.docAdvance = i + 1 < rows.size() || p.block.docAdvance;
            const int advance = row.docAdvance ? row.boxH() : 0;
            out.push_back({std::move(row), advance});
        }
    }
    return out;
}

bool visible(const HelpGroup& g) {
    return std::any_of(g.blocks.begin(), g.blocks.end(), [](const TextBlock& b) {
        // A line made only of spaces, tabs and newlines counts as blank.
        return b.str().find_first_not_of(" \t\n") != std::string::npos;
    });
}

// A line of one big-font row: a heading that belongs with what follows it.
bool isHeading(HelpGroup& g) {
    return g.blocks.size() == 1 && g.blocks[0].font() == FontId::BIG && g.blocks[0].rows() == 1;
}

HelpScreen continuedScreen(TextContext& text, const HelpGroup& title) {
    HelpScreen s;
    s.groups.push_back(title);
    HelpGroup spacer;
    // An empty small-font block; with the gap it moves the pen kHelpSpacerSize + kHelpSpacerGap =
    // 10 + 6 = 16 pixels.
    spacer.blocks.emplace_back(text, FontId::SMALL, kHelpSpacerSize, kHelpSpacerSize);
    spacer.height = kHelpSpacerSize + kHelpSpacerGap;
    s.groups.push_back(std::move(spacer));
    return s;
}

void cutPage(TextContext& text, std::vector<HelpGroup> groups, std::vector<HelpScreen>& out) {
    if (groups.empty()) return;
    // This is a copy, not a move: the first line also goes into the first screen and is repeated
    // on every continuation.
    const HelpGroup title = groups[0];
    HelpScreen current;
    bool continued = false;
    for (size_t i = 0; i < groups.size(); ++i) {
        HelpGroup& g = groups[i];
        // The first two lines always go in, even if they overflow; later lines go in while the
        // total stays within kHelpScreenH. For example, a height of 150 plus a line of 16 makes
        // 166 > 165, so that line starts a new screen.
        if (i < 2 || current.height() + g.height <= kHelpScreenH) {
            current.groups.push_back(std::move(g));
            continue;
        }
        HelpScreen next = continuedScreen(text, title);
        // The line before this one is the last kept: a heading goes on with what it heads.
        if (i >= 4 && isHeading(current.groups.back()) && !isHeading(g)) {
            next.groups.push_back(std::move(current.groups.back()));
            current.groups.pop_back();
        } else if (!visible(g)) {
            out.push_back(std::move(current));
            current = std::move(next);
            continued = true;
            continue;
        }
        next.groups.push_back(std::move(g));
        out.push_back(std::move(current));
        current = std::move(next);
        continued = true;
    }
    // A blank line dropped at the very end leaves a screen with nothing but the title.
    const size_t titleAndSpacer = 2;
    // If no cut happened, the single screen is kept even when it is blank.
    if (!continued || current.groups.size() > titleAndSpacer) out.push_back(std::move(current));
}

}  // namespace

int HelpScreen::height() const {
    int h = 0;
    for (const HelpGroup& g : groups) h += g.height;
    return h;
}

std::vector<std::string> helpPages(const TextContext& text) {
    std::vector<std::string> pages;
    for (int i = 0; i < kHelpPageCount; ++i) {
        // This reads strings kHelpFirstString to kHelpFirstString + kHelpPageCount - 1. Only one
        // trailing newline is removed, so a page ending in two newlines keeps one.
        std::string page = text.classicString(kHelpFirstString + i);
        if (!page.empty() && page.back() == '\n') page.pop_back();
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<HelpScreen> paginateHelp(TextContext& text, const std::vector<std::string>& pages) {
    std::vector<HelpScreen> screens;
    for (const std::string& page : pages) {
        std::vector<Placed> blocks = placed(parseRichText(text, page, helpStyle()));
        std::vector<HelpGroup> groups = groupLines(blocks);
        // groupLines took blocks by value, so blocks is still whole here; on overflow the page is
        // regrouped from single-row blocks, and otherwise paragraphs stay intact.
        if (totalHeight(groups) > kHelpScreenH) groups = groupLines(splitRows(std::move(blocks)));
        cutPage(text, std::move(groups), screens);
    }
    return screens;
}

HelpViewer::HelpViewer(TextContext& text)
    : OverlayPanel(text, {}),
      screens_(paginateHelp(text, helpPages(text))),
      shade_(makeMenuShade(kHelpGridW, kHelpGridH)),
      grid_(makeMenuGrid(kHelpGridW, kHelpGridH, 0)) {
    // With no pages there is still one empty screen, so screens_[screen_] in render() and shown()
    // always has an element.
    if (screens_.empty()) screens_.emplace_back();
}

void HelpViewer::turn(int step) {
    const auto last = static_cast<int>(screens_.size()) - 1;
    // Clamping keeps the index in range: with 5 screens, turn(1) at screen 4 stays at 4, and
    // turn(-1) at 0 stays at 0.
    screen_ = static_cast<size_t>(std::clamp(static_cast<int>(screen_) + step, 0, last));
}

bool HelpViewer::action(ActionBits bits) {
    if (bits & action::UP) {
        turn(-1);
        return true;
    }
    if (bits & action::DOWN) {
        turn(1);
        return true;
    }
    return false;
}

bool HelpViewer::key(std::string_view code, std::string_view) {
    if (code == "PageUp") {
        turn(-1);
        return true;
    }
    if (code == "PageDown") {
        turn(1);
        return true;
    }
    return false;
}

void HelpViewer::render(DrawTarget& draw) {
    drawMenuShade(draw, *shade_, kHelpGridX, kHelpGridY);
    draw.draw(*grid_, kHelpGridX, kHelpGridY);
    DrawTargetGlyphSink sink(draw);
    int y = kHelpTextY;
    // The blocks of a line share y and are placed by their own docX; y then moves by the line's
    // height.
    for (HelpGroup& g : screens_[screen_].groups) {
        for (TextBlock& b : g.blocks) b.draw(sink, kHelpTextX + b.docX, y);
        y += g.height;
    }
}

}  // namespace kst
