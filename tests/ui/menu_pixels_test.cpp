#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixtures.h"
#include "render/draw_list_target.h"
#include "ui/direction_icon.h"
#include "ui/menu.h"
#include "ui/menu_button.h"
#include "ui/menu_frame.h"
#include "ui/menu_grid.h"
#include "ui/menu_key_row.h"
#include "ui/menu_slider.h"

using namespace kst;
using namespace kst::testing;

namespace {

// Rows of the frame at (x, y): '#' for `ink`, 's' for `shadow`, '.' for anything else.
std::vector<std::string> rowsAt(const IndexFrame& f, int x, int y, int w, int h, int ink, int shadow = -1) {
    std::vector<std::string> rows;
    for (int r = 0; r < h; ++r) {
        std::string row;
        for (int c = 0; c < w; ++c) {
            int v = f.at(x + c, y + r);
            row += v == ink ? '#' : v == shadow ? 's' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// The nine keypad directions, drawn with the shadow behind, as the reference shows them.
TEST(MenuPixels, DirectionIcons) {
    const std::vector<std::pair<int, std::vector<std::string>>> icons = {
        {1, {".....#.", "....###", "...###.", "#.###..", "####...", "###....", "####..."}},
        {2, {"..###..", "..###..", "..###..", "#######", ".#####.", "..###..", "...#..."}},
        {3, {".#.....", "###....", ".###...", "..###.#", "...####", "....###", "...####"}},
        {4, {"...#...", "..##...", ".######", "#######", ".######", "..##...", "...#..."}},
        {5, {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."}},
        {6, {"...#...", "...##..", "######.", "#######", "######.", "...##..", "...#..."}},
        {7, {"####...", "###....", "####...", "#.###..", "...###.", "....###", ".....#."}},
        {8, {"...#...", "..###..", ".#####.", "#######", "..###..", "..###..", "..###.."}},
        {9, {"...####", "....###", "...####", "..###.#", ".###...", "###....", ".#....."}},
    };
    DirectionIcons pictures;
    for (const auto& [direction, rows] : icons) {
        SCOPED_TRACE(direction);
        IndexFrame f = renderIndexFrame([&](DrawList& list) {
            DrawListTarget target(list);
            pictures.draw(target, direction, 10, 10, 200, 100);
        });
        EXPECT_EQ(rowsAt(f, 10, 10, 7, 7, 200), rows);
        // The shadow is the same picture one pixel down and right, where the icon leaves it visible.
        std::vector<std::string> shadow, expected;
        for (int r = 0; r < 7; ++r) {
            std::string seen, want;
            for (int c = 0; c < 7; ++c) {
                bool covered = c + 1 < 7 && r + 1 < 7 && rows[r + 1][c + 1] == '#';
                seen += covered ? '*' : f.at(11 + c, 11 + r) == 100 ? 's' : '.';
                want += covered ? '*' : rows[r][c] == '#' ? 's' : '.';
            }
            shadow.push_back(seen);
            expected.push_back(want);
        }
        EXPECT_EQ(shadow, expected);
        EXPECT_EQ(directionIcon(direction).px.size(), 49u);
    }
    EXPECT_THROW(directionIcon(0), Error);
    EXPECT_THROW(directionIcon(10), Error);
}

// Grid style 0 over the shade: lines every 8 pixels from 5 in 252, the border in 251,
// the rest darkened through remap table 4, nothing outside the box.
TEST(MenuPixels, GridStyleZero) {
    MenuRig rig;
    auto menu = std::make_shared<Menu>();
    auto item = std::make_shared<MenuButton>("");
    item->hHint = 20;
    menu->attach(item);
    MenuFrame frame(rig.env, 40, 20, 240, 100);
    frame.setRoot(menu);
    frame.layout();
    IndexFrame f = renderIndexFrame([&](DrawList& list) {
        DrawListTarget target(list);
        frame.render(target);
    });
    const int boxH = 20 + 2 * 8;  // content and two margins
    struct Px {
        int x, y, index;
    };
    const std::vector<Px> expected = {
        {40, 20, 251},
        {279, 20, 251},
        {40, 20 + boxH - 1, 251},
        {279, 20 + boxH - 1, 251},
        {45, 30, 252},
        {53, 30, 252},
        {60, 25, 252},
        {60, 33, 252},
        {45, 25, 252},
        {42, 22, kShaded},
        {50, 28, kShaded},
        {270, 50, kShaded},
        {39, 22, kBackdrop},
        {280, 22, kBackdrop},
        {42, 19, kBackdrop},
        {42, 20 + boxH, kBackdrop},
        {100, 150, kBackdrop},
    };
    for (const Px& p : expected) EXPECT_EQ(f.at(p.x, p.y), p.index) << p.x << "," << p.y;
}

// A selected slider of 10 at 3: its title, then three solid and seven checker
// blocks at the big font's pitch, in the active colour.
TEST(MenuPixels, SliderRow) {
    MenuRig rig;
    int level = 3;
    auto menu = std::make_shared<Menu>();
    menu->background = false;
    menu->attach(std::make_shared<MenuSlider>(
        "A", 10, true, [&] { return level; }, nullptr));
    MenuFrame frame(rig.env, 0, 0, 320, 150);
    frame.setRoot(menu);
    frame.layout();
    IndexFrame f = renderIndexFrame([&](DrawList& list) {
        DrawListTarget target(list);
        frame.render(target);
    });
    const MenuWidget& row = *menu->items[0];
    // Find the title: the left half of a big cell.
    int left = -1, top = -1;
    for (int y = row.y; y < row.y + row.h && left < 0; ++y)
        for (int x = 0; x < 320; ++x)
            if (f.at(x, y) == 255) {
                left = x;
                top = y;
                break;
            }
    ASSERT_GE(left, 0);
    std::vector<std::string> rows = rowsAt(f, left, top, 12 * 8, 8, 255);
    std::vector<std::string> expected;
    for (int y = 0; y < 8; ++y) {
        std::string r = "####............";  // "A" (its left half) then the space
        for (int b = 0; b < 10; ++b)
            for (int x = 0; x < 8; ++x) r += b < 3 || (x + y) % 2 == 0 ? '#' : '.';
        expected.push_back(r);
    }
    EXPECT_EQ(rows, expected);
    // Centred in its row.
    EXPECT_NEAR(left + 12 * 8 / 2, 160, 1);
}

// The help of the selected item: its shaded style-0 box at (8, 148) of 300 x 35 and
// the text in colour 167 centred in the box 284 x 31 at (16, 150).
TEST(MenuPixels, HelpBox) {
    MenuRig rig;
    auto menu = std::make_shared<Menu>();
    menu->attach(std::make_shared<MenuButton>(""));
    menu->items[0]->setHelp("H");
    MenuFrame frame(rig.env, 40, 20, 240, 100);
    frame.setRoot(menu);
    frame.layout();
    IndexFrame f = renderIndexFrame([&](DrawList& list) {
        DrawListTarget target(list);
        frame.render(target);
    });
    EXPECT_EQ(f.at(8, 148), 251);
    EXPECT_EQ(f.at(307, 182), 251);
    EXPECT_EQ(f.at(13, 160), 252);
    EXPECT_EQ(f.at(10, 150), kShaded);
    EXPECT_EQ(f.at(7, 150), kBackdrop);
    EXPECT_EQ(f.at(10, 183), kBackdrop);
    EXPECT_EQ(f.at(308, 150), kBackdrop);
    int minX = 320, maxX = -1, minY = 200, maxY = -1;
    for (int y = 140; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (f.at(x, y) == 167) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    EXPECT_EQ(maxX - minX, 5);
    EXPECT_EQ(maxY - minY, 5);
    EXPECT_NEAR((minX + maxX) / 2.0, 16 + 284 / 2.0, 1);
    EXPECT_NEAR((minY + maxY) / 2.0, 150 + 31 / 2.0, 1);
    // Without help nothing is drawn there.
    menu->items[0]->setHelp("");
    IndexFrame bare = renderIndexFrame([&](DrawList& list) {
        DrawListTarget target(list);
        frame.render(target);
    });
    EXPECT_EQ(bare.at(10, 150), kBackdrop);
}

// A key row: the action's name from the left and the key's name to the right of a
// span of 31 big-font widths centred in the row.
TEST(MenuPixels, KeyRowSpansThirtyOneFontWidths) {
    MenuRig rig;
    std::string keyName = "\x7f";
    auto menu = std::make_shared<Menu>();
    menu->background = false;
    menu->attach(std::make_shared<MenuKeyRow>("\x7f", [&] { return keyName; }));
    MenuFrame frame(rig.env, 0, 0, 320, 150);
    frame.setRoot(menu);
    frame.layout();
    auto inkColumns = [&] {
        IndexFrame f = renderIndexFrame([&](DrawList& list) {
            DrawListTarget target(list);
            frame.render(target);
        });
        const MenuWidget& row = *menu->items[0];
        std::vector<int> cols;
        for (int x = 0; x < 320; ++x)
            if (f.at(x, row.y + row.h / 2) == 255) cols.push_back(x);
        return cols;
    };
    const int left = (320 - 31 * 8) / 2;
    std::vector<int> expected;
    for (int x = 0; x < 8; ++x) expected.push_back(left + x);
    for (int x = 0; x < 8; ++x) expected.push_back(left + 31 * 8 - 8 + x);
    EXPECT_EQ(inkColumns(), expected);
    keyName = "\x7f\x7f";  // read again at the next draw
    std::vector<int> wider = inkColumns();
    EXPECT_EQ(wider.size(), 24u);
    EXPECT_EQ(wider.back(), left + 31 * 8 - 1);
    // In a right-to-left language the key's name comes first.
    rig.text->language().setLanguage("ar");
    std::vector<int> swapped = inkColumns();
    ASSERT_EQ(swapped.size(), 24u);
    EXPECT_EQ(swapped.front(), left);
    EXPECT_EQ(swapped[15], left + 15);  // the key's two blocks from the left
    EXPECT_EQ(swapped[16], left + 31 * 8 - 8);
}

// The other two grid styles, on a 20 x 12 surface: (style, x, y) -> index.
TEST(MenuPixels, GridStylesOneAndTwo) {
    // Style 1: lines at x 5, 10, 15 and y 4, 9 in 172; then (1, 1, 18, 10) in 162 and (0, 0, 18, 10) in 164.
    const std::vector<std::tuple<int, int, int, int>> cases = {
        {1, 0, 0, 164}, {1, 17, 0, 164}, {1, 18, 0, 0},    {1, 0, 9, 164},   {1, 0, 10, 0},
        {1, 2, 9, 164}, {1, 18, 1, 162}, {1, 18, 10, 162}, {1, 1, 10, 162},  {1, 18, 11, 0},
        {1, 19, 11, 0}, {1, 5, 2, 172},  {1, 10, 2, 172},  {1, 2, 4, 172},   {1, 5, 11, 172},
        {1, 3, 3, 0},   {1, 7, 7, 0},    {2, 0, 0, 251},   {2, 19, 11, 251}, {2, 5, 5, 0},
    };
    for (const auto& [style, x, y, index] : cases) {
        auto grid = makeMenuGrid(20, 12, style);
        EXPECT_EQ(grid->getPixel(x, y), index) << style << ": " << x << "," << y;
    }
}
