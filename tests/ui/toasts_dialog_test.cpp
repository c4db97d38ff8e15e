#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixtures.h"
#include "render/draw_list_target.h"
#include "ui/menu.h"
#include "ui/menu_dialog.h"
#include "ui/toasts.h"

using namespace kst;
using namespace kst::testing;

TEST(Toasts, OneAtATimeForTheirDuration) {
    MenuRig rig;
    Toasts toasts(*rig.text);
    toasts.advance(10000);  // time with nothing to show is not the next toast's
    toasts.show("H", 3500);
    toasts.show("HH", 100);
    toasts.show("", 100);  // nothing to show
    EXPECT_EQ(toasts.current(), "H");
    EXPECT_EQ(toasts.waiting(), 2u);
    toasts.advance(3490);
    EXPECT_EQ(toasts.current(), "H");
    toasts.advance(1000);  // the rest of a toast's time does not eat into the next
    EXPECT_EQ(toasts.current(), "HH");
    toasts.advance(99);
    EXPECT_EQ(toasts.current(), "HH");
    toasts.advance(1);
    EXPECT_EQ(toasts.current(), "");
}

TEST(Toasts, DrawnOverWhatIsBeneath) {
    MenuRig rig;
    Toasts toasts(*rig.text);
    toasts.show("H", 1000);
    Surface cover(320, 200, -1);  // the list keeps a pointer: it must outlive the rendering
    cover.clear(50);
    IndexFrame f = renderIndexFrame([&](DrawList& list) {
        DrawListTarget target(list);
        list.draw(cover, 0, 0);
        toasts.render(target);
    });
    int ink = 0, minX = 320, maxX = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 320; ++x)
            if (f.at(x, y) == kToastColor) {
                ++ink;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_EQ(ink, 36);  // the small font's full "H"
    EXPECT_NEAR((minX + maxX) / 2.0, 160, 1);
    EXPECT_EQ(f.at(minX - 2, 8), kShaded);  // its shaded box
    EXPECT_EQ(f.at(160, 100), 50);
}

TEST(MenuDialog, PlacesItselfAndReportsOnce) {
    MenuRig rig;
    std::vector<MenuDialog::Result> results;
    auto record = [&](MenuDialog::Result r) { results.push_back(r); };
    MenuDialog dialog(rig.env, "A", MenuDialog::Buttons::YES_NO, {"A", "A"}, record, 40, 170);
    EXPECT_EQ(dialog.w, 240);
    EXPECT_EQ(dialog.h, 60);
    EXPECT_EQ(dialog.y, 196 - 60);  // moved up to end by 196
    auto* root = static_cast<Menu*>(dialog.root());
    auto* row = static_cast<Menu*>(root->items.back().get());
    ASSERT_EQ(row->items.size(), 2u);
    EXPECT_EQ(row->items[1]->x - (row->items[0]->x + row->items[0]->w), kDialogButtonGap);
    EXPECT_NEAR(row->items[0]->x - dialog.x, dialog.x + dialog.w - (row->items[1]->x + row->items[1]->w), 1);
    dialog.action(action::RIGHT);
    dialog.action(action::PUNCH);
    dialog.action(action::ESCAPE);  // already answered
    EXPECT_EQ(results, std::vector<MenuDialog::Result>{MenuDialog::Result::NO});
    EXPECT_TRUE(dialog.done());

    results.clear();
    MenuDialog cancel(rig.env, "A", MenuDialog::Buttons::OK, {"A"}, record, 10, 2, 300);
    EXPECT_EQ(cancel.y, 4);  // a tall dialog stops at the top
    cancel.action(action::ESCAPE);
    EXPECT_EQ(results, std::vector<MenuDialog::Result>{MenuDialog::Result::CANCEL});

    EXPECT_THROW(MenuDialog(rig.env, "A", MenuDialog::Buttons::YES_NO, {"A"}, record), Error);
}
