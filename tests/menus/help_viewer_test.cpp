// The help viewer: pages cut into screens that fit its box, turned with the
// arrows and Page Up / Page Down, closed with escape.
#include "menus/help_viewer.h"

#include <gtest/gtest.h>

#include "core/vga.h"
#include "tests/ui/menu_fixtures.h"
#include "ui/overlay_host.h"

namespace kst {
namespace {

// Returns n copies of word, each followed by a newline; lines("L", 3) gives "L\nL\nL\n", and n of
// zero gives an empty string.
std::string lines(const std::string& word, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += word + "\n";
    return out;
}

// Per screen: the number of lines and the text of the first block of each.
struct Cut {
    // One entry per screen: how many groups that screen holds.
    std::vector<size_t> groups;
    // One entry per screen: the first block of the first group, up to its first newline.
    std::vector<std::string> firsts;
};

// Paginates one page and records, for each screen, its group count and the first line of its first
// group. It reads front() of the groups and blocks, so every screen must hold at least one group
// with a block. Each screen's height is also checked against kHelpScreenH.
Cut cut(TextContext& text, const std::string& page) {
    Cut c;
    for (const HelpScreen& s : paginateHelp(text, {page})) {
        c.groups.push_back(s.groups.size());
        const std::string& first = s.groups.front().blocks.front().str();
        c.firsts.push_back(first.substr(0, first.find('\n')));
        EXPECT_LE(s.height(), kHelpScreenH);
    }
    return c;
}

// With big rows at 9 pixels, the first screen holds the title and 17 rows (162 pixels). A
// continued screen holds title, spacer and 15 rows (9 + 16 + 135 = 160). So 30 rows split 17 + 13,
// giving {18, 15}, and 40 rows split 17 + 15 + 8, giving {18, 17, 10}. In the last case 17 rows
// plus a blank and two M rows make 20 rows: the first screen keeps 16 rows, and the second takes
// title, spacer and the remaining four.
TEST(HelpViewer, PaginationTable) {
    auto text = testing::makeMenuTextContext();
    // Big rows take 9 pixels, small ones 7; a continued screen starts with the
    // title (9) and the spacer (16).
    const struct {
        const char* what;
        std::string page;
        std::vector<size_t> groups;
    } cases[] = {
        {"a short page is one screen, one block", "TITLE\nONE\nTWO", {1}},
        {"a page just fitting stays whole", "TITLE\n" + lines("L", 17), {1}},
        {"a long page breaks between rows", "TITLE\n" + lines("L", 30), {18, 15}},
        {"the title repeats on every screen", "TITLE\n" + lines("L", 40), {18, 17, 10}},
        {"a heading moves on with its text",
         "TITLE\n{SIZE 6}" + lines("S", 21) + "{SIZE 8}HEAD\n{SIZE 6}" + lines("T", 5),
         {22, 8}},
        {"a blank line at the break is dropped", "TITLE\n{SIZE 6}" + lines("S", 22) + "\nT\nT", {23, 4}},
        {"a one-row big line before the break is a heading, blank or not",
         "TITLE\n" + lines("L", 17) + "\nM\nM",
         {17, 6}},
    };
    for (const auto& c : cases) {
        Cut got = cut(*text, c.page);
        EXPECT_EQ(got.groups, c.groups) << c.what;
        // Every screen, continued ones included, must open with the title line.
        for (const std::string& first : got.firsts) EXPECT_EQ(first, "TITLE") << c.what;
    }
}

// Here the title and 21 small rows (9 + 147 = 156 pixels) leave no room for HEAD plus one T row,
// so HEAD moves to the second screen.
TEST(HelpViewer, ContinuedScreenStartsWithTitleSpacerAndHeading) {
    auto text = testing::makeMenuTextContext();
    auto screens =
        paginateHelp(*text, {"TITLE\n{SIZE 6}" + lines("S", 21) + "{SIZE 8}HEAD\n{SIZE 6}" + lines("T", 5)});
    ASSERT_EQ(screens.size(), 2u);
    const HelpScreen& second = screens[1];
    // Group 0 is the repeated title and group 1 the spacer, whose height is kHelpSpacerSize plus
    // kHelpSpacerGap. The heading is group 2 and its first text row is group 3.
    EXPECT_EQ(second.groups[1].height, kHelpSpacerSize + kHelpSpacerGap);
    EXPECT_EQ(second.groups[2].blocks.front().str(), "HEAD\n");
    EXPECT_EQ(second.groups[3].blocks.front().str(), "T");
    // The first screen ends on the last S row, not on the heading.
    EXPECT_EQ(screens[0].groups.back().blocks.front().str(), "S");
}

TEST(HelpViewer, PagesAreTheClassicStringsWithoutTheirLastNewline) {
    auto text = testing::makeMenuTextContext();
    ClassicStringSources sources;
    // Twenty source strings are supplied, but only kHelpPageCount pages come back.
    for (int i = 0; i < 20; ++i) sources.english.push_back("PAGE " + std::to_string(i) + "\n\n");
    // A string with no trailing newline stays as it is, while "PAGE 0\n\n" loses only its last
    // newline.
    sources.english[12] = "LAST";
    text->setClassicStrings(sources);
    auto pages = helpPages(*text);
    ASSERT_EQ(pages.size(), static_cast<size_t>(kHelpPageCount));
    EXPECT_EQ(pages[0], "PAGE 0\n");
    EXPECT_EQ(pages[12], "LAST");
}

// Page 0 cuts into three screens, as in the 40-row table case, and each other "SHORT" page into
// one, which makes 15 screens in all.
TEST(HelpViewer, KeysTurnTheScreensWithoutWrapping) {
    auto text = testing::makeMenuTextContext();
    ClassicStringSources sources;
    sources.english.assign(13, "SHORT");
    sources.english[0] = "TITLE\n" + lines("L", 40);
    text->setClassicStrings(sources);
    Vga vga;
    OverlayHost host(vga, nullptr);
    host.open(std::make_unique<HelpViewer>(*text));
    auto& viewer = *dynamic_cast<HelpViewer*>(host.panel());
    ASSERT_EQ(viewer.screenCount(), 15u);
    const struct {
        const char* key;
        size_t screen;
    } steps[] = {
        {"ArrowUp", 0}, {"ArrowDown", 1}, {"PageDown", 2}, {"Numpad2", 3}, {"PageUp", 2}, {"ArrowUp", 1},
    };
    for (const auto& s : steps) {
        // Each step is a full press and release before the screen index is read.
        host.keyDown(s.key, "");
        host.keyUp(s.key);
        EXPECT_EQ(viewer.screen(), s.screen) << s.key;
    }
    // Twenty PageDown presses stop at the last screen, index 14, with no wrap.
    for (int i = 0; i < 20; ++i) host.keyDown("PageDown", "");
    EXPECT_EQ(viewer.screen(), 14u);
    // Escape closes the viewer, which leaves the host with nothing open.
    host.keyDown("Escape", "");
    EXPECT_FALSE(host.isOpen());
}

}  // namespace
}  // namespace kst
