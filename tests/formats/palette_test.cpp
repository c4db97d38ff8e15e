/*
 * Tests the palette code, from the 6-bit file form through the per-entry transforms to the Vga
 * palette state. The Vga state holds a base palette plus a short queue of transforms. A render
 * rebuilds the current palette from the base, running each queued transform once, and reports
 * whether anything was recomputed. Darkening is tracked separately as a fade factor, so an
 * undarkened palette can be read beside the current one. Further tests cover the fixed menu
 * colours and green ramp, the alternate palette file, and the copying of robot colour slots into
 * the pilot and base palettes.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/palette_transforms.h"
#include "core/vga.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"
#include "formats/altpals.h"
#include "formats/fixed_colors.h"
#include "formats/palette_file.h"
#include "formats/robot_colors.h"

namespace kst {
namespace {

// Each case reads one 6-bit value into all three channels of entry 7 and writes it back. The
// written bytes must equal the input, so widening to 8 bits and narrowing back loses nothing for
// these values.
TEST(FormatsPalette, SixBitFileForm) {
    struct {
        uint8_t file, memory;
    } cases[] = {{0, 0}, {63, 255}, {32, 130}, {1, 4}};
    for (auto c : cases) {
        std::vector<uint8_t> bytes{c.file, c.file, c.file};
        BinaryReader r(bytes);
        Palette p;
        readPaletteRange(r, p, 7, 1);
        EXPECT_EQ(p.get(7), (Rgb{c.memory, c.memory, c.memory}));
        BinaryWriter w;
        writePaletteRange(w, p, 7, 1);
        EXPECT_EQ(w.view(), bytes);
    }
}

// Returns a palette in which only entry i is set; all other entries keep their default values.
Palette onlyEntry(int i, Rgb c) {
    Palette p;
    p.set(i, c);
    return p;
}

TEST(FormatsPaletteTransforms, Arithmetic) {
    // darken: (c * (255 - t)) >> 8 on all entries
    Palette p = onlyEntry(3, {200, 100, 1});
    // Traced example: 200 * 200 >> 8 = 156, 100 * 200 >> 8 = 78, and 1 * 200 >> 8 = 0. The factor
    // is 200/256, and any amount of 255 or more gives 0.
    darkenPalette(p, 55);
    EXPECT_EQ(p.get(3), (Rgb{156, 78, 0}));
    EXPECT_DOUBLE_EQ(darkenFactor(55), 200 / 256.0);
    EXPECT_DOUBLE_EQ(darkenFactor(300), 0.0);

    // tint toward entry 0 (black): l = (128 * 200) >> 8 = 100;
    // r: 200 + ((100 * -200) >> 8) = 200 - 79 (arithmetic shift rounds down) = 121
    p = onlyEntry(3, {200, 100, 0});
    tintTowardEntry(p, 3, 4, 0, 128);
    EXPECT_EQ(p.get(3), (Rgb{121, 60, 0}));
    // toward white: l = (255 * 100) >> 8 = 99; r: 100 + ((99 * 155) >> 8) = 159, g: (99 * 255) >> 8 = 98
    p = onlyEntry(3, {100, 0, 0});
    p.set(9, 255, 255, 255);
    tintTowardEntry(p, 3, 4, 9, 255);
    EXPECT_EQ(p.get(3), (Rgb{159, 98, 98}));

    // blend: (c * (255 - a) + ck * a) >> 8
    p = onlyEntry(3, {200, 100, 0});
    p.set(9, 0, 0, 255);
    blendTowardEntry(p, 3, 4, 9, 64);
    // Traced example: r is 200 * 191 >> 8 = 149, g is 100 * 191 >> 8 = 74, and b is 255 * 64 >> 8
    // = 63.
    EXPECT_EQ(p.get(3), (Rgb{149, 74, 63}));
    // only the range changes, and a range holding the reference uses its colour from before
    p = onlyEntry(3, {200, 100, 0});
    p.set(4, 10, 10, 10);
    p.set(5, 50, 50, 50);
    // The range 3..5 covers entries 3 and 4. Entry 4 blends toward entry 3's old colour: r = (10 *
    // 127 + 200 * 128) >> 8 = 104, g = (10 * 127 + 100 * 128) >> 8 = 54, b = 1270 >> 8 = 4.
    blendTowardEntry(p, 3, 5, 3, 128);
    EXPECT_EQ(p.get(4), (Rgb{104, 54, 4}));
    EXPECT_EQ(p.get(5), (Rgb{50, 50, 50}));

    // tint toward a value: m = 200; r: 200 + trunc(trunc(trunc(-196 * 100 / 256) * 200) / 256)
    //   = 200 + trunc(-76 * 200 / 256) = 200 - 59 = 141
    p = onlyEntry(3, {200, 4, 0});
    tintTowardValue(p, 3, 4, 4, 100);
    EXPECT_EQ(p.get(3), (Rgb{141, 4, 0}));
    // clamped to 0..255
    p = onlyEntry(3, {255, 255, 255});
    // A target far past 255 must still leave every channel at 255.
    tintTowardValue(p, 3, 4, 2000, 255);
    EXPECT_EQ(p.get(3), (Rgb{255, 255, 255}));
}

// render returns true only when it rebuilt the palette, and each rebuild bumps paletteVersion
// once. Three rebuilds happen after v is read: after the base change, with the transform, and the
// restoring one.
TEST(FormatsVga, RecomputesOnlyWhenSomethingChanged) {
    Vga vga;
    EXPECT_TRUE(vga.render());  // a fresh state is dirty
    EXPECT_FALSE(vga.render());
    uint32_t v = vga.paletteVersion();
    vga.setBaseIndex(5, 10, 20, 30);
    EXPECT_TRUE(vga.render());
    EXPECT_EQ(vga.current().get(5), (Rgb{10, 20, 30}));
    vga.enableTransform([](Palette& p, PaletteTransformPass&) { p.set(5, 0, 0, 0); });
    EXPECT_TRUE(vga.render());
    EXPECT_EQ(vga.current().get(5), (Rgb{}));
    // The tick after transforms ran recomputes once more, restoring the base.
    EXPECT_TRUE(vga.render());
    EXPECT_EQ(vga.current().get(5), (Rgb{10, 20, 30}));
    EXPECT_FALSE(vga.render());
    EXPECT_EQ(vga.paletteVersion(), v + 3);
}

// Only eight transforms are queued, and enableTransform returns false for the ninth. Each
// transform adds 1 to red, so a red of 8 shows that all eight ran in a single render.
TEST(FormatsVga, NinthTransformIsDropped) {
    Vga vga;
    Palette p;
    p.set(1, 0, 0, 0);
    vga.setBasePalette(p);
    for (int i = 0; i < 9; ++i) {
        bool queued = vga.enableTransform([](Palette& pal, PaletteTransformPass&) {
            Rgb c = pal.get(1);
            pal.set(1, static_cast<uint8_t>(c.r + 1), 0, 0);
        });
        EXPECT_EQ(queued, i < 8);
    }
    vga.render();
    EXPECT_EQ(vga.current().get(1).r, 8);
}

// fade() reports only the darkening factor. current gets darkened and then blended toward black:
// (156 * 127) >> 8. undarkened skips the darkening: (200 * 127) >> 8. On the next render no
// transform is queued, so fade returns to 1.0 and the two palettes match.
TEST(FormatsVga, DarkeningCountsIntoFadeAndStaysOutOfUndarkened) {
    Vga vga;
    Palette p;
    p.set(1, 200, 200, 200);
    vga.setBasePalette(p);
    vga.enableTransform(darkenTransform(55));
    vga.enableTransform([](Palette& pal, PaletteTransformPass&) { blendTowardEntry(pal, 1, 2, 0, 128); });
    vga.render();
    EXPECT_DOUBLE_EQ(vga.fade(), 200 / 256.0);
    EXPECT_EQ(vga.current().get(1).r, (156 * 127) >> 8);
    EXPECT_EQ(vga.undarkened().get(1).r, (200 * 127) >> 8);
    vga.render();
    EXPECT_DOUBLE_EQ(vga.fade(), 1.0);
    EXPECT_EQ(vga.undarkened(), vga.current());
}

TEST(FormatsVga, BaseOperations) {
    Vga vga;
    Palette p;
    for (int i = 0; i < 256; ++i) p.set(i, uint8_t(i), uint8_t(i), uint8_t(i));
    vga.setBasePalette(p);
    vga.pushPalette();
    // The copy behaves like memmove across overlapping ranges, so entry 14 receives entry 13's
    // original value rather than an already-copied one.
    vga.copyBaseRange(11, 10, 4);  // overlapping: 10..13 to 11..14
    EXPECT_EQ(vga.base().get(11).r, 10);
    EXPECT_EQ(vga.base().get(14).r, 13);
    // The end of the range is excluded: entry 101 is halved from 101 to 50, while entry 102 keeps
    // 102.
    vga.mulBasePalette(100, 102, 0.5);
    EXPECT_EQ(vga.base().get(101).r, 50);
    EXPECT_EQ(vga.base().get(102).r, 102);
    // popPalette restores the base pushed before the copy and the multiply, undoing both.
    vga.popPalette();
    EXPECT_EQ(vga.base(), p);
    uint32_t rv = vga.remapVersion();
    // Setting remap tables bumps remapVersion by exactly one, even when the tables are
    // default-constructed.
    vga.setRemaps(RemapTables());
    EXPECT_EQ(vga.remapVersion(), rv + 1);
}

TEST(FormatsFixedColors, MenuColoursAndGreenRamp) {
    Palette p;
    p.set(0, 9, 9, 9);
    applyFixedColors(p);
    EXPECT_EQ(p.get(0), (Rgb{}));
    EXPECT_EQ(p.get(250), (Rgb{0, 0, expand6(42)}));
    EXPECT_EQ(p.get(255), (Rgb{expand6(20), 255, expand6(20)}));
    struct {
        int step, t;
    } cases[] = {{0, 0}, {8, 8}, {9, 7}, {15, 1}, {16, 0}, {-1, 1}};
    for (auto c : cases) {
        Rgb e = kGreenRamp6[c.t];
        EXPECT_EQ(greenRampColor(c.step), (Rgb{expand6(e.r), expand6(e.g), expand6(e.b)})) << c.step;
    }
}

TEST(FormatsAltPals, ElevenPalettes) {
    AltPals pals;
    pals[0].set(17, 4, 8, 12);
    pals[10].set(255, 255, 255, 255);
    auto bytes = writeAltPals(pals);
    // There are eleven palettes of 256 entries, each entry 3 bytes, so 11 * 768 = 8448 bytes.
    ASSERT_EQ(bytes.size(), 8448u);
    EXPECT_EQ(parseAltPals(bytes), pals);
    // Removing the last byte must make parsing throw, with a message that names both the actual
    // size and the needed size.
    bytes.pop_back();
    try {
        parseAltPals(bytes);
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "ALTPALS: file too small (8447 bytes, 8448 needed)");
    }
}

TEST(FormatsRobotColors, SlotsRampsAndPhoto) {
    Palette alt, photo, pilot;
    for (int i = 0; i < 256; ++i) alt.set(i, uint8_t(i), 0, 0);
    for (int i = 0; i < 48; ++i) photo.set(i, 0, uint8_t(i), 0);
    pilot.set(0, 1, 2, 3);
    // color3 fills slot 0, color2 slot 1, color1 slot 2
    applyRobotColors(pilot, /*color1*/ 2, /*color2*/ kPhotoColor, /*color3*/ 15, alt, &photo);
    EXPECT_EQ(pilot.get(0), (Rgb{1, 2, 3}));  // entry 0 keeps its colour
    EXPECT_EQ(pilot.get(1), (Rgb{241, 0, 0}));
    EXPECT_EQ(pilot.get(15), (Rgb{255, 0, 0}));
    EXPECT_EQ(pilot.get(16), (Rgb{0, 16, 0}));
    EXPECT_EQ(pilot.get(31), (Rgb{0, 31, 0}));
    EXPECT_EQ(pilot.get(32), (Rgb{32, 0, 0}));
    EXPECT_EQ(pilot.get(47), (Rgb{47, 0, 0}));

    // Values past the ramps, or the photo with no photo, leave the slot alone.
    Palette before = pilot;
    // Each of these values, and the photo choice with a null photo, must leave the palette exactly
    // as it was.
    for (int bad : {17, 255, -1}) chooseRobotColor(pilot, 2, bad, alt, &photo);
    chooseRobotColor(pilot, 1, kPhotoColor, alt, nullptr);
    EXPECT_EQ(pilot, before);

    Vga vga;
    // For argument 1, pilot entries 1..47 land at base entries 49..95, while base entries 48 and
    // 96 stay untouched.
    applyPilotColors(vga, pilot, 1);
    EXPECT_EQ(vga.base().get(48), (Rgb{}));
    EXPECT_EQ(vga.base().get(49), pilot.get(1));
    EXPECT_EQ(vga.base().get(95), pilot.get(47));
    EXPECT_EQ(vga.base().get(96), (Rgb{}));
}

TEST(FormatsRobotColors, RampStretchInSinglePrecision) {
    Palette pilot;
    pilot.set(0, 0, 0, 0);
    pilot.set(1, 100, 255, 1);
    pilot.set(15, 7, 7, 7);
    // Pilot entries 0..15 are stretched over 0..31. Entry 1 is computed in float: g = 0.48387 *
    // 255 + 0.5 = 123.9, truncated to 123, and b = 0.48387 + 0.5 truncated to 0.
    Palette out = rampStretch(pilot);
    EXPECT_EQ(out.get(0), (Rgb{0, 0, 0}));
    // i = 1: a = 15/31 = 0.48387; 0.51613 * 0 + 0.48387 * 100 + 0.5 = 48.887
    EXPECT_EQ(out.get(1), (Rgb{48, 123, 0}));
    EXPECT_EQ(out.get(31), (Rgb{7, 7, 7}));
    Vga vga;
    Palette base;
    base.set(0, 9, 9, 9);
    base.set(96, 9, 9, 9);
    vga.setBasePalette(base);
    // Only entries inside the stretched ramp change; base entries 0 and 96 keep 9, 9, 9.
    applyRampStretch(vga, pilot);
    EXPECT_EQ(vga.base().get(0), (Rgb{9, 9, 9}));
    EXPECT_EQ(vga.base().get(1), (Rgb{48, 123, 0}));
    EXPECT_EQ(vga.base().get(96), (Rgb{9, 9, 9}));
}

}  // namespace
}  // namespace kst
