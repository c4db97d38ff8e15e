// The kit's cut-scenes: the intro, the credits and the three parts of the
// ending carry what their scenes start, stay on screen as long as the scenes
// run, keep their texts readable; the credits song plays for the length of
// the credits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "audio/song_decoder.h"
#include "content/credits_song.h"
#include "content/kit.h"
#include "core/error.h"
#include "formats/anim_parser.h"
#include "formats/bk.h"
#include "formats/fixed_colors.h"
#include "text/classic_strings.h"
#include "text/string_table.h"

namespace kst {
namespace {

// Only the files these tests read, each built once: the robots and the
// extras of the whole kit are not needed here.
const std::vector<uint8_t>& kitFile(const std::string& name) {
    static FileMap built;
    static KitBuild build;
    if (auto it = built.find(name); it != built.end()) return it->second;
    for (const KitFile& f : kitFiles())
        if (f.name == name) return built[name] = f.build(build);
    throw Error("not a kit file: " + name);
}

double luma(Rgb c) {
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

// Whether an object that plays the string once is still on screen after
// `ticks`: the string is that long, or its last frame loops back into it.
bool lastsAtLeast(const std::string& text, int64_t ticks) {
    AnimationScript s = parseAnimationScript(text);
    if (s.totalTicks() >= ticks) return true;
    const AnimationFrame* last = s.frame(s.frameCount() - 1);
    return last && last->has(AnimTag::D) && last->get(AnimTag::D) + 1 < s.starts().back();
}

constexpr int64_t kForever = 1'000'000;

struct SceneCase {
    std::string file;
    std::vector<int> started;  // what the scene starts
    int64_t shownTicks;        // how long the scene runs (kForever: until the player goes on)
    bool scenery;              // the scene starts scenery at random
};

const std::vector<SceneCase>& scenes() {
    static const std::vector<SceneCase> cases{
        {"INTRO.BK", {25}, 2500, false},
        {"CREDITS.BK", {20}, 4500, false},
        {"END.BK", {1}, kForever, true},
        {"END1.BK", {1, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, kForever, true},
        {"END2.BK", {1, 11}, kForever, true},
    };
    return cases;
}

TEST(ContentKitScenes, EachCutSceneHasWhatItsSceneStartsAndKeepsItOnScreen) {
    for (const SceneCase& c : scenes()) {
        SCOPED_TRACE(c.file);
        BkFile bk = parseBk(kitFile(c.file));
        ASSERT_EQ(bk.palettes.size(), 1u);
        Palette fixed = bk.palettes[0];
        applyFixedColors(fixed);
        EXPECT_EQ(fixed, bk.palettes[0]) << "entries 0 and 250..255 are the fixed colours";
        for (int id : c.started) {
            ASSERT_TRUE(bk.anims[id]) << "animation " << id;
            const BkAnimation& a = *bk.anims[id];
            EXPECT_LE(a.probability, 1) << id << ": not also started at random";
            // END1's portraits are held by the scene on one sprite; the rest play on.
            if (!(c.file == "END1.BK" && id == 3)) {
                EXPECT_TRUE(lastsAtLeast(a.body.animString, c.shownTicks)) << id << ": " << a.body.animString;
            }
        }
        int random = 0;
        for (int id = 0; id < 50; ++id) {
            if (!bk.anims[id]) continue;
            random += bk.anims[id]->probability > 1;
            // Every animation an animation spawns is in the file, and one a frame
            // (only the last m of a frame counts).
            const AnimationScript script = parseAnimationScript(bk.anims[id]->body.animString);
            for (const AnimationFrame& f : script.frames()) {
                if (!f.has(AnimTag::M)) continue;
                EXPECT_TRUE(bk.anims[f.get(AnimTag::M)]) << id << " spawns " << f.get(AnimTag::M);
                EXPECT_EQ(std::count_if(f.tags().begin(), f.tags().end(),
                                        [](const AnimationTag& t) { return t.key == AnimTag::M; }),
                          1)
                    << id;
            }
        }
        if (c.scenery) {
            EXPECT_GE(random, 2);
        } else {
            EXPECT_EQ(random, 0);
        }
    }
}

TEST(ContentKitScenes, TheEndingHasAPortraitOfEveryPilot) {
    BkFile bk = parseBk(kitFile("END1.BK"));
    const BkAnimation& faces = *bk.anims[3];
    ASSERT_GE(faces.body.sprites.size(), 10u);
    std::set<int> shown;
    const AnimationScript script = parseAnimationScript(faces.body.animString);
    for (const AnimationFrame& f : script.frames()) shown.insert(f.sprite());
    for (int pilot = 0; pilot < 10; ++pilot) {
        const Sprite& s = faces.body.sprites[static_cast<size_t>(pilot)];
        EXPECT_FALSE(s.isEmpty()) << pilot;
        EXPECT_TRUE(shown.contains(pilot)) << pilot;
        // A portrait, not a speck: every pixel painted.
        const auto& px = s.decoded();
        EXPECT_GE(s.width * s.height, 60 * 60) << pilot;
        EXPECT_EQ(std::count(px.begin(), px.end(), 0), 0) << pilot;
        // Off the robot ramps that a tournament repaints.
        EXPECT_GE(*std::min_element(px.begin(), px.end()), 96) << pilot;
    }
    // No two pilots look alike.
    std::set<std::vector<uint8_t>> distinct;
    for (int pilot = 0; pilot < 10; ++pilot)
        distinct.insert(faces.body.sprites[static_cast<size_t>(pilot)].decoded());
    EXPECT_EQ(distinct.size(), 10u);
}

TEST(ContentKitScenes, CreditsPagesFitOnTheScreen) {
    BkFile bk = parseBk(kitFile("CREDITS.BK"));
    const BkAnimation& pages = *bk.anims[20];
    ASSERT_GE(pages.body.sprites.size(), 5u);
    // The pages drift 6 pixels up and down as they show.
    for (const Sprite& s : pages.body.sprites) {
        const int x = pages.body.startX + s.posX, y = pages.body.startY + s.posY;
        EXPECT_GE(x, 0);
        EXPECT_LE(x + s.width, 320);
        EXPECT_GE(y - 6, 0);
        EXPECT_LE(y + s.height + 6, 200);
    }
}

TEST(ContentKitScenes, EndingTextsStandOutFromWhereTheyAreDrawn) {
    struct Band {
        const char* file;
        int y;
        int color;
    };
    // The scenes draw one line of the small font (6 rows) at x 10..310.
    for (const Band& b : {Band{"END.BK", 5, 248}, Band{"END1.BK", 157, 253}, Band{"END2.BK", 160, 248}}) {
        BkFile bk = parseBk(kitFile(b.file));
        const Palette& p = bk.palettes[0];
        double sum = 0;
        int n = 0;
        for (int y = b.y; y < b.y + 6; ++y)
            for (int x = 10; x < 310; ++x, ++n)
                sum += luma(p.get(bk.background[static_cast<size_t>(y) * 320 + x]));
        EXPECT_GT(luma(p.get(b.color)) - sum / n, 90) << b.file;
    }
}

TEST(ContentKitScenes, EndingTextsAreThereForEveryPilotAndFitTheirBox) {
    auto entries = readStringTable(kitFile("ENGLISH.DAT"));
    for (int i = 992; i <= 1012; ++i) {
        SCOPED_TRACE(i);
        const std::string& text = entries.at(static_cast<size_t>(i)).text;
        ASSERT_FALSE(text.empty());
        std::istringstream lines(text);
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            ++count;
            // 300 pixels at the small font's 6 a character.
            EXPECT_LE(line.size(), 50u) << line;
        }
        EXPECT_GE(count, 2);
    }
    // Each pilot's texts are their own.
    std::set<std::string> distinct;
    for (int i = 993; i <= 1012; ++i) distinct.insert(entries[static_cast<size_t>(i)].text);
    EXPECT_EQ(distinct.size(), 20u);
}

TEST(ContentKitScenes, TheCreditsSongPlaysThroughTheCredits) {
    EXPECT_EQ(kitPath("audio/credits.ogg"), "audio/credits.ogg");
    const auto& bytes = kitFile("audio/credits.ogg");
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "OggS");
    auto decoder = openSongDecoder(bytes);
    EXPECT_EQ(decoder->rate(), kit::kCreditsSongRate);
    std::vector<float> all, chunk(2 * 4096);
    for (size_t n; (n = decoder->read(chunk.data(), 4096)) > 0;)
        all.insert(all.end(), chunk.begin(), chunk.begin() + 2 * n);
    const double seconds = static_cast<double>(all.size() / 2) / decoder->rate();
    EXPECT_GE(seconds, 45);
    EXPECT_LE(seconds, 60);
    // Audible every second until the ending rings out, and never clipped.
    double peak = 0;
    for (float v : all) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    EXPECT_LT(peak, 1.0);
    const size_t second = 2 * static_cast<size_t>(decoder->rate());
    for (size_t at = 0; at + second <= 45 * second; at += second) {
        double sum = 0;
        for (size_t i = at; i < at + second; ++i) sum += static_cast<double>(all[i]) * all[i];
        EXPECT_GT(std::sqrt(sum / second), 0.01) << "second " << at / second;
    }
}

TEST(ContentKitScenes, OggSerialIsRewrittenOnEveryPageOrRefused) {
    std::vector<uint8_t> song = kitFile("audio/credits.ogg");
    kit::setOggSerial(song, 7);
    int pages = 0;
    for (size_t at = 0; at + 27 <= song.size(); ++pages) {
        ASSERT_EQ(std::string(song.begin() + at, song.begin() + at + 4), "OggS");
        EXPECT_EQ(song[at + 14] | song[at + 15] << 8 | song[at + 16] << 16 | song[at + 17] << 24, 7);
        size_t body = 0;
        for (size_t k = 0; k < song[at + 26]; ++k) body += song[at + 27 + k];
        at += 27 + song[at + 26] + body;
    }
    EXPECT_GT(pages, 3);
    // The checksums were remade: the stream still decodes to the end.
    auto decoder = openSongDecoder(song);
    std::vector<float> chunk(2 * 4096);
    size_t frames = 0;
    for (size_t n; (n = decoder->read(chunk.data(), 4096)) > 0;) frames += n;
    EXPECT_GT(frames, static_cast<size_t>(45 * kit::kCreditsSongRate));

    std::vector<uint8_t> cut(song.begin(), song.begin() + 40);
    std::vector<uint8_t> junk{'n', 'o', 't', ' ', 'o', 'g', 'g'};
    for (std::vector<uint8_t>* bad : {&cut, &junk}) EXPECT_THROW(kit::setOggSerial(*bad, 7), Error);
}

}  // namespace
}  // namespace kst
