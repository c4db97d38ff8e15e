#include <gtest/gtest.h>

#include "../ui/menu_fixtures.h"
#include "options_rig.h"
#include "render/draw_list_target.h"

using namespace kst;
using namespace kst::testing;

// OPTIONS > GRAPHICS through the processor's reference of the classic frame.
TEST(OptionsRender, GraphicsPage) {
    OptionsRig rig;
    rig.open({"GRAPHICS"});
    Menu& page = rig.active();
    IndexFrame f = renderIndexFrame([&](DrawList& list) {
        DrawListTarget target(list);
        rig.frame.render(target);
    });
    auto count = [&](int colour, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += f.at(x, y) == colour;
        return n;
    };
    const MenuWidget& visuals = *page.items[0];
    const MenuWidget& done = *page.items.back();
    ASSERT_TRUE(visuals.selected);
    // The page's box is shaded, with the grid's lines and border, and nothing outside it.
    EXPECT_EQ(f.at(page.x + 1, page.y + 2), kShaded);
    EXPECT_GT(count(252, page.x, page.y, page.x + page.w, done.y + done.h), 0);
    EXPECT_EQ(f.at(page.x - 1, page.y + 2), kBackdrop);
    // The selected item in the active colour, the others in the inactive one.
    EXPECT_GT(count(255, page.x, visuals.y, page.x + page.w, visuals.y + visuals.h), 0);
    EXPECT_EQ(count(254, page.x, visuals.y, page.x + page.w, visuals.y + visuals.h), 0);
    EXPECT_EQ(count(255, page.x, visuals.y + visuals.h, page.x + page.w, done.y + done.h), 0);
    for (size_t i = 1; i < page.items.size(); ++i) {
        const MenuWidget& item = *page.items[i];
        EXPECT_GT(count(254, item.x, item.y, item.x + item.w, item.y + item.h), 0) << labelOf(item);
    }
    // Nine items fit the main menu's box with the page's padding of 2.
    EXPECT_LE(done.y + done.h, 5 + 119);
    EXPECT_EQ(done.h, visuals.h);
    // VISUALS' help in the help box, in the help colour.
    EXPECT_GT(count(167, 16, 150, 300, 185), 0);
    EXPECT_EQ(count(167, 0, 0, 320, 140), 0);
}
