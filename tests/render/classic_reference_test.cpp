/*
 * Tests the software reference of the classic renderer. A DrawList of commands is planned into a
 * FramePlan, rendered into a four-channel code image, and then resolved through a palette and
 * remap tables into RGBA. As the tests read the code channels, red is the palette index, green a
 * remap, tint or shadow code, blue a tint index and alpha an add count. Every run uses a palette
 * whose red equals the index, so a resolved pixel shows which index it became. Its remap tables
 * shift by multiples of ten, so each expected value can be traced by hand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "render/classic_reference.h"
#include "render/viewport.h"

using namespace kst;

namespace {

// Palette colour red = index, so a resolved pixel tells which index it shows.
Palette indexPalette() {
    Palette p;
    // Green and blue are filled too, but shown() reads back only red.
    for (int i = 0; i < 256; ++i) p.set(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7);
    return p;
}

// Table r adds 10 x (r + 1); table 4 is the shade table the tint reads.
RemapTables testRemaps() {
    RemapTables t;
    for (int r = 0; r < kRemapTableCount; ++r)
        for (int i = 0; i < 256; ++i) t.tables[r][i] = static_cast<uint8_t>((i + 10 * (r + 1)) & 255);
    // Table 4 is written after the loop, so it drops its shift: indices below 100 give 170 and the
    // rest give 200.
    for (int i = 0; i < 256; ++i) t.tables[4][i] = static_cast<uint8_t>(i < 100 ? 170 : 200);
    return t;
}

struct Frame {
    CodeImage code;
    RgbaImage rgba;
    // Both images are row-major with four bytes per pixel. Callers keep x and y inside the image,
    // since nothing here checks them.
    const uint8_t* at(int x, int y) const { return &code.px[(static_cast<size_t>(y) * code.w + x) * 4]; }
    int shown(int x, int y) const { return rgba.px[(static_cast<size_t>(y) * rgba.w + x) * 4]; }
};

// Fresh tables and a fresh palette are built on each call, so one DrawList can be run twice and
// the two results compared. ext reaches only the planner.
Frame run(const DrawList& dl, double ext = 0) {
    RemapTables remaps = testRemaps();
    FramePlan plan = planClassicFrame(dl, ext);
    Frame f;
    f.code = renderIndexedReference(plan, remaps);
    f.rgba = resolveReference(f.code, indexPalette(), remaps, dl.framebufferOptions());
    return f;
}

// transparent is the surface's transparent index; -1 means none, so every pixel is drawn, which
// the opaque bases rely on.
Surface solid(int w, int h, uint8_t v, int transparent = 0) {
    Surface s(w, h, transparent);
    s.clear(v);
    return s;
}

}  // namespace

// One pixel at (10, 10) after each case's commands: its four code channels and the
// index it resolves to.
TEST(RenderClassicReference, BlendModesAndOptions) {
    const RemapTables rt = testRemaps();
    Surface base = solid(4, 4, 30, -1);
    Surface one = solid(1, 1, 1);
    Surface nineteen = solid(1, 1, 19);
    Surface ten = solid(1, 1, 10);
    Surface hundred = solid(1, 1, 100);
    Surface sixty = solid(1, 1, 60);
    Surface five = solid(1, 1, 5);
    Surface tint20 = solid(1, 1, 20);
    Surface tint150 = solid(1, 1, 150);
    struct Case {
        const char* name;
        std::function<void(DrawList&)> draw;
        int r, g, b, a;
        int shown;
    };
    // Each case lists the four code channels it expects, then the shown index. For drawOffset, 10
    // + 48 = 58, while 10 + 90 clamps to the limit of 95, and an index already above the limit,
    // such as 100, is left as it is.
    const Case cases[] = {
        {"set", [&](DrawList& d) { d.draw(base, 10, 10); }, 30, 0, 0, 0, 30},
        {"set clears code, tint and add beneath",
         [&](DrawList& d) {
             // Tint and add go down first, so the plain set after them can be seen to zero green,
             // blue and alpha.
             d.drawFull(five, 10, 10, 1, 1, 2, 0, 0, 255, 255, 0, kOptDarkTint);
             d.drawFull(five, 10, 10, 1, 1, 0, 0, 0, 255, 255, 0, kOptAdd);
             d.draw(base, 10, 10);
         },
         30, 0, 0, 0, 30},
        {"palette offset", [&](DrawList& d) { d.drawOffset(ten, 10, 10, 48, 95); }, 58, 0, 0, 0, 58},
        {"palette offset clamped to the limit", [&](DrawList& d) { d.drawOffset(ten, 10, 10, 90, 95); }, 95,
         0, 0, 0, 95},
        {"palette offset clamped at 0", [&](DrawList& d) { d.drawOffset(ten, 10, 10, -20, 95); }, 0, 0, 0, 0,
         0},
        {"index above the limit keeps its value", [&](DrawList& d) { d.drawOffset(hundred, 10, 10, 48, 95); },
         100, 0, 0, 0, 100},
        {"option 1 remaps the sprite",
         [&](DrawList& d) { d.drawFull(ten, 10, 10, 1, 1, 3, 0, 0, 255, 255, 0, kOptRemap); }, 50, 0, 0, 0,
         50},
        {"option 8 keeps indices above 48",
         [&](DrawList& d) {
             // 60 is above 48, so table 3 is skipped and the index stays 60.
             d.drawFull(sixty, 10, 10, 1, 1, 3, 0, 0, 255, 255, 0, kOptRemap | kOptRemapLowOnly);
         },
         60, 0, 0, 0, 60},
        {"option 8 still remaps low indices",
         [&](DrawList& d) {
             // 10 is low, so table 3 still applies: 10 + 40 = 50.
             d.drawFull(ten, 10, 10, 1, 1, 3, 0, 0, 255, 255, 0, kOptRemap | kOptRemapLowOnly);
         },
         50, 0, 0, 0, 50},
        {"remap table row clamped",
         [&](DrawList& d) { d.drawFull(ten, 10, 10, 1, 1, 40, 0, 0, 255, 255, 0, kOptRemap); }, 200, 0, 0, 0,
         200},
        {"remap: one round of table 2",
         [&](DrawList& d) {
             d.draw(base, 10, 10);
             d.drawRemap(one, 10, 10, 1, 1, 0);  // code 1 + 19 + 1 = 21: table 2, one round
         },
         30, 21, 0, 0, rt.tables[2][30]},
        {"remap: pixel 19 adds a round",
         [&](DrawList& d) {
             d.draw(base, 10, 10);
             d.drawRemap(nineteen, 10, 10, 1, 1, 0);  // 1 + 19 + 19 = 39: table 1, two rounds
         },
         30, 39, 0, 0, rt.tables[1][rt.tables[1][30]]},
        {"remap code clamped at 255",
         [&](DrawList& d) {
             d.draw(base, 10, 10);
             // Thirteen rounds of table 8 add 13 x 90 = 1170 to 30, and 1200 wraps to 176.
             d.drawRemap(hundred, 10, 10, 100, 9, 0);  // 100 + 171 + 100 > 255: table 8, 13 rounds
         },
         30, 255, 0, 0, (30 + 13 * 90) & 255},
        {"add",
         [&](DrawList& d) {
             d.draw(base, 10, 10);
             // The add sprite's value, 1, becomes the alpha add count, and the resolve raises 30
             // to 90.
             d.drawFull(one, 10, 10, 1, 1, 0, 0, 0, 255, 255, 0, kOptAdd);
         },
         30, 0, 0, 1, 90},
        {"add past the palette is clamped",
         [&](DrawList& d) {
             d.draw(base, 10, 10);
             // A count of 5 would push 30 far past 255, so the shown index is clamped.
             d.drawFull(five, 10, 10, 1, 1, 0, 0, 0, 255, 255, 0, kOptAdd);
         },
         30, 0, 0, 5, 255},
        {"dark tint blends toward the pixel behind",
         [&](DrawList& d) {
             d.draw(base, 10, 10);
             // Twelve rounds of table 0 add 120 to the tint index 20, so the pixel shows 140.
             d.drawFull(tint20, 10, 10, 1, 1, 0, 0, 0, 255, 255, 0, kOptDarkTint);
         },
         // behind = 1 + clamp(170 - 168, 0, 7) * 2 = 5; idx = 16 + (4 * 3 + 10) / 5 = 20; then 12 rounds of
         // table 0.
         30, 228, 20, 0, (20 + 12 * 10) & 255},
        {"opaque dark tint shows its own index",
         [&](DrawList& d) {
             d.draw(base, 10, 10);
             // The code is still 228, as with tint 20, yet the pixel shows the tint's own 150 and
             // not a blend.
             d.drawFull(tint150, 10, 10, 1, 1, 0, 0, 0, 255, 255, 0, kOptDarkTint);
         },
         30, 228, 150, 0, 150},
        {"dark tint clears the add count",
         [&](DrawList& d) {
             d.drawFull(five, 10, 10, 1, 1, 0, 0, 0, 255, 255, 0, kOptAdd);
             // Nothing was set here first, so red stays 0; the tint resets the add count of 5 that
             // alpha held.
             d.drawFull(tint150, 10, 10, 1, 1, 0, 0, 0, 255, 255, 0, kOptDarkTint);
         },
         0, 228, 150, 0, 150},
        {"dark tint under a shade shows the tint index",
         [&](DrawList& d) {
             d.draw(base, 10, 10);
             // The shade's table 4 is applied to the tint index 20, not to the 30 beneath, so it
             // gives 170.
             d.drawFull(tint20, 10, 10, 1, 1, 0, 0, 0, 255, 255, 0, kOptDarkTint);
             d.drawRemap(one, 10, 10, 3, 1, 0);  // shade panel: code 23, table 4, one round
         },
         30, 23, 20, 0, rt.tables[4][20]},
    };
    for (const auto& c : cases) {
        // Names the case in any failure. Each case gets its own DrawList, started with begin().
        SCOPED_TRACE(c.name);
        DrawList dl;
        dl.begin();
        c.draw(dl);
        Frame f = run(dl);
        // Every case draws at (10, 10), so only that pixel is checked.
        const uint8_t* p = f.at(10, 10);
        EXPECT_EQ(p[0], c.r);
        EXPECT_EQ(p[1], c.g);
        EXPECT_EQ(p[2], c.b);
        EXPECT_EQ(p[3], c.a);
        EXPECT_EQ(f.shown(10, 10), c.shown);
    }
}

TEST(RenderClassicReference, TransparentIndexIsNotDrawn) {
    Surface s(2, 1, std::vector<uint8_t>{0, 9}, 0);
    Surface none(2, 1, std::vector<uint8_t>{0, 9}, -1);
    DrawList dl;
    dl.begin();
    Surface base = solid(2, 2, 30, -1);
    // The opaque base puts 30 at all four pixels first.
    dl.draw(base, 0, 0);
    // s has transparent index 0, so its first pixel leaves the 30 beneath, while none has no
    // transparent index and overwrites it with 0.
    dl.draw(s, 0, 0);
    dl.draw(none, 0, 1);
    Frame f = run(dl);
    EXPECT_EQ(f.at(0, 0)[0], 30);
    EXPECT_EQ(f.at(1, 0)[0], 9);
    EXPECT_EQ(f.at(0, 1)[0], 0);  // no transparent index: 0 is drawn
    EXPECT_EQ(f.at(1, 1)[0], 9);
}

TEST(RenderClassicReference, ShadowsCountCoveringTexelsAndKeepTheDeepest) {
    // One column: rows 0..5 hold 0 0 1 1 1 0 (0 transparent).
    Surface sprite(1, 6, std::vector<uint8_t>{0, 0, 1, 1, 1, 0}, 0);
    Surface full = solid(1, 6, 3);
    Surface base = solid(4, 8, 30, -1);
    DrawList dl;
    dl.begin();
    dl.draw(base, 0, 0);
    // The shadow keeps red at 30 and writes 18 plus the count of opaque texels in each row's
    // window into green.
    dl.drawFull(sprite, 0, 0, 1, 6, -1, 1, 0, 255, 255, 0, kOptShadow);
    Frame f = run(dl);
    // Texel rows r-1..r+2: row 0 sees 1, row 1 sees 2 (rows 2,3), row 2 sees 3, row 3 sees 3, row 4 sees 2,
    // row 5 sees 1 (row 4 only; rows 6 and 7 are the transparent border).
    const int expected[] = {1, 2, 3, 3, 2, 1};
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ(f.at(0, y)[1], 18 + expected[y]) << y;
        // A count of n resolves as one round of table n - 1 on the 30 beneath; for example, a
        // count of 3 shows 30 + 30 = 60.
        EXPECT_EQ(f.shown(0, y), testRemaps().tables[expected[y] - 1][30]) << y;
    }
    // A second, deeper shadow over the first wins; a shallower one does not lower it.
    dl.drawFull(full, 0, 0, 1, 6, -1, 1, 0, 255, 255, 0, kOptShadow);
    dl.drawFull(sprite, 0, 0, 1, 6, -1, 1, 0, 255, 255, 0, kOptShadow);
    f = run(dl);
    EXPECT_EQ(f.at(0, 0)[1], 18 + 3);  // rows -1 (border) .. 2 of the full column: 3
    // Row 2 sees rows 1 to 4 of the full column, all of them opaque, so the new 4 replaces the
    // earlier 3.
    EXPECT_EQ(f.at(0, 2)[1], 18 + 4);
    EXPECT_EQ(f.at(0, 0)[0], 30);  // the index beneath stays
    // An empty neighbourhood draws nothing at all.
    Surface empty = solid(1, 6, 0);
    DrawList d2;
    d2.begin();
    d2.draw(base, 0, 0);
    d2.drawFull(empty, 0, 0, 1, 6, -1, 1, 0, 255, 255, 0, kOptShadow);
    EXPECT_EQ(run(d2).at(0, 3)[1], 0);
}

TEST(RenderClassicReference, PlainResolveIgnoresRemapsAndTints) {
    Surface base = solid(2, 2, 30, -1);
    Surface one = solid(1, 1, 1);
    Surface tint = solid(1, 1, 150);
    DrawList dl;
    dl.begin();
    // With this option the resolve shows the plain red index even where remap and tint codes are
    // set, but adds still count.
    dl.setFramebufferOptions(kFramebufferPlainResolve);
    dl.draw(base, 0, 0);
    dl.drawRemap(one, 0, 0, 1, 1, 0);
    dl.drawFull(tint, 1, 0, 1, 1, 0, 0, 0, 255, 255, 0, kOptDarkTint);
    dl.drawFull(one, 0, 1, 1, 1, 0, 0, 0, 255, 255, 0, kOptAdd);
    Surface five = solid(1, 1, 5);
    dl.drawFull(five, 1, 1, 1, 1, 0, 0, 0, 255, 255, 0, kOptAdd);
    Frame f = run(dl);
    EXPECT_EQ(f.shown(0, 0), 30);
    EXPECT_EQ(f.shown(1, 0), 30);
    // Only the add changes what is shown: 30 becomes 90.
    EXPECT_EQ(f.shown(0, 1), 90);
    EXPECT_EQ(f.shown(1, 1), 255);  // 30 + 300, clamped
}

TEST(RenderClassicReference, FlipsMirrorTheSource) {
    // 3 x 2: row 0 = 1 2 3, row 1 = 4 5 6.
    Surface s(3, 2, std::vector<uint8_t>{1, 2, 3, 4, 5, 6}, 0);
    struct Case {
        int flip;
        int row0[3], row1[3];
    };
    const Case cases[] = {{0, {1, 2, 3}, {4, 5, 6}},
                          {kFlipX, {3, 2, 1}, {6, 5, 4}},
                          {kFlipY, {4, 5, 6}, {1, 2, 3}},
                          {kFlipX | kFlipY, {6, 5, 4}, {3, 2, 1}}};
    // The flip bits mirror the columns, the rows, or both, which amounts to a half turn.
    for (const auto& c : cases) {
        DrawList dl;
        dl.begin();
        dl.drawFull(s, 5, 7, 3, 2, 0, 0, 0, 255, 255, c.flip, 0);
        Frame f = run(dl);
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(f.at(5 + x, 7)[0], c.row0[x]) << c.flip;
            EXPECT_EQ(f.at(5 + x, 8)[0], c.row1[x]) << c.flip;
        }
    }
}

TEST(RenderClassicReference, ScaledDrawingSamplesNearest) {
    Surface s(4, 1, std::vector<uint8_t>{1, 2, 3, 4}, 0);
    DrawList dl;
    dl.begin();
    dl.drawSize(s, 0, 0, 8, 1);  // each texel twice
    dl.drawSize(s, 0, 1, 2, 1);  // texels 1 and 3 (pixel centres at 1/4 and 3/4)
    dl.drawSize(s, 0, 2, 3, 1);  // centres at 4/6, 2, 20/6 of the source: texels 0, 2, 3
    Frame f = run(dl);
    const int wide[] = {1, 1, 2, 2, 3, 3, 4, 4};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(f.at(x, 0)[0], wide[x]);
    EXPECT_EQ(f.at(0, 1)[0], 2);
    EXPECT_EQ(f.at(1, 1)[0], 4);
    // Centre 2 lands exactly on a texel edge and takes texel 2, the one to its right.
    EXPECT_EQ(f.at(0, 2)[0], 1);
    EXPECT_EQ(f.at(1, 2)[0], 3);
    EXPECT_EQ(f.at(2, 2)[0], 4);
}

TEST(RenderClassicReference, TranslucencyIsAFixedHalfPattern) {
    Surface s = solid(64, 64, 7);
    DrawList dl;
    dl.begin();
    // Opacity 128 of 255 over a 64 x 64 square. Whether a pixel is dropped depends only on its
    // position, so two runs of the same list give identical codes.
    dl.drawFull(s, 100, 100, 64, 64, 0, 0, 0, 255, 128, 0, 0);
    Frame a = run(dl);
    Frame b = run(dl);
    EXPECT_EQ(a.code.px, b.code.px);
    int drawn = 0;
    for (int y = 100; y < 164; ++y)
        for (int x = 100; x < 164; ++x) drawn += a.at(x, y)[0] == 7;
    EXPECT_GT(drawn, 64 * 64 * 40 / 100);
    // The check that follows flips y as 199 - y, so the pattern's rows count up from the bottom of
    // the 200-row frame.
    EXPECT_LT(drawn, 64 * 64 * 60 / 100);
    // Each drawn pixel is one whose noise value is at most the opacity.
    for (int y = 100; y < 164; ++y)
        for (int x = 100; x < 164; ++x) EXPECT_EQ(a.at(x, y)[0] == 7, !ditherDrops(x, 199 - y, 128));
}

TEST(RenderClassicReference, HiresSurfacesSupersampleTheFrame) {
    // A 2 x 2 native letter stored at four times the resolution.
    std::vector<uint8_t> px(64);
    for (int i = 0; i < 64; ++i) px[i] = static_cast<uint8_t>(1 + i);
    Surface letter(8, 8, px, 0);
    // renderW and renderH give the size drawn in native pixels, so the 8 x 8 data holds four
    // texels per native pixel on each axis.
    letter.renderW = 2;
    letter.renderH = 2;
    Surface sprite(1, 1, std::vector<uint8_t>{9}, 0);
    DrawList dl;
    dl.begin();
    dl.draw(sprite, 0, 0);
    dl.draw(letter, 10, 10);
    FramePlan plan = planClassicFrame(dl, 0);
    // The planner takes the scale from that ratio, 8 / 2 = 4, and the frame grows to 320 x 4 by
    // 200 x 4, which is 1280 x 800.
    EXPECT_EQ(plan.scale, 4);
    Frame f = run(dl);
    EXPECT_EQ(f.code.w, 1280);
    EXPECT_EQ(f.code.h, 800);
    // The plain sprite covers 4 x 4 image pixels; the letter keeps every texel.
    EXPECT_EQ(f.at(3, 3)[0], 9);
    // The one-pixel sprite covers image columns 0 to 3, so column 4 keeps the cleared 0.
    EXPECT_EQ(f.at(4, 0)[0], 0);
    // The letter at native (10, 10) starts at image (40, 40) and lays out its 8 x 8 texels one to
    // one.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(f.at(40 + x, 40 + y)[0], 1 + y * 8 + x);
}

TEST(RenderClassicReference, WideBackgroundReplacesThePlainOne) {
    Surface bg = solid(320, 200, 40, -1);
    // Tagged as a background, this 320-wide surface is swapped for the 576-wide variant set below.
    bg.source.kind = "background";
    Surface wide(576, 200, -1);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 576; ++x) wide.data[y * 576 + x] = static_cast<uint8_t>(x & 255);
    Surface sprite = solid(1, 1, 9);
    DrawList dl;
    dl.begin();
    dl.setWideStyle(1);
    dl.setWideBackground(&wide);
    dl.draw(sprite, 0, 0);
    dl.draw(bg, 0, 0);  // replaced even when not first; the wide one goes under everything
    // ext is about 53.3 native columns on each side. n is its whole part, 53, and the frame
    // becomes 320 + 2 x 53 = 426 columns.
    const double ext = 160.0 / 3.0;
    FramePlan plan = planClassicFrame(dl, ext);
    EXPECT_EQ(plan.n, 53);
    EXPECT_EQ(plan.columns, 426);
    // One quad is the wide background and the other is the sprite.
    ASSERT_EQ(plan.quads.size(), 2u);
    Frame f = run(dl, ext);
    EXPECT_EQ(f.code.w, 426);
    // The variant sits centred, starting (576 - 320) / 2 = 128 columns left of native 0, so image
    // column 0 (native -53) shows x = 75.
    EXPECT_EQ(f.at(0, 5)[0], 128 - 53);
    // Column 425 reads x = 75 + 425 = 500, which the test pattern wraps to 244.
    EXPECT_EQ(f.at(425, 5)[0], (128 - 53 + 425) & 255);
    EXPECT_EQ(f.at(53, 0)[0], 9);  // the sprite at native 0 moves by n

    // Without the wide style nothing widens; without a variant the plain one draws shifted.
    dl.setWideStyle(0);
    // With style 0 the extension is ignored and the frame keeps its 320 columns.
    EXPECT_EQ(planClassicFrame(dl, ext).columns, 320);
    dl.setWideStyle(1);
    dl.setWideBackground(nullptr);
    Frame g = run(dl, ext);
    // The plain background, shifted right by n, leaves the first 53 columns at 0 and begins at
    // column 53.
    EXPECT_EQ(g.at(0, 5)[0], 0);
    EXPECT_EQ(g.at(53, 5)[0], 40);
}

TEST(RenderClassicReference, PlanSkipsWhatCannotBeDrawn) {
    // A 4090-wide surface is refused and counted in tooLarge, not drawn.
    Surface huge(4090, 2, 0);
    Surface tiny = solid(1, 1, 3);
    DrawList dl;
    dl.begin();
    dl.draw(huge, 0, 0);
    dl.draw(tiny, -5, 0);   // off the frame
    dl.draw(tiny, 0, 200);  // below the frame
    // The two off-frame draws are not counted against the limit, so of these kMaxQuads + 3 draws
    // exactly 3 go over it.
    for (int i = 0; i < kMaxQuads + 3; ++i) dl.draw(tiny, i % 320, 0);
    FramePlan plan = planClassicFrame(dl, 0);
    EXPECT_EQ(plan.tooLarge, 1);
    EXPECT_EQ(plan.quads.size(), static_cast<size_t>(kMaxQuads));
    EXPECT_EQ(plan.overLimit, 3);
}

TEST(RenderClassicReference, CaptureReplaysSetCommandsOnly) {
    Surface bg = solid(320, 200, 40, -1);
    Surface s(2, 1, std::vector<uint8_t>{0, 12}, 0);
    Surface remap = solid(4, 4, 1);
    DrawList dl;
    dl.begin();
    Surface before = solid(320, 200, 99, -1);
    dl.draw(before, 0, 0);
    // Replay starts at first, so the 99 background drawn before it is left out.
    size_t first = dl.count();
    dl.draw(bg, 0, 0);
    dl.drawFull(s, 11, 21, 2, 1, 3, 0, 5, 255, 255, kFlipX, kOptRemap);
    dl.drawRemap(remap, 10, 20, 0, 1, 0);
    // Captures the 4 x 3 rectangle at (10, 20) from the set commands only. The remap command is
    // not replayed, so its value 1 never appears.
    Surface pic = captureSetCommands(dl, first, 10, 20, 4, 3, testRemaps());
    ASSERT_EQ(pic.w, 4);
    ASSERT_EQ(pic.h, 3);
    EXPECT_EQ(pic.getPixel(0, 0), 40);
    // Capture (1, 1) is image (11, 21), where kFlipX puts the 12 that becomes 12 + 5 + 40 = 57.
    EXPECT_EQ(pic.getPixel(1, 1), (12 + 5 + 40) & 255);  // flipped, offset, then table 3
    EXPECT_EQ(pic.getPixel(2, 1), 40);                   // transparent stays
    EXPECT_EQ(pic.getPixel(3, 2), 40);
}
