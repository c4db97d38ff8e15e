/*
 * Tests the AF fighter format from bytes to game model. writeAf and parseAf must round-trip
 * generated and fixture models byte for byte. The reader must refuse bad counts, over-long strings
 * (unless relaxed) and oversized sprite totals, and the writer must refuse values its fields
 * cannot hold. buildFighterData turns a parsed file into a fighter whose moves afMove looks up,
 * and portraitSurface falls back to a cut from the standing sprite. The format cache serves mod
 * files, completed from the base fighter or arena, and some inputs are built byte by byte with
 * BinaryWriter.
 */
#include <gtest/gtest.h>

#include "core/error.h"
#include "data/binary_writer.h"
#include "data/game_files.h"
#include "formats/af.h"
#include "formats/fighter.h"
#include "formats/format_cache.h"
#include "tests/formats/fixtures.h"

namespace kst {
namespace {

// Runs f and returns the message of the kst Error it throws, or "(no error)" when it returns
// normally; other exception types are not caught here and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(FormatsAf, GeneratedModelsRoundTrip) {
    // Forty seeds, spread apart by the multiplier, feed the model generator; the second check
    // demands that writing the parsed model gives the exact same bytes, not just an equal model.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        AfFile model = fixtures::RandomModels(seed * 7919).af();
        auto bytes = writeAf(model);
        AfFile back = parseAf(bytes);
        ASSERT_EQ(back, model) << "seed " << seed;
        EXPECT_EQ(writeAf(back), bytes) << "seed " << seed;
    }
}

TEST(FormatsAf, FixtureRoundTripsAndSharesSprites) {
    AfFile af = fixtures::smallAf();
    auto bytes = writeAf(af);
    AfFile back = parseAf(bytes);
    EXPECT_EQ(back, af);
    // The walk stores no pixels of its own and takes the standing sprites' data.
    EXPECT_EQ(back.moves[12]->body.sprites[1].data, back.moves[11]->body.sprites[1].data);
    // As afBytes also writes, the byte 250 sits 31 bytes before the end, followed by 30 trailing
    // bytes.
    EXPECT_EQ(bytes[bytes.size() - 31], 250);
}

// A header with the given speeds, then one move's fields written raw.
std::vector<uint8_t> afBytes(const std::function<void(BinaryWriter&)>& moveTail, int32_t speed = 1280,
                             uint16_t coords = 0) {
    // Two u16 values, a u32, a u8 and a u16 fill offsets 0..10, so the four i32 speeds start at
    // offset 11 and the third sits at 19; FieldForms reads those offsets directly.
    BinaryWriter w;
    w.u16(3);
    w.u16(10);
    w.u32(14080);
    w.u8(2);
    w.u16(200);
    for (int i = 0; i < 4; ++i) w.i32(speed);
    w.u8(50);
    w.u8(20);
    w.u8(5);  // move id
    w.i16(0);
    w.i16(0);
    w.u32(0);
    // coords is the move's hit-point count; one zero byte and then coords zeroed 4-byte records
    // follow, so passing 257 reaches the reader's limit.
    w.u16(coords);
    w.u8(0);
    w.fill(0, size_t(coords) * 4);
    moveTail(w);
    w.u8(250);
    w.fill(9, 30);
    return w.take();
}

void plainTail(BinaryWriter& w, const std::string& moveField, const std::string& footer,
               const std::string& anim = "A1") {
    w.terminatedStr(anim);
    w.u8(0);
    // Zero bytes stand for the fields between the animation string and the move string.
    w.fill(0, 4 + 8 + 9);
    // The move string fills a fixed 21-byte field, zero padded when shorter; 21 characters leave
    // no terminating zero.
    std::vector<uint8_t> field(21, 0);
    std::copy(moveField.begin(), moveField.end(), field.begin());
    w.bytes(field);
    w.paddedStr(footer);
}

TEST(FormatsAf, FieldForms) {
    auto bytes = afBytes([](BinaryWriter& w) { plainTail(w, std::string(21, 'K'), "A1"); });
    AfFile af = parseAf(bytes);
    // Speeds are stored times 256: the 1280 written in each speed field reads back as 1280 / 256 =
    // 5.0.
    EXPECT_EQ(af.forwardSpeed, 5.0);
    EXPECT_EQ(af.moves[5]->moveString, std::string(21, 'K'));  // no 0 byte: all 21 read
    auto again = writeAf(af);
    EXPECT_EQ(parseAf(again).moves[5]->moveString, std::string(20, 'K'));  // the writer keeps 20
    // Dropping the 21st character does not shorten the file, because the field keeps its fixed 21
    // bytes.
    EXPECT_EQ(again.size(), bytes.size());

    af.forwardSpeed = 1.1484375;
    af.jumpSpeed = -13.5;
    auto out = writeAf(af);
    // 1.1484375 x 256 = 294 lands in the i32 at offset 11 and -13.5 x 256 = -3456 in the one at
    // offset 19.
    EXPECT_EQ(out[11] | out[12] << 8, 294);
    EXPECT_EQ(int32_t(out[19] | out[20] << 8 | out[21] << 16 | uint32_t(out[22]) << 24), -3456);
}

TEST(FormatsAf, ReaderLimits) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string strict, relaxed;
    } cases[] = {
        {"257 hit points", afBytes([](BinaryWriter& w) { plainTail(w, "", ""); }, 1280, 257),
         "Animation has too many coords (257)", "Animation has too many coords (257)"},
        {"footer 511", afBytes([](BinaryWriter& w) { plainTail(w, "", std::string(511, 'a')); }),
         "String too long (512 >= 512)", "(no error)"},
        {"animation string 1024",
         afBytes([](BinaryWriter& w) { plainTail(w, "", "", std::string(1024, 'A')); }),
         "String too long (1024 >= 1024)", "(no error)"},
        {"truncated", std::vector<uint8_t>(20, 0), "Read of 4 bytes at 19 past end of data (20)",
         "Read of 4 bytes at 19 past end of data (20)"},
    };
    for (auto& c : cases) {
        // The relaxed flag accepts over-long strings but still refuses too many hit points and
        // truncated data; with 20 bytes the speeds at offsets 11 and 15 fit, but the one at 19
        // needs bytes 19..22.
        EXPECT_EQ(errorOf([&] { parseAf(c.bytes); }), c.strict) << c.name;
        EXPECT_EQ(errorOf([&] { parseAf(c.bytes, true); }), c.relaxed) << c.name;
    }
}

TEST(FormatsAf, OversizedSpritesAreRefusedBeforeAllocating) {
    // Many sprites of 4096 x 4096, each allowed on its own, exceed the file's budget.
    AfFile af = fixtures::smallAf();
    Sprite huge;
    huge.width = huge.height = 4096;
    huge.data = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{3, 0});
    // 3 x 16777216 = 50331648 pixels, so only the leading digits of the total are checked, with
    // rfind at position 0 testing for a prefix.
    af.moves[30] = fixtures::move(fixtures::body("A1", {huge, huge, huge}), BASIC);
    // 3 x 16777216 pixels besides the fixture's own
    EXPECT_EQ(errorOf([&] { parseAf(writeAf(af)); }).rfind("Sprites too big (503", 0), 0u);
    // Shared ones draw the lender's surface and count once.
    huge.index = 7;
    // A borrower keeps the lender's index and sets missing, so it draws sprite 7's picture and all
    // three 4096 x 4096 entries count once.
    Sprite borrower = huge;
    borrower.missing = 1;
    af.moves[30] = fixtures::move(fixtures::body("A1", {huge, borrower, borrower}), BASIC);
    EXPECT_EQ(errorOf([&] { parseAf(writeAf(af)); }), "(no error)");
    // A lender with no picture lends nothing: its borrowers are decoded at their own size.
    Sprite empty = huge;
    empty.width = 0;
    // Width 0 leaves lender 9 without a picture, so its three borrowers fall back to their own
    // 4096 x 4096 size and again reach 50331648 pixels.
    empty.index = 9;
    borrower.index = 9;
    af.moves[30] = fixtures::move(fixtures::body("A1", {empty, borrower, borrower, borrower}), BASIC);
    EXPECT_EQ(errorOf([&] { parseAf(writeAf(af)); }).rfind("Sprites too big (503", 0), 0u);
}

TEST(FormatsAf, WriterRefusals) {
    struct Case {
        const char* name;
        std::function<void(AfFile&)> change;
        std::string message;
    } cases[] = {
        {"footer 510", [](AfFile& f) { f.moves[42]->footerString.assign(510, 'a'); }, "(no error)"},
        {"footer 511", [](AfFile& f) { f.moves[42]->footerString.assign(511, 'a'); },
         "move 42: a reaction string of 511 characters (510 at most)"},
        {"sprites", [](AfFile& f) { f.moves[20]->body.sprites.resize(256); },
         "move 20: 256 sprites (255 at most)"},
        {"frame id", [](AfFile& f) { f.moves[42]->body.coords[0].frameId = 64; },
         "move 42: hit point 0 names frame 64 (63 at most)"},
        {"null value", [](AfFile& f) { f.moves[42]->body.coords[1].nullValue = 64; },
         "move 42: hit point 1 has a null value of 64 (63 at most)"},
        {"speed", [](AfFile& f) { f.fallSpeed = 1e12; }, "AF: fallSpeed cannot be stored"},
    };
    for (auto& c : cases) {
        // Each case starts from a fresh fixture, so one change never leaks into the next case's
        // message.
        AfFile af = fixtures::smallAf();
        c.change(af);
        EXPECT_EQ(errorOf([&] { writeAf(af); }), c.message) << c.name;
    }
}

TEST(FormatsFighter, ModelFromFile) {
    AfFile af = fixtures::smallAf(4);
    // Slots 25 to 27 all hold 5 and each translates to 0, while slot 24, left as the fixture has
    // it, translates to 25.
    af.soundTable[25] = af.soundTable[26] = af.soundTable[27] = 5;
    auto f = buildFighterData(parseAf(writeAf(af)), "FIGHTR4.AF");
    EXPECT_EQ(f->id, 4);
    EXPECT_EQ(f->jumpSpeed, -13.5);
    for (int slot : {25, 26, 27}) EXPECT_EQ(f->soundTranslationTable[slot], 0);
    EXPECT_EQ(f->soundTranslationTable[24], 25);

    const FighterMove* punch = afMove(*f, 42);
    ASSERT_TRUE(punch);
    EXPECT_EQ(punch->points, 2000);
    EXPECT_EQ(punch->posConstraints, 0x01);
    EXPECT_EQ(punch->posConstraintsFull, 0x2001);
    EXPECT_EQ(punch->damage, 8);
    EXPECT_EQ(punch->stun, 0);
    EXPECT_EQ(punch->ani.collisionCoords[0], (CollisionCoord{40, -60, 1}));
    // Surface keys name the file, the move and the sprite index.
    EXPECT_EQ(punch->ani.sprites[1].surface->source.key, "FIGHTR4.AF/42/1");
    // Index 70, a negative index and slot 2 all yield null rather than throwing.
    EXPECT_FALSE(afMove(*f, 70));
    EXPECT_FALSE(afMove(*f, -1));
    EXPECT_FALSE(afMove(*f, 2));

    // The jump is drawn 60 pixels higher than stored.
    EXPECT_EQ(afMove(*f, 1)->ani.sprites[0].posY, -50 - 60);

    // The walk draws the very surfaces of the standing sprites it shares.
    EXPECT_EQ(afMove(*f, 12)->ani.sprites[0].surface, afMove(*f, 11)->ani.sprites[0].surface);
    // The shared surface keeps the lender's key, move 11, not the walk's.
    EXPECT_EQ(afMove(*f, 12)->ani.sprites[0].surface->source.key, "FIGHTR4.AF/11/0");
}

TEST(FormatsFighter, EmptyAndSizelessSprites) {
    AfFile af = fixtures::smallAf();
    // none has a size but no pixel data; sizeless has pixel data but width 0.
    Sprite none, sizeless;
    none.width = 5;
    none.height = 5;
    sizeless.width = 0;
    sizeless.height = 1;
    sizeless.data = std::make_shared<const std::vector<uint8_t>>(768, 1);
    af.moves[30] = fixtures::move(fixtures::body("A1", {none, sizeless}), BASIC);
    auto f = buildFighterData(af, "F.AF");
    const auto& sprites = afMove(*f, 30)->ani.sprites;
    // The dataless sprite still gets a surface, one pixel wide holding 0, while the zero-width one
    // gets none.
    ASSERT_TRUE(sprites[0].surface);
    EXPECT_EQ(sprites[0].surface->w, 1);
    EXPECT_EQ(sprites[0].surface->data[0], 0);
    EXPECT_FALSE(sprites[1].surface);
}

TEST(FormatsFighter, ModRobotCompletion) {
    AfFile fighter0 = fixtures::smallAf();
    // Move 12 borrows its sprites from move 11, so move 7 only carries pixels into the mod if
    // completion resolves that borrowing; the loop below checks index 0, missing 0 and data
    // present.
    fighter0.moves[7] = fighter0.moves[12];  // shares the standing sprites' data
    fighter0.moves[7]->damageAmount = 3;
    fighter0.moves[55] = fighter0.moves[42];
    AfFile mod = fixtures::smallAf(20);
    mod.moves[55] = fixtures::move(fixtures::body("A9", {}), ANIM);
    // Empty slots of the mod are filled from fighter0: move 7 arrives, the mod's own move 55
    // stays, and move 8, empty in both, stays empty.
    completeModRobot(mod, fighter0);
    ASSERT_TRUE(mod.moves[7]);
    EXPECT_EQ(mod.moves[7]->damageAmount, 3);
    for (const auto& s : mod.moves[7]->body.sprites) {
        EXPECT_EQ(s.index, 0);
        EXPECT_EQ(s.missing, 0);
        EXPECT_TRUE(s.data);
    }
    EXPECT_EQ(mod.moves[55]->body.animString, "A9");  // the mod's own move stays
    EXPECT_FALSE(mod.moves[8]);
    // Written and read again, the copies keep their own pixels.
    AfFile back = parseAf(writeAf(mod));
    EXPECT_EQ(back.moves[7]->body.sprites[0].decoded(), fighter0.moves[11]->body.sprites[0].decoded());
}

// Encodes raw pixels with encodeSpritePixels so the sprite reads back like one parsed from a file.
Sprite spriteFrom(int w, int h, const std::vector<uint8_t>& px) {
    Sprite s;
    s.width = uint16_t(w);
    s.height = uint16_t(h);
    s.data = std::make_shared<const std::vector<uint8_t>>(encodeSpritePixels(px, w, h));
    return s;
}

TEST(FormatsFighter, PortraitFallback) {
    // A standing sprite of 60 x 50: rows 0..9 empty, a block of colour 5 at columns 30..39.
    std::vector<uint8_t> px(60 * 50, 0);
    for (int y = 10; y < 50; ++y)
        for (int x = 30; x < 40; ++x) px[y * 60 + x] = 5;
    AfFile af = fixtures::smallAf();
    Sprite blank = spriteFrom(8, 8, std::vector<uint8_t>(64, 0));
    af.moves[11] = fixtures::move(fixtures::body("A1", {blank, spriteFrom(60, 50, px)}), ANIM);
    // With no move 60 the portrait is cut from standing move 11; the 8 x 8 blank sprite has no
    // opaque pixel to centre on.
    auto f = buildFighterData(af, "FIGHTR0.AF");

    auto cell = portraitSurface(*f, 60);
    ASSERT_TRUE(cell);
    // Width 51 is the mean column 34 minus and plus 25, columns 9..59; the 36 rows start at source
    // row 7, so the block's first row, 10, lands at cell row 3.
    EXPECT_EQ(cell->w, 51);
    EXPECT_EQ(cell->h, 36);
    EXPECT_EQ(cell->source.key, "FIGHTR0.AF/60/idle");
    // mean column 34.5 -> 34; columns 9..59 of the source; rows from 7.
    EXPECT_EQ(cell->getPixel(0, 0), 208);
    EXPECT_EQ(cell->getPixel(30 - 9, 2), 208);
    EXPECT_EQ(cell->getPixel(30 - 9, 3), 5);
    EXPECT_EQ(cell->getPixel(39 - 9, 35), 5);
    EXPECT_EQ(cell->getPixel(40 - 9, 35), 208);

    auto vs = portraitSurface(*f, 61);
    ASSERT_TRUE(vs);
    // 40 rows remain: f = clamp(130 / 40, 1, 3) = 3
    EXPECT_EQ(vs->w, 180);
    EXPECT_EQ(vs->h, 120);
    // Transparent pixels stay 0 here: x 90 maps to source column 30, the block's first, and x 89
    // to column 29, just outside it.
    EXPECT_EQ(vs->getPixel(90, 0), 5);
    EXPECT_EQ(vs->getPixel(89, 119), 0);
    EXPECT_EQ(vs->getPixel(119, 119), 5);

    // A file's own portrait wins.
    af.moves[60] = fixtures::move(fixtures::body("A1", {spriteFrom(2, 1, {7, 7})}), ANIM);
    EXPECT_EQ(portraitSurface(*buildFighterData(af, "F.AF"), 60)->w, 2);

    // With no opaque pixel anywhere there is nothing to centre on: no portrait, no crash.
    af.moves[60].reset();
    af.moves[11] = fixtures::move(fixtures::body("A1", {blank}), ANIM);
    EXPECT_FALSE(portraitSurface(*buildFighterData(af, "F.AF"), 60));
    EXPECT_FALSE(portraitSurface(*buildFighterData(af, "F.AF"), 61));
}

TEST(FormatsFormatCache, ModFilesWinAndAreCompleted) {
    GameFiles files;
    AfFile fighter0 = fixtures::smallAf();
    // Move 13 exists only in the base fighter, so finding it on fighter 11 shows the mod was
    // completed from FIGHTR0.AF.
    fighter0.moves[13] = fighter0.moves[42];
    files.put("FIGHTR0.AF", writeAf(fighter0));
    files.put("ARENA0.BK", writeBk(fixtures::smallBk()));
    AfFile mod = fixtures::smallAf(11);
    mod.health = 150;
    files.setModFile("FIGHTR11.AF", writeAf(mod));

    auto robot = loadAf(files, 11);
    EXPECT_EQ(robot->health, 150);
    EXPECT_EQ(robot->file, "FIGHTR11.AF");
    EXPECT_TRUE(afMove(*robot, 13));  // completed from FIGHTR0.AF
    // A second load returns the same cached pointer.
    EXPECT_EQ(loadAf(files, 11), robot);
    // The base fighter is not completed from anything, so its move 7 stays empty.
    EXPECT_FALSE(afMove(*loadAf(files, 0), 7));

    // A mod laying a new file over the name drops the cached model.
    files.setModFile("FIGHTR11.AF", writeAf(fixtures::smallAf(11)));
    // 200 is the fixture's own health, showing the model was reloaded rather than served from the
    // cache.
    EXPECT_EQ(loadAf(files, 11)->health, 200);
    // With neither a file nor a mod for fighter 12, loading throws with the expected file name.
    EXPECT_EQ(errorOf([&] { loadAf(files, 12); }), "Game file not loaded: FIGHTR12.AF");

    // A mod arena with its wide background.
    BkFile arena = fixtures::smallBk();
    arena.anims[11].reset();
    files.setModFile("ARENA5.WID", writeWideBackground(Surface(576, 200, -1)));
    files.setModFile("ARENA5.BK", writeBk(arena));
    // The lower-case name resolves to the same cached scene as ARENA5.BK, and the WID file of the
    // same number is attached.
    auto scene = loadBk(files, "arena5.bk");
    EXPECT_TRUE(bkInfo(*scene, 11));  // completed from ARENA0.BK
    EXPECT_EQ(scene->file, "ARENA5.BK");
    ASSERT_TRUE(scene->attachedWide);
    EXPECT_EQ(scene, loadBk(files, "ARENA5.BK"));
    // The base arena has no WID file, so nothing is attached.
    EXPECT_FALSE(loadBk(files, "ARENA0.BK")->attachedWide);
}

}  // namespace
}  // namespace kst
