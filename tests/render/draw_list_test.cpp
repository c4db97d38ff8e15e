/*
 * Checks how the draw list picks a blend mode from option bits and round counts, and what each
 * recording call stores in a command. It also checks which frame state begin() clears and which it
 * keeps, and how HUD bars tag the commands they cover. Finally it checks that a mark taken
 * mid-frame rolls commands, bars, tag and framebuffer options back on restore.
 */
#include <gtest/gtest.h>

#include "render/draw_list.h"

using namespace kst;

TEST(RenderDrawList, ModeFollowsOptionsInPriorityOrder) {
    struct Case {
        uint32_t options;
        int rounds;
        BlendMode mode;
    };
    // The rows give the expected priority: DARK_TINT beats SHADOW, SHADOW beats a nonzero round
    // count and ADD, a nonzero round count gives REMAP even over ADD, and kOptRemapSprite alone
    // still gives SET.
    const Case cases[] = {
        {0, 0, BlendMode::SET},
        {kOptRemapSprite, 0, BlendMode::SET},
        {kOptAdd, 0, BlendMode::ADD},
        {kOptAdd, 2, BlendMode::REMAP},
        {0, 1, BlendMode::REMAP},
        {kOptShadow | kOptAdd, 1, BlendMode::SHADOW},
        {kOptDarkTint | kOptShadow, 1, BlendMode::DARK_TINT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blendModeFor(c.options, c.rounds), c.mode) << c.options << "/" << c.rounds;
}

TEST(RenderDrawList, RecordingOperationsFillDefaults) {
    Surface s(8, 6);
    // The command size comes from renderW and renderH, not from the 8x6 pixel size, so c[0]
    // expects 4x3.
    s.renderW = 4;
    s.renderH = 3;
    DrawList dl;
    dl.begin();
    dl.setTag(TAG_FIGHTERS);
    // The second and third arguments are added to each later position: draw(s, 10, 20) is expected
    // at fx 10.25 and fy 19.5.
    dl.setInterpolation(0.5, 0.25, -0.5);
    dl.draw(s, 10, 20);
    dl.drawOffset(s, 1, 2, 48, 95);
    dl.drawSize(s, 1, 2, 16, 12);
    dl.drawRemap(s, 1, 2, 3, 2, kOptRemapSprite);
    dl.drawFull(s, 1, 2, 5, 5, 4, 0, 7, 100, 128, kFlipX | kFlipY, kOptDarkTint);
    // A zero width or a negative height records nothing, so only the five calls above count.
    dl.drawSize(s, 1, 2, 0, 5);  // nothing drawn: not recorded
    dl.drawSize(s, 1, 2, 5, -1);
    ASSERT_EQ(dl.count(), 5u);
    auto c = dl.commands();
    EXPECT_EQ(c[0].surf, &s);
    EXPECT_EQ(c[0].w, 4);
    EXPECT_EQ(c[0].h, 3);
    EXPECT_EQ(c[0].palLimit, 255);
    EXPECT_EQ(c[0].opacity, 255);
    EXPECT_EQ(c[0].tag, TAG_FIGHTERS);
    EXPECT_DOUBLE_EQ(c[0].fx, 10.25);
    EXPECT_DOUBLE_EQ(c[0].fy, 19.5);
    EXPECT_EQ(c[0].bar, kNoBar);
    EXPECT_EQ(c[1].palOffset, 48);
    EXPECT_EQ(c[1].palLimit, 95);
    EXPECT_EQ(c[2].w, 16);
    EXPECT_EQ(c[3].mode, BlendMode::REMAP);
    EXPECT_EQ(c[3].remapOffset, 3);
    EXPECT_EQ(c[4].mode, BlendMode::DARK_TINT);
    EXPECT_EQ(c[4].opacity, 128);
    // kFlipX | kFlipY is expected to be stored as 3.
    EXPECT_EQ(c[4].flip, 3);
}

TEST(RenderDrawList, BeginResetsFrameStateButKeepsTargetAndTag) {
    Surface s(2, 2);
    Surface wide(576, 200);
    DrawList dl;
    dl.begin();
    dl.draw(s, 0, 0);
    dl.pushBar(HudBar{}, 0);
    dl.setFramebufferOptions(kFramebufferPlainResolve);
    dl.setWideStyle(1);
    dl.setWideBackground(&wide);
    dl.setInterpolation(0.3, 0.1, 0.2);
    dl.moveTarget(3, -2);
    dl.setTag(TAG_HUD);
    // The second begin() clears commands, bars, framebuffer options, wide style and background,
    // and interpolation (alpha back to -1). The target move and the tag set before it survive.
    dl.begin();
    EXPECT_EQ(dl.count(), 0u);
    EXPECT_EQ(dl.bars().size(), 0u);
    EXPECT_EQ(dl.framebufferOptions(), 0);
    EXPECT_EQ(dl.wideStyle(), 0);
    EXPECT_EQ(dl.wideBackground(), nullptr);
    EXPECT_EQ(dl.interpAlpha(), -1);
    EXPECT_EQ(dl.subX(), 0);
    EXPECT_EQ(dl.targetMoveX(), 3);
    EXPECT_EQ(dl.targetMoveY(), -2);
    EXPECT_EQ(dl.currentTag(), TAG_HUD);
    // setFramebufferOption sets or clears one bit; kFramebufferPlainResolve is expected to be bit
    // value 1.
    dl.setFramebufferOption(kFramebufferPlainResolve, true);
    EXPECT_EQ(dl.framebufferOptions(), 1);
    dl.setFramebufferOption(kFramebufferPlainResolve, false);
    EXPECT_EQ(dl.framebufferOptions(), 0);
}

TEST(RenderDrawList, BarsMarkTheirCommandsAndMarksRestore) {
    Surface s(2, 2);
    DrawList dl;
    dl.begin();
    dl.draw(s, 0, 0);
    size_t first = dl.count();
    dl.draw(s, 1, 0);
    dl.draw(s, 2, 0);
    dl.draw(s, 3, 0);
    HudBar bar;
    bar.value = 0.5;
    // The command at index `first` gets the new bar's index 0, later commands get kBarContinued,
    // and earlier ones keep kNoBar.
    dl.pushBar(bar, first);
    auto c = dl.commands();
    EXPECT_EQ(c[0].bar, kNoBar);
    EXPECT_EQ(c[1].bar, 0);
    EXPECT_EQ(c[2].bar, kBarContinued);
    EXPECT_EQ(c[3].bar, kBarContinued);
    ASSERT_EQ(dl.bars().size(), 1u);
    EXPECT_EQ(dl.bars()[0].value, 0.5);

    // The mark holds the command count used below as the bar start; restore drops the command and
    // bar added after it.
    auto m = dl.mark();
    dl.setTag(TAG_MENU);
    dl.setFramebufferOptions(1);
    dl.draw(s, 0, 0);
    dl.pushBar(bar, m.count);
    dl.restore(m);
    EXPECT_EQ(dl.count(), 4u);
    EXPECT_EQ(dl.bars().size(), 1u);
    // No tag was set before the mark, so the list's default tag, TAG_SCENERY, comes back.
    EXPECT_EQ(dl.currentTag(), TAG_SCENERY);
    EXPECT_EQ(dl.framebufferOptions(), 0);
}
