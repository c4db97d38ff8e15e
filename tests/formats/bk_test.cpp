/*
 * Tests reading and writing of BK scene files and building a scene model from them. Seeded random
 * models and the small fixture must round-trip byte for byte. Hand-built byte streams check the
 * record chain, the terminator and the exact error texts in strict and relaxed reading. Writer
 * refusals are checked on both sides of each limit, followed by mod arena completion and the scene
 * builder with its widened background. errorOf turns any thrown Error into its message, so every
 * expectation is a string comparison.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "data/binary_writer.h"
#include "formats/bk.h"
#include "formats/bk_scene.h"
#include "tests/formats/fixtures.h"

namespace kst {
namespace {

// Runs f and returns the message of any Error it throws, or "(no error)" when it returns normally.
// Exceptions of other types propagate and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(FormatsBk, GeneratedModelsRoundTrip) {
    // Forty seeds give forty different models. Each must parse back equal to its source and write
    // the same bytes a second time, so writing is deterministic and parsing drops nothing the
    // writer stores.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        BkFile model = fixtures::RandomModels(seed).bk();
        auto bytes = writeBk(model);
        BkFile back = parseBk(bytes);
        ASSERT_EQ(back, model) << "seed " << seed;
        EXPECT_EQ(writeBk(back), bytes) << "seed " << seed;
    }
}

TEST(FormatsBk, FixtureLayout) {
    BkFile bk = fixtures::smallBk();
    auto bytes = writeBk(bk);
    EXPECT_EQ(parseBk(bytes), bk);
    // Each record's next offset points at the next record; the terminator's at its id byte.
    size_t pos = 9;
    std::vector<int> ids;
    for (;;) {
        // Each record header is a little-endian 32-bit next offset followed by a one-byte id. The
        // top byte is widened to uint32_t before the shift by 24, so values of 128 and above do
        // not overflow int.
        uint32_t next =
            bytes[pos] | bytes[pos + 1] << 8 | bytes[pos + 2] << 16 | uint32_t(bytes[pos + 3]) << 24;
        int id = bytes[pos + 4];
        // An id of 50 or more ends the chain; writeBk emits 250 for the terminator.
        if (id >= 50) {
            EXPECT_EQ(id, 250);
            EXPECT_EQ(next, pos + 4);
            break;
        }
        ids.push_back(id);
        // Requiring each offset to move forward stops a bad offset from looping this walk forever.
        ASSERT_GT(next, pos);
        pos = next;
    }
    EXPECT_EQ(ids, (std::vector<int>{3, 10, 11}));
    // After the 5-byte terminator come the 320 x 200 background, a palette count byte, one palette
    // of 768 bytes with 19 remap tables of 256 bytes, and 30 sound table bytes.
    EXPECT_EQ(bytes.size(), pos + 5 + 320 * 200 + 1 + 768 + 19 * 256 + 30);
}

// A file with no animations, written by hand the way the shipped files end their records.
std::vector<uint8_t> bareBk(uint16_t w, uint16_t h, int paletteCount, uint8_t terminator = 51) {
    BinaryWriter out;
    out.u32(4);
    out.u8(3);
    out.u16(w);
    out.u16(h);
    // The terminator's next offset is 9, its own record start; writeBk writes 13 instead, as the
    // terminator test below expects.
    out.u32(9);
    out.u8(terminator);
    // Converting to size_t before multiplying keeps a 16-bit width times height from overflowing
    // int.
    out.fill(7, size_t(w) * h);
    out.u8(uint32_t(paletteCount));
    // Palette p is filled with byte p+1 across its colours and all 19 of its remap tables, so
    // palette 2 reads 3 everywhere.
    for (int p = 0; p < paletteCount; ++p) out.fill(uint8_t(p + 1), 768 + 19 * 256);
    // The sound table holds 0..29 in order.
    for (int i = 0; i < 30; ++i) out.u8(uint32_t(i));
    return out.take();
}

// Keeps the first n bytes of v to make a file that ends early; an n larger than the size would pad
// with zero bytes.
std::vector<uint8_t> truncated(std::vector<uint8_t> v, size_t n) {
    v.resize(n);
    return v;
}

TEST(FormatsBk, TerminatorFiftyOneHasNoAnimationsAndIsWrittenAs250) {
    // A 4 x 2 background gives 8 pixels of value 7, followed by three palettes.
    auto bytes = bareBk(4, 2, 3);
    BkFile bk = parseBk(bytes);
    for (const auto& a : bk.anims) EXPECT_FALSE(a);
    EXPECT_EQ(bk.background, std::vector<uint8_t>(8, 7));
    ASSERT_EQ(bk.palettes.size(), 3u);
    // Palette 2 holds the byte 3 and colours are stored as 6-bit values, so its red reads back as
    // expand6(3).
    EXPECT_EQ(bk.palettes[2].get(0).r, expand6(3));
    // Table 18 is the last of the 19 remap tables, filled with 3 like the rest of palette 2.
    EXPECT_EQ(bk.remaps[2].tables[18][255], 3);
    EXPECT_EQ(bk.soundTable[29], 29);
    auto again = writeBk(bk);
    auto expected = bytes;
    expected[9] = 13;  // the offset of the terminator's id byte, not of the record
    expected[13] = 250;
    EXPECT_EQ(again, expected);
}

TEST(FormatsBk, ReaderLimitsAndMessages) {
    // Builds a file from the fixture's header and only animation 3, after change has been applied
    // to it. Most numeric fields are written as zero, and only the counts and strings that the
    // cases vary carry real values.
    auto withAnim = [](const std::function<void(BkAnimation&)>& change) {
        BkFile bk = fixtures::smallBk();
        change(*bk.anims[3]);
        // Write past the writer's own checks so the reader sees the bad field.
        BinaryWriter w;
        w.u32(bk.fileId);
        w.u8(0);
        w.u16(bk.width);
        w.u16(bk.height);
        const BkAnimation& a = *bk.anims[3];
        w.u32(0);
        w.u8(3);
        w.fill(0, 7);
        w.paddedStr(a.footerString);
        w.i16(0);
        w.i16(0);
        w.u32(0);
        // The hit point count is a 16-bit field, so 257 can be written even though the reader
        // allows at most 256.
        w.u16(uint32_t(a.body.coords.size()));
        w.u8(0);
        // Each hit point takes four bytes, all zero here.
        for (size_t i = 0; i < a.body.coords.size(); ++i) w.u32(0);
        w.terminatedStr(a.body.animString);
        w.u8(uint32_t(a.body.extraStrings.size()));
        for (const auto& s : a.body.extraStrings) w.terminatedStr(s);
        w.u32(0);
        // The terminator id 250 comes next, then the background, a palette count of 1, and one
        // zero fill covering the palette, the remap tables and the sound table.
        w.u8(250);
        w.bytes(bk.background);
        w.u8(1);
        w.fill(0, 768 + 19 * 256 + 30);
        return w.take();
    };
    // strict and relaxed hold the expected message for parseBk without and with its second
    // argument set to true; null means the read must succeed.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* strict;
        const char* relaxed;
    } cases[] = {
        {"257 hit points", withAnim([](BkAnimation& a) { a.body.coords.resize(257); }),
         "Animation has too many coords (257)", nullptr},
        {"256 hit points", withAnim([](BkAnimation& a) { a.body.coords.resize(256); }), nullptr, nullptr},
        {"11 variants", withAnim([](BkAnimation& a) { a.body.extraStrings.resize(11); }),
         "Animation has too many extra strings (11)", "Animation has too many extra strings (11)"},
        {"footer of 511 characters", withAnim([](BkAnimation& a) { a.footerString.assign(511, 'a'); }),
         "String too long (512 >= 512)", nullptr},
        {"animation string of 1024", withAnim([](BkAnimation& a) { a.body.animString.assign(1024, 'A'); }),
         "String too long (1024 >= 1024)", nullptr},
        {"variant of 512", withAnim([](BkAnimation& a) { a.body.extraStrings = {std::string(512, 'A')}; }),
         "String too long (512 >= 512)", nullptr},
        {"no palette", bareBk(4, 2, 0), "BK: no palette", "BK: no palette"},
        {"empty background", bareBk(0, 200, 1), "BK: empty background (0 x 200)",
         "BK: empty background (0 x 200)"},
        {"background past the end", truncated(bareBk(300, 300, 1), 1000),
         "Read of 90000 bytes at 14 past end of data (1000)",
         "Read of 90000 bytes at 14 past end of data (1000)"},
        {"truncated sound table", truncated(bareBk(4, 2, 1), 5684),
         "Read of 30 bytes at 5655 past end of data (5684)",
         "Read of 30 bytes at 5655 past end of data (5684)"},
    };
    // Only the hit point count and the string lengths pass in relaxed reading. In the truncated
    // cases, the 300 x 300 background is read at offset 14 (9 header bytes plus 5 terminator
    // bytes) and needs 90000 bytes. The 4 x 2 file is 5685 bytes long, and its sound table starts
    // at 14 + 8 + 1 + 5632 = 5655, so cutting the file to 5684 bytes leaves that read one byte
    // short.
    for (auto& c : cases) {
        std::string none = "(no error)";
        EXPECT_EQ(errorOf([&] { parseBk(c.bytes); }), c.strict ? c.strict : none) << c.name;
        EXPECT_EQ(errorOf([&] { parseBk(c.bytes, true); }), c.relaxed ? c.relaxed : none) << c.name;
    }
}

TEST(FormatsBk, WriterRefusals) {
    struct Case {
        const char* name;
        std::function<void(BkFile&)> change;
        std::string message;
    } cases[] = {
        {"footer 510", [](BkFile& b) { b.anims[10]->footerString.assign(510, 'a'); }, "(no error)"},
        {"footer 511", [](BkFile& b) { b.anims[10]->footerString.assign(511, 'a'); },
         "animation 10: a reaction string of 511 characters (510 at most)"},
        {"hit points", [](BkFile& b) { b.anims[3]->body.coords.resize(257); },
         "animation 3: 257 hit points (256 at most)"},
        {"sprites", [](BkFile& b) { b.anims[3]->body.sprites.resize(256); },
         "animation 3: 256 sprites (255 at most)"},
        {"animation string", [](BkFile& b) { b.anims[3]->body.animString.assign(1024, 'A'); },
         "animation 3: an animation string of 1024 characters (1023 at most)"},
        {"variants", [](BkFile& b) { b.anims[11]->body.extraStrings.resize(11); },
         "animation 11: 11 variants (10 at most)"},
        {"variant length", [](BkFile& b) { b.anims[11]->body.extraStrings[1].assign(512, 'A'); },
         "animation 11: a variant of 512 characters (511 at most)"},
        {"hit point x", [](BkFile& b) { b.anims[10]->body.coords[1].x = 512; },
         "animation 10: hit point 1 at (512, -20) is outside -512..511"},
        {"hit point y", [](BkFile& b) { b.anims[10]->body.coords[0].y = -513; },
         "animation 10: hit point 0 at (0, -513) is outside -512..511"},
        {"frame id", [](BkFile& b) { b.anims[10]->body.coords[0].frameId = 64; },
         "animation 10: hit point 0 names frame 64 (63 at most)"},
        {"sprite data",
         [&](BkFile& b) {
             // A 300 x 300 sprite is given a 70000-byte data block, and the message must name both
             // sizes.
             Sprite s;
             s.width = s.height = 300;
             s.data = std::make_shared<const std::vector<uint8_t>>(70000, 1);
             b.anims[3]->body.sprites.push_back(s);
         },
         "animation 3: a 300 x 300 sprite is too big to store (70000 bytes)"},
        {"no palette",
         [](BkFile& b) {
             // Clearing both lists keeps their counts equal, so the no-palette check fires instead
             // of the count mismatch.
             b.palettes.clear();
             b.remaps.clear();
         },
         "BK: no palette"},
        {"remaps", [](BkFile& b) { b.remaps.emplace_back(); }, "BK: 1 palettes but 2 remap sets"},
        {"background", [](BkFile& b) { b.background.pop_back(); },
         "BK: background of 63999 bytes (64000 needed)"},
        {"empty background",
         [](BkFile& b) {
             // Width 0 with an empty background makes the needed size zero, so the
             // empty-background check fires instead of the size check.
             b.width = 0;
             b.background.clear();
         },
         "BK: empty background (0 x 200)"},
    };
    // Each case starts from a fresh fixture, so only its own change can cause the refusal. The
    // first case pins the reaction string limit from the passing side.
    for (auto& c : cases) {
        BkFile bk = fixtures::smallBk();
        c.change(bk);
        EXPECT_EQ(errorOf([&] { writeBk(bk); }), c.message) << c.name;
    }
}

TEST(FormatsBk, ModArenaCompletion) {
    BkFile arena0 = fixtures::smallBk();
    // The base arena gains an animation 24 copied from 11 plus one extra sprite with index and
    // missing set, and its remap table 4 becomes all 200, so the test can see what completion
    // brings over.
    arena0.anims[24] = arena0.anims[11];
    Sprite shared = arena0.anims[24]->body.sprites[0];
    shared.index = 9;
    shared.missing = 1;
    arena0.anims[24]->body.sprites.push_back(shared);
    arena0.remaps[0].tables[4].fill(200);

    BkFile mod = fixtures::smallBk();
    // The mod lacks animation 11 but has slot 12, uses flat colour 4 in both palettes with default
    // remap tables, and has a sound table that is zero except entry 2.
    mod.anims[11].reset();
    mod.anims[11 + 1] = fixtures::smallBk().anims[3];
    Palette modPal;
    for (int i = 0; i < 256; ++i) modPal.set(i, 4, 4, 4);
    mod.palettes = {modPal, modPal};
    mod.remaps = {RemapTables(), RemapTables()};
    mod.soundTable.fill(0);
    mod.soundTable[2] = 77;

    completeModArena(mod, arena0);
    // Palette entries 96..159 keep the mod's colour, while 95 and 160 come from the base's first
    // palette. Each of the mod's palettes is completed the same way.
    for (const auto& pal : mod.palettes) {
        EXPECT_EQ(pal.get(95), arena0.palettes[0].get(95));
        EXPECT_EQ(pal.get(96), (Rgb{4, 4, 4}));
        EXPECT_EQ(pal.get(159), (Rgb{4, 4, 4}));
        EXPECT_EQ(pal.get(160), arena0.palettes[0].get(160));
    }
    for (const auto& set : mod.remaps) {
        // In table 4, entry 95 takes the base's 200 but entry 96 does not. Entry 10 of table 0
        // comes from the base's rule of mapping each colour to the one below.
        EXPECT_EQ(set.tables[4][95], 200);
        EXPECT_EQ(set.tables[4][96], 96);
        EXPECT_EQ(set.tables[0][10], 9);
    }
    ASSERT_TRUE(mod.anims[11]);
    EXPECT_EQ(mod.anims[11]->body.animString, arena0.anims[11]->body.animString);
    ASSERT_TRUE(mod.anims[24]);
    for (const auto& s : mod.anims[24]->body.sprites) {
        // Sprites copied in from the base come with index and missing cleared, but still point at
        // the base's pixel data.
        EXPECT_EQ(s.index, 0);
        EXPECT_EQ(s.missing, 0);
    }
    EXPECT_EQ(mod.anims[24]->body.sprites.back().data, arena0.anims[24]->body.sprites.back().data);
    EXPECT_FALSE(mod.anims[25]);                                        // ARENA0.BK lacks it too
    EXPECT_EQ(mod.anims[3]->body, fixtures::smallBk().anims[3]->body);  // present: kept
    // A non-zero sound entry of the mod is kept, and a zero entry takes the base's value.
    EXPECT_EQ(mod.soundTable[2], 77);
    EXPECT_EQ(mod.soundTable[1], arena0.soundTable[1]);
}

TEST(FormatsBkScene, ModelFromFile) {
    BkFile bk = fixtures::smallBk();
    auto scene = buildBkScene(bk, "ARENA0.BK");
    EXPECT_EQ(scene->fileId, 8u);
    // A transparent value of -1 means the background has no transparent colour.
    EXPECT_EQ(scene->background->transparent, -1);
    EXPECT_EQ(scene->background->source.kind, "background");
    EXPECT_EQ(scene->background->source.key, "ARENA0.BK/bg");
    EXPECT_EQ(scene->background->data, bk.background);
    // One info is made for each of the fixture's three animations (slots 3, 10 and 11); an empty
    // slot such as 4 gives null.
    ASSERT_EQ(scene->infos.size(), 3u);
    const BkInfo* hazard = bkInfo(*scene, 10);
    ASSERT_TRUE(hazard);
    EXPECT_EQ(hazard->probability, 300);
    EXPECT_EQ(hazard->footerString, "A3-B3");
    EXPECT_EQ(hazard->ani.collisionCoords[1], (CollisionCoord{5, -20, 1}));
    // Sprite surface keys join the file name, the animation slot and the sprite position with
    // slashes.
    EXPECT_EQ(hazard->ani.sprites[1].surface->source.key, "ARENA0.BK/10/1");
    EXPECT_FALSE(bkInfo(*scene, 4));
    EXPECT_EQ(scene->soundTranslationTable, bk.soundTable);
}

TEST(FormatsBkScene, WideBackgrounds) {
    BkFile bk = fixtures::smallBk();
    auto scene = buildBkScene(bk, "ARENA5.BK");
    auto wide = scene->wideBackground();
    // The wide image is 576 columns: the 320-column background with 128 columns added on each
    // side.
    ASSERT_EQ(wide->w, 576);
    EXPECT_EQ(wide->source.key, "ARENA5.BK/bg#ext");
    const Surface& bg = *scene->background;
    for (int y : {0, 199}) {
        // The side columns mirror the background: wide column 127-k shows column k, and 448+k
        // shows 319-k, so 575 shows 192.
        EXPECT_EQ(wide->getPixel(128, y), bg.getPixel(0, y));
        EXPECT_EQ(wide->getPixel(127, y), bg.getPixel(0, y));  // mirrored: -1 -> 0
        EXPECT_EQ(wide->getPixel(0, y), bg.getPixel(127, y));
        EXPECT_EQ(wide->getPixel(128 + 320, y), bg.getPixel(319, y));
        EXPECT_EQ(wide->getPixel(575, y), bg.getPixel(192, y));
    }
    // The same pointer comes back while the background is unchanged; a pixel change makes the next
    // call build a new image.
    EXPECT_EQ(scene->wideBackground(), wide);  // cached
    scene->background->setPixel(0, 0, 1);
    EXPECT_NE(scene->wideBackground(), wide);  // rebuilt after a change
    EXPECT_EQ(scene->wideBackground()->getPixel(128, 0), 1);

    // A narrow image mirrors and then clamps.
    Surface narrow(2, 1, std::vector<uint8_t>{1, 2});
    auto n = makeWideBackground(narrow);
    EXPECT_EQ(n->getPixel(0, 0), 1);
    EXPECT_EQ(n->getPixel(127, 0), 1);
    EXPECT_EQ(n->getPixel(129, 0), 2);

    // A WID file of the right size replaces the generated variant.
    Surface attached(576, 200, -1);
    attached.fillRect(10, 10, 100, 50, 33);
    auto wid = writeWideBackground(attached);
    auto withWid = buildBkScene(bk, "ARENA5.BK", std::span<const uint8_t>(wid));
    ASSERT_TRUE(withWid->attachedWide);
    EXPECT_EQ(withWid->wideBackground()->data, attached.data);
    EXPECT_EQ(withWid->wideBackground()->source.key, "ARENA5.BK/bg#ext");
}

TEST(FormatsBkScene, MismatchedWideBackgroundIsIgnoredBeforeDecoding) {
    Surface bg(320, 200, -1);
    struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"too short", {0x40, 0x02}},
        {"wrong width", writeWideBackground(Surface(575, 200, -1))},
        {"wrong height", writeWideBackground(Surface(576, 199, -1))},
        // a size far too big must be refused by its header, not decoded
        {"huge", {0xff, 0xff, 0xff, 0xff, 3, 0}},
    };
    // Each mismatched input must be refused. The last check shows that the exact 576 x 200 size is
    // accepted.
    for (auto& c : cases) EXPECT_FALSE(readWideBackground(c.bytes, bg)) << c.name;
    EXPECT_TRUE(readWideBackground(writeWideBackground(Surface(576, 200, -1)), bg));
}

}  // namespace
}  // namespace kst
