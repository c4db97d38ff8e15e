// The ending and the tournament cut-scene: their pictures, music, pages of
// text turned by punch and kick, the chain of scenes, the career's texts and
// colours, and the random scenery.
#include "scenes/ending_scene.h"

#include <gtest/gtest.h>

#include <set>

#include "fight/career_record.h"
#include "fight/fight_result.h"
#include "fight/pilot.h"
#include "fight/scene_object.h"
#include "formats/robot_colors.h"
#include "scenes/ending_texts.h"
#include "tests/scenes/scene_rig.h"

namespace kst {
namespace {

using testing::SceneRig;

// Casts the current scene to EndingScene, otherwise throwing an Error that names the scene, so a
// test fails plainly once the chain has moved on.
EndingScene& ending(SceneRig& rig) {
    auto* scene = dynamic_cast<EndingScene*>(rig.gs.sc.get());
    if (!scene) throw Error("not an ending scene: " + sceneName(rig.gs.thisId));
    return *scene;
}

// Returns the current page's text, or an empty string once the page index has passed the last
// page.
std::string shownPage(SceneRig& rig) {
    EndingScene& scene = ending(rig);
    return scene.page() < scene.pages().size() ? scene.pages()[scene.page()] : std::string();
}

// The empty third cutscene line ends the shown text, so NEVER SHOWN never becomes a page (see the
// expected pages below).
std::shared_ptr<CareerRecord> career(std::string bkName = "cut.bk", int tournament = 1, int robot = 3) {
    auto c = std::make_shared<CareerRecord>();
    c->bkName = std::move(bkName);
    c->tournamentId = tournament;
    c->harId = robot;
    c->cutsceneText = {"YOU WON", "THE CROWD CHEERS", "", "NEVER SHOWN"};
    // Colour i gets red 5i, green 200 - 3i and blue 40, e.g. i = 10 gives (50, 170, 40); entries
    // differ, so any recolouring shows.
    for (int i = 0; i < kCareerColorCount; ++i) {
        c->palette[static_cast<size_t>(i)] = {static_cast<uint8_t>(i * 5), static_cast<uint8_t>(200 - i * 3),
                                              40};
    }
    return c;
}

TEST(EndingTexts, LinesAreSplitAtLineBreaksWithoutTheEmptyOnes) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"ONE", {"ONE"}},
        {"ONE\nTWO", {"ONE", "TWO"}},
        {"\nONE\n\n\nTWO\n", {"ONE", "TWO"}},
        {"ONE\r\nTWO\r\n", {"ONE", "TWO"}},
        {" \n", {" "}},
    };
    // Empty lines, including those from leading, trailing and repeated breaks, are dropped and a
    // carriage return before a break is removed, but a line holding only a space is kept.
    for (const auto& c : cases) EXPECT_EQ(textLines(c.text), c.lines) << c.text;
}

// Each press shows the next line; the last one goes on, END -> END1 -> END2 -> SCOREBOARD.
TEST(EndingScene, PagesTurnOnePerPressThroughTheChain) {
    SceneRig rig;
    rig.gs.players[0].pilot = std::make_shared<PilotRecord>(defaultPilot(2));
    // The expected pages show that string 992 is the END text, 993 plus the pilot number the END1
    // text and 1003 plus it the END2 text; string 993, for pilot 0, must not appear with pilot 2.
    rig.english[992] = "THE END\n\nOF IT ALL";
    rig.english[993 + 2] = "PILOT TWO\nFIRST";
    rig.english[1003 + 2] = "PILOT TWO SECOND";
    rig.english[993] = "PILOT ZERO";
    rig.setStrings();
    rig.open(SceneId::END);

    // Each part of the chain has its own text row and colour.
    const struct {
        SceneId scene;
        std::vector<std::string> pages;
        int y, color;
    } chain[] = {
        {SceneId::END, {"THE END", "OF IT ALL"}, 5, 248},
        {SceneId::END1, {"PILOT TWO", "FIRST"}, 157, 253},
        {SceneId::END2, {"PILOT TWO SECOND"}, 160, 248},
    };
    for (const auto& c : chain) {
        ASSERT_EQ(rig.gs.thisId, c.scene);
        EXPECT_EQ(ending(rig).pages(), c.pages) << sceneName(c.scene);
        EXPECT_EQ(ending(rig).textY(), c.y) << sceneName(c.scene);
        EXPECT_EQ(ending(rig).textColor(), c.color) << sceneName(c.scene);
        for (const std::string& page : c.pages) {
            ASSERT_EQ(rig.gs.thisId, c.scene) << page;
            EXPECT_EQ(shownPage(rig), page);
            rig.press("Escape");  // not a page turn
            rig.press("ArrowDown");
            EXPECT_EQ(shownPage(rig), page);
            // Enter and ShiftRight alternate with the page's length, so both page-turning keys are
            // exercised along the chain.
            rig.press(page.size() % 2 ? "Enter" : "ShiftRight");
        }
        // settle lets the scene change complete before the next part is checked.
        rig.settle();
    }
    EXPECT_EQ(rig.gs.thisId, SceneId::SCOREBOARD);
}

TEST(EndingScene, WithoutATextTheFirstPressGoesOn) {
    SceneRig rig;
    rig.open(SceneId::END);
    EXPECT_TRUE(ending(rig).pages().empty());
    rig.gs.render();
    EXPECT_TRUE(rig.draw.glyphs.empty());
    // With no pages, the first press acts like a press after the last page.
    rig.press("Enter");
    EXPECT_EQ(rig.gs.thisId, SceneId::END1);
}

TEST(EndingScene, TextIsCentredInItsBoxInTheScenesColour) {
    SceneRig rig;
    rig.english[992] = "H";
    rig.setStrings();
    rig.open(SceneId::END);
    rig.draw.begin();
    rig.gs.render();
    ASSERT_EQ(rig.draw.glyphs.size(), 1u);
    // One 6-pixel glyph in a 300-pixel box at x 10.
    EXPECT_EQ(rig.draw.glyphs[0].x, kEndingTextX + (kEndingTextWidth - 6) / 2);
    EXPECT_EQ(rig.draw.glyphs[0].y, 5);
    EXPECT_EQ(rig.draw.glyphs[0].color, 248);
}

TEST(EndingScene, MusicAndPicturesOfEachPart) {
    const struct {
        SceneId scene;
        std::vector<int> anims;
        std::optional<std::string> music;
    } cases[] = {
        {SceneId::END, {1}, "END.PSM"},
        {SceneId::END1, {1, 3, 12}, "MENU.PSM"},  // pilot 2
        {SceneId::END2, {1, 11}, "MENU.PSM"},
    };
    for (const auto& c : cases) {
        SceneRig rig;
        rig.gs.players[0].pilot = std::make_shared<PilotRecord>(defaultPilot(2));
        // Starting with MENU.PSM already playing shows whether each part changes the music or
        // leaves it.
        rig.sound.current = "MENU.PSM";
        rig.open(c.scene);
        EXPECT_EQ(rig.anims(), c.anims) << sceneName(c.scene);
        EXPECT_EQ(rig.sound.current, c.music) << sceneName(c.scene);
    }
}

TEST(EndingScene, ThePilotsPictureIsHeldOnItsSprite) {
    SceneRig rig;
    rig.gs.players[0].pilot = std::make_shared<PilotRecord>(defaultPilot(2));
    rig.open(SceneId::END1);
    auto picture = [&]() -> SceneObject* {
        for (const ObjectEntry& e : rig.gs.objects) {
            if (e.obj->animationId() == kPilotPictureAnim) return dynamic_cast<SceneObject*>(e.obj.get());
        }
        return nullptr;
    };
    rig.dynamicTicks(60);  // longer than the animation plays
    ASSERT_NE(picture(), nullptr);
    // The picture stays on sprite 2, the pilot's number, after its animation would have ended.
    EXPECT_EQ(picture()->curSpriteId, 2);
    ASSERT_NE(picture()->shownSprite(), nullptr);
}

// Animation 6 has a chance of 1 in 3 each tick while it is not playing; 7,
// with probability 1, never starts by chance.
TEST(EndingScene, RandomSceneryStartsAsOneSingletonBehind) {
    SceneRig rig({{"END.BK", testing::sceneBkFile({6, 7}, {{6, 3}, {7, 1}})}});
    rig.open(SceneId::END);
    ASSERT_TRUE(rig.gs.objects.empty());
    // A clone of the game's random source predicts each tick's roll, so the expected starts can be
    // counted without looking inside the scene.
    Random predicted = rig.gs.rand.clone();
    int rolled = 0;
    std::set<ObjectId> started;
    for (int i = 0; i < 200; ++i) {
        // A finished object goes only after the scene's draw of the next tick.
        const bool playing = !rig.gs.objects.empty();
        // One number is drawn for every tick, playing or not, so the scene must roll every tick
        // for the prediction to stay in step; a roll counts only if nothing was shown before the
        // tick.
        if (predicted.nextInt(3) == 1 && !playing) ++rolled;
        rig.gs.dynamicTick();
        ASSERT_LE(rig.gs.objects.size(), 1u) << i;
        for (const ObjectEntry& e : rig.gs.objects) {
            EXPECT_EQ((SceneRig::Shown{e.obj->animationId(), e.layer, e.singleton}),
                      (SceneRig::Shown{6, 0, true}));
            started.insert(e.obj->id());
        }
    }
    // Each start brings a new object id, so the count of distinct ids must equal the predicted
    // starts; more than three keeps the check from passing on nothing.
    EXPECT_EQ(static_cast<int>(started.size()), rolled);
    EXPECT_GT(rolled, 3);
}

TEST(TournamentCutscene, WithoutACareerOrItsBackdropTheGameGoesToTheMenu) {
    // Both an empty backdrop name and no career at all lead to the menu, and a scene must still be
    // installed there.
    for (const char* bk : std::initializer_list<const char*>{"", nullptr}) {
        SceneRig rig;
        if (bk) rig.gs.players[0].chr = career(bk);
        rig.gs.swapScene(SceneId::TRN_CUTSCENE);
        EXPECT_EQ(rig.gs.thisId, SceneId::MENU);
        EXPECT_NE(rig.gs.sc, nullptr);
    }
}

TEST(TournamentCutscene, ShowsTheCareersTextsOverItsTournamentsBackdrop) {
    SceneRig rig({{"CUT.BK", testing::sceneBkFile({0, 5, 10, 12, 13, 14, 20, 21, 30})}});
    rig.gs.players[0].chr = career("cut.bk", 1, 3);
    rig.open(SceneId::TRN_CUTSCENE);
    ASSERT_EQ(rig.gs.thisId, SceneId::TRN_CUTSCENE);
    std::vector<SceneRig::Shown> want;
    // Only some of the backdrop's animations are shown for tournament 1 and robot 3, all on the
    // cutscene layer and none as a singleton.
    for (int a : {0, 5, 13, 21, 30}) want.push_back({a, kCutsceneLayer, false});
    EXPECT_EQ(rig.shown(), want);
    EXPECT_EQ(rig.sound.current, std::optional<std::string>("END.PSM"));
    EXPECT_EQ(ending(rig).pages(), (std::vector<std::string>{"YOU WON", "THE CROWD CHEERS"}));
    EXPECT_EQ(ending(rig).textY(), 160);

    // The robot's ramps, stretched, in place of the backdrop's first 96 colours.
    Palette pilot;
    for (int i = 0; i < kCareerColorCount; ++i)
        pilot.set(i, rig.gs.players[0].chr->palette[static_cast<size_t>(i)]);
    const Palette stretched = rampStretch(pilot);
    // Index 0 is not compared; from 96 on, the backdrop's own colours stay.
    for (int i = 1; i < 96; ++i) ASSERT_EQ(rig.palette.base.get(i), stretched.get(i)) << i;
    EXPECT_EQ(rig.palette.base.get(96), fixtures::rampPalette().get(96));
}

TEST(TournamentCutscene, LeavesForTheReportAfterAWonFightElseForTheMechLab) {
    const struct {
        std::optional<int> winner;  // none: no fight yet
        SceneId next;
    } cases[] = {
        {0, SceneId::VS}, {1, SceneId::VS}, {-1, SceneId::MECHLAB}, {std::nullopt, SceneId::MECHLAB}};
    for (const auto& c : cases) {
        SceneRig rig({{"CUT.BK", testing::sceneBkFile({0})}});
        rig.gs.players[0].chr = career();
        if (c.winner) {
            rig.gs.fightStats = std::make_shared<FightStats>();
            rig.gs.fightStats->winner = *c.winner;
        }
        rig.open(SceneId::TRN_CUTSCENE);
        // The first press turns to the second of the two pages; only the press after it leaves the
        // scene.
        rig.press("Enter");
        EXPECT_EQ(rig.gs.thisId, SceneId::TRN_CUTSCENE);
        rig.press("Enter");
        // value_or(-2) marks the no-fight case in the failure message.
        EXPECT_EQ(rig.gs.thisId, c.next) << c.winner.value_or(-2);
    }
}

// With a career the endings show its texts too; tournament 4 puts them at the
// top and keeps the backdrop's colours.
TEST(EndingScene, ACareerBringsItsTextsAndTournamentFourItsPlace) {
    const struct {
        SceneId scene;
        int tournament;
        int y;
        bool recoloured;
    } cases[] = {
        {SceneId::END, 1, 5, true},
        {SceneId::END1, 2, 157, true},
        {SceneId::END2, 4, 10, false},
        {SceneId::TRN_CUTSCENE, 4, 10, false},
    };
    for (const auto& c : cases) {
        SceneRig rig({{"CUT.BK", testing::sceneBkFile({0})}});
        // String 992 is set to show that a career's texts take the place of the END text.
        rig.english[992] = "NOT THIS";
        rig.setStrings();
        rig.gs.players[0].chr = career("CUT.BK", c.tournament);
        rig.open(c.scene);
        ASSERT_EQ(rig.gs.thisId, c.scene);
        EXPECT_EQ(ending(rig).pages(), (std::vector<std::string>{"YOU WON", "THE CROWD CHEERS"}));
        EXPECT_EQ(ending(rig).textY(), c.y) << sceneName(c.scene);
        // Any difference from the fixture's ramp palette at entry 20 means the career's colours
        // were applied.
        const bool recoloured = !(rig.palette.base.get(20) == fixtures::rampPalette().get(20));
        EXPECT_EQ(recoloured, c.recoloured) << sceneName(c.scene);
    }
}

}  // namespace
}  // namespace kst
