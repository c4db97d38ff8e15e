// The kit's sounds, music, fonts, texts and robots: each reads back with the
// game's own readers and holds what the game asks of it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "audio/psm_parser.h"
#include "audio/psm_writer.h"
#include "audio/sounds_dat.h"
#include "audio/tracker_player.h"
#include "content/kit.h"
#include "content/sound_ids.h"
#include "formats/af.h"
#include "formats/bk.h"
#include "text/bitmap_font.h"
#include "text/classic_strings.h"
#include "text/cp437.h"
#include "text/string_table.h"

namespace kst {
namespace {

// Built once in a function-local static and shared by every test in this file.
const FileMap& kit() {
    static const FileMap files = buildKit();
    return files;
}

// fighterName(7) gives "FIGHTR7.AF".
std::string fighterName(int n) {
    return "FIGHTR" + std::to_string(n) + ".AF";
}

TEST(ContentKitFiles, EverySoundTheGameAndTheKitAskForHasData) {
    SoundBank bank = parseSoundsDat(kit().at("SOUNDS.DAT"));
    // Writing the parsed bank back must give identical bytes, so the parser drops nothing.
    EXPECT_EQ(writeSoundsDat(bank), kit().at("SOUNDS.DAT"));
    ASSERT_EQ(bank.sounds.size(), 299u);

    // Maps each sound id to whoever asks for it, for the failure messages; a later asker
    // overwrites an earlier one.
    std::map<int, std::string> wanted;
    // Played by number: blocks, walls, landings, the voices the fight writes into
    // the scene's table, the options' voice sample and the menus.
    for (int id : {3, 36, 55, 9, 15, 10, 19, 20}) wanted[id] = "fixed";
    // The round voices are ids 22 to 28, one for each of the seven rounds.
    for (int round = 0; round < 7; ++round) wanted[22 + round] = "round voice";
    for (const auto& [name, bytes] : kit()) {
        std::vector<uint8_t> table;
        if (name.ends_with(".BK")) {
            BkFile bk = parseBk(bytes);
            table.assign(bk.soundTable.begin(), bk.soundTable.end());
        } else if (name.ends_with(".AF")) {
            AfFile af = parseAf(bytes);
            table.assign(af.soundTable.begin(), af.soundTable.end());
            // Entries 25-27 of a fighter are cleared when it loads.
            for (int e : {25, 26, 27}) table[static_cast<size_t>(e)] = 0;
        }
        for (uint8_t v : table)
            if (v) wanted[v - 1] = name;
    }
    for (const auto& [id, who] : wanted) {
        // find returns null for an id missing from the bank; the ASSERT stops this test there.
        const SoundRecord* r = bank.find(id);
        ASSERT_NE(r, nullptr) << id;
        EXPECT_FALSE(r->empty()) << "sound " << id << " for " << who;
        if (r->empty()) continue;
        // Audible, and not a constant.
        int lo = 255, hi = 0;
        // The smallest and largest byte values are tracked; a spread over 100 rules out silence
        // and near-constant data.
        for (uint8_t b : r->data) lo = std::min<int>(lo, b), hi = std::max<int>(hi, b);
        EXPECT_GT(hi - lo, 100) << id;
        // soundRate turns the record's freqKey into samples per second.
        EXPECT_GE(soundRate(r->freqKey), 8000) << id;
        EXPECT_LT(r->data.size(), 20000u) << id << ": effects stay short";
    }
}

TEST(ContentKitFiles, MusicModulesReadBackLoopAndPlayAtSaneLevels) {
    std::set<std::string> titles;
    for (const char* name :
         {"MENU.PSM", "ARENA0.PSM", "ARENA1.PSM", "ARENA2.PSM", "ARENA3.PSM", "ARENA4.PSM", "END.PSM"}) {
        const auto& bytes = kit().at(name);
        PsmModule m = parsePsm(bytes);
        EXPECT_EQ(writePsm(m), bytes) << name;
        titles.insert(m.title);
        constexpr int kRate = 22050;
        TrackerPlayer player(std::make_shared<const PsmModule>(m), kRate);
        player.setVolume(1);
        player.setLoop(true);
        // The first half minute is measured; then the song must come round again.
        constexpr size_t kFrames = kRate * 30;
        std::vector<float> left(kFrames, 0.f), right(kFrames, 0.f);
        for (size_t at = 0; at < kFrames; at += 512)
            player.render(left.data(), right.data(), at, std::min<size_t>(512, kFrames - at));
        double sum = 0, peak = 0;
        size_t quietSeconds = 0;
        // Each whole second of the left channel is checked on its own; one whose RMS falls below
        // 0.01 counts as quiet.
        for (size_t s = 0; s + kRate <= kFrames; s += kRate) {
            double second = 0;
            for (size_t i = s; i < s + kRate; ++i) second += static_cast<double>(left[i]) * left[i];
            if (std::sqrt(second / kRate) < 0.01) ++quietSeconds;
        }
        for (size_t i = 0; i < kFrames; ++i) {
            sum += static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
            peak = std::max(peak, static_cast<double>(std::fabs(left[i])));
            peak = std::max(peak, static_cast<double>(std::fabs(right[i])));
        }
        // Both channels are summed, hence the 2 * kFrames divisor.
        const double rms = std::sqrt(sum / (2.0 * kFrames));
        EXPECT_GT(rms, 0.03) << name;
        EXPECT_LT(peak, 1.0) << name << ": the mixer's clipper would squash it";
        EXPECT_EQ(quietSeconds, 0u) << name;
        std::vector<float> scratchL(512), scratchR(512);
        // Up to about 60 more seconds (2583 blocks of 512) are played into scratch buffers,
        // stopping as soon as loopCount becomes nonzero.
        for (int block = 0; block < 60 * kRate / 512 && player.loopCount() == 0; ++block)
            player.render(scratchL.data(), scratchR.data(), 0, 512);
        // With looping on, the player must not report an end.
        EXPECT_FALSE(player.ended()) << name;
        EXPECT_GE(player.loopCount(), 1) << name << ": the song comes round again";
    }
    // Seven distinct titles mean no module is a copy of another.
    EXPECT_EQ(titles.size(), 7u);
}

TEST(ContentKitFiles, FontsCoverEveryPrintableCharacter) {
    for (auto [name, id] :
         {std::pair{"GRAPHCHR.DAT", FontId::BIG}, std::pair{"CHARSMAL.DAT", FontId::SMALL}}) {
        const auto& bytes = kit().at(name);
        // The expected sizes pin each file's layout: 1792 bytes for the big font and 1344 for the
        // small one.
        EXPECT_EQ(bytes.size(), id == FontId::BIG ? 1792u : 1344u) << name;
        BitmapFont font = BitmapFont::read(bytes, id);
        EXPECT_EQ(font.write(), bytes) << name;
        std::set<std::vector<uint8_t>> distinct;
        for (int code = 33; code < 255; ++code) {
            // The glyphs start at code 32, so code 33 is index 1.
            const Glyph& g = font.glyphs()[static_cast<size_t>(code - 32)];
            EXPECT_TRUE(g.hasInk()) << name << " code " << code;
            // Distinct pixel patterns are collected here for the count checked below.
            distinct.insert(g.px);
        }
        EXPECT_FALSE(font.glyphs()[0].hasInk()) << name << ": the space";
        // Small letters share the capitals in the small font; everything else differs.
        EXPECT_GE(distinct.size(), id == FontId::BIG ? 215u : 180u) << name;
        const Glyph& solid = font.glyphs()[BitmapFont::kSolidGlyph];
        // The solid glyph sets every pixel; the halftone glyph below sets exactly half.
        EXPECT_EQ(std::count(solid.px.begin(), solid.px.end(), 1), font.size() * font.size()) << name;
        const Glyph& checker = font.glyphs()[BitmapFont::kHalftoneGlyph];
        EXPECT_EQ(std::count(checker.px.begin(), checker.px.end(), 1), font.size() * font.size() / 2) << name;
        // The lookup finds letters of the languages the game shows.
        for (char32_t c : {U'A', U'z', U'é', U'Ñ', U'ß', U'Ø', U'¿', U'ü', U'Å'})
            EXPECT_NE(font.lookup(c), nullptr) << name;
    }
}

TEST(ContentKitFiles, StringTableHoldsTheTextsTheGameReads) {
    const auto& bytes = kit().at("ENGLISH.DAT");
    auto entries = readStringTable(bytes);
    // The table must have exactly the number of entries the game indexes.
    ASSERT_EQ(entries.size(), kEnglishTextCount);
    EXPECT_EQ(writeStringTable(entries), bytes);
    std::vector<int> read;
    // Collects every entry the game reads; any of them left empty fails below.
    for (int i = 0; i <= 12; ++i) read.push_back(i);  // help pages
    for (int i = 0; i < 11; ++i) {
        read.push_back(kPilotNameBase + i);
        read.push_back(kPilotBiographyBase + i);
    }
    for (int i = 0; i < 15; ++i) read.push_back(kRobotNameBase + i);
    for (int i = 0; i < 5; ++i) {
        read.push_back(kArenaNameBase + i);
        read.push_back(kArenaDescriptionBase + i);
    }
    for (int i : {81,  82,  83,  84,  85,  86,  186, 187, 192, 216, 217, 218, 322,
                  323, 345, 444, 445, 446, 447, 747, 748, 749, 869, 870, 990})
        read.push_back(i);
    // at() throws on an index past the end, so a table that is too short fails loudly rather than
    // reading out of range.
    for (int i : read) EXPECT_FALSE(entries.at(static_cast<size_t>(i)).text.empty()) << i;
    EXPECT_EQ(entries[kRobotNameBase].text, "Anvil");
}

TEST(ContentKitFiles, RobotsCarryTheirMovesAndTheSharedEffects) {
    for (int n = 0; n <= 10; ++n) {
        // Robots 0 to 10 are the kit's own fighters; each file's id must match its number.
        AfFile af = parseAf(kit().at(fighterName(n)));
        EXPECT_EQ(af.fighterId, n);
        EXPECT_GT(af.health, 0);
        EXPECT_GT(af.endurance, 0u);
        // These move ids must be present in every robot.
        for (int id : {1, 2, 3, 4, 5, 6, 9, 10, 11, 48, 49}) EXPECT_TRUE(af.moves[id]) << n << " move " << id;
        for (int id : kSharedRobotMoves) {
            ASSERT_TRUE(af.moves[id]) << n << " effect " << id;
            // The effect moves need sprites to draw but no hit coordinates.
            EXPECT_FALSE(af.moves[id]->body.sprites.empty());
            EXPECT_TRUE(af.moves[id]->body.coords.empty()) << "effects hit nobody";
        }
        // Scrap pieces take the robot's colours; sparks and blasts the fixed effect colours.
        for (const Sprite& s : af.moves[12]->body.sprites)
            for (uint8_t v : s.decoded()) EXPECT_LT(v, 48);
        // Byte-exact round trip of the whole fighter file.
        EXPECT_EQ(writeAf(af), kit().at(fighterName(n)));
    }
}

}  // namespace
}  // namespace kst
