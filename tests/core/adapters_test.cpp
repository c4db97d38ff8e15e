// The loop's palette, drawing and BK views over the real palette state, draw list and scene model.
#include <gtest/gtest.h>

#include "core/error.h"
#include "formats/bk_scene_view.h"
#include "formats/vga_palette.h"
#include "render/draw_list_target.h"

namespace {

// The darkening level 128 is expected to scale each channel by 127/256 with the product shifted
// before truncation, so 200, 100, 50 become 99, 49, 24. Index 0 was set to 9, 9, 9 in the base
// palette, but it is expected to come out black. After the menu colours are applied, index 250 is
// expected to be non-black.
TEST(CoreAdapters, VgaPaletteDarkensAndKeepsMenuColours) {
    kst::Vga vga;
    kst::VgaPalette pal(vga);
    kst::Palette p;
    p.set(10, 200, 100, 50);
    p.set(0, 9, 9, 9);
    pal.setBasePalette(p);
    pal.applyMenuColors();
    pal.recompute();
    EXPECT_EQ(vga.current().get(10), (kst::Rgb{200, 100, 50}));
    EXPECT_EQ(vga.current().get(0), (kst::Rgb{0, 0, 0}));
    EXPECT_NE(vga.current().get(250), (kst::Rgb{0, 0, 0}));
    pal.enableDarkening(128);
    pal.recompute();
    EXPECT_EQ(vga.current().get(10), (kst::Rgb{200 * 127 >> 8, 100 * 127 >> 8, 50 * 127 >> 8}));
    // With darkening still enabled, the colour the transform writes is expected to reach the VGA
    // exactly as written. enableTransform is expected to accept the effect.
    EXPECT_TRUE(pal.enableTransform([](kst::Palette& q) { q.set(10, 1, 2, 3); }));
    pal.recompute();
    EXPECT_EQ(vga.current().get(10), (kst::Rgb{1, 2, 3}));
}

// Each setter on the target is expected to show up in the draw list. The interpolation is read
// back from the target itself. Setting kFramebufferNoRemaps alone is expected to leave the option
// mask at 1.
TEST(CoreAdapters, DrawListTargetForwards) {
    kst::DrawList list;
    kst::DrawListTarget target(list);
    target.begin();
    target.setTag(kst::kTagFighters);
    target.setWideStyle(1);
    target.setFramebufferOption(kst::kFramebufferNoRemaps, true);
    target.setInterpolation(0.25);
    target.moveTarget(3, -2);
    kst::Surface s(4, 4);
    target.draw(s, 1, 2);
    EXPECT_EQ(list.currentTag(), kst::kTagFighters);
    EXPECT_EQ(list.wideStyle(), 1);
    EXPECT_EQ(list.framebufferOptions(), 1);
    EXPECT_EQ(target.interpolation(), 0.25);
    EXPECT_EQ(list.targetMoveX(), 3);
    EXPECT_EQ(list.count(), 1u);
}

// The ids are inserted as 11 and then 3, but the view is expected to list them in ascending order.
TEST(CoreAdapters, BkSceneViewListsAnimationsInFileOrder) {
    auto scene = std::make_shared<kst::BkScene>();
    scene->file = "MAIN.BK";
    scene->background = std::make_shared<kst::Surface>(320, 200);
    scene->palettes.resize(1);
    scene->palettes[0].set(5, 1, 1, 1);
    // Subscripting alone is relied on to create an empty entry for animation 11.
    scene->infos[11];
    scene->infos[3];
    kst::BkSceneView view(scene);
    EXPECT_EQ(view.animationIds(), (std::vector<int>{3, 11}));
    EXPECT_TRUE(view.hasAnimation(11));
    EXPECT_FALSE(view.hasAnimation(4));
    EXPECT_EQ(view.palette(7).get(5), (kst::Rgb{1, 1, 1}));  // out of range: palette 0
    EXPECT_EQ(view.remaps(0), kst::RemapTables{});
    // This scene shares the background but has no palettes or animations, and building a view over
    // it is expected to throw kst::Error.
    auto empty = std::make_shared<kst::BkScene>();
    empty->background = scene->background;
    EXPECT_THROW(kst::BkSceneView{empty}, kst::Error);
}

}  // namespace
