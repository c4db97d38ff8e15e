// The power plant's hidden stages: the flags each stage and difficulty give,
// the stage opponents, the tint, and the fights that lead down and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "fight/ai/ai_controller.h"
#include "fight/pilot.h"
#include "fight/secret_stage.h"
#include "formats/bk.h"
#include "formats/bk_scene.h"
#include "tests/fight/arena_fixture.h"

namespace kst {
namespace {

using fixture::ArenaFixture;

// The kit's power plant with what the stages need: three palettes (the
// stage palettes differ at 100 and in the robot colours 48..95), the floor
// (animation 5, three sprites), the floor break (12), a globe hazard (0)
// that rolls often, and stage variants for the coils (1).
std::vector<uint8_t> stagedPowerPlant(bool withFloorBreak = true) {
    BkFile bk = parseBk(buildArenaFile(kFireIceArena));
    Palette fire = bk.palettes[0];
    Palette ice = bk.palettes[0];
    fire.set(100, expand6(62), expand6(20), 0);
    ice.set(100, 0, expand6(20), expand6(62));
    for (int i = 48; i < 96; ++i) {
        fire.set(i, expand6(static_cast<uint8_t>(i - 32)), expand6(2), 0);
        ice.set(i, 0, expand6(2), expand6(static_cast<uint8_t>(i - 32)));
    }
    bk.palettes = {bk.palettes[0], fire, ice};
    bk.remaps = {RemapTables(), RemapTables(), RemapTables()};
    BkAnimation floor = *bk.anims[1];
    floor.body.animString = "A1";
    floor.body.extraStrings.clear();
    bk.anims[5] = floor;
    if (withFloorBreak) {
        BkAnimation breaking = *bk.anims[1];
        breaking.body.animString = "A5-B5";
        breaking.body.extraStrings.clear();
        bk.anims[12] = breaking;
    }
    BkAnimation globe = *bk.anims[13];
    globe.probability = 3;
    globe.body.extraStrings.clear();
    bk.anims[0] = globe;
    bk.anims[1]->body.extraStrings = {"C90", "B90"};
    return writeBk(bk);
}

MatchSettings oneRound() {
    MatchSettings m;
    m.rounds = 0;
    m.hazards = false;
    return m;
}

// A story fight in the staged power plant against the computer at `difficulty`.
struct StageFight {
    explicit StageFight(int difficulty, MatchSettings rules = oneRound())
        : f(kFireIceArena, rules, {false, true}, difficulty, stagedPowerPlant()) {}
    ArenaScene& a() { return f.arena(); }
    // Knocks out `loser` once the round is on and steps until the scene changes.
    // Knocks out `loser` once the round is on and steps to the end of the
    // fight; a restart as the next stage is carried out.
    void finish(int loser) {
        ASSERT_TRUE(f.stepUntilState(1));
        f.knockOut(loser);
        for (int i = 0; i < 3000 && !a().ended; ++i) f.gs->dynamicTick();
        ASSERT_TRUE(a().ended);
        if (f.gs->sceneRestart) f.gs->staticTick();
    }
    void breakThrough() {
        SceneObject* p0 = a().fighterObject(0);
        a().fireIceTag(*p0, true, false);
        a().fireIceTag(*p0, false, true);
    }
    int floorSprites(std::vector<int>& sprites) {
        sprites.clear();
        for (const ObjectEntry& e : f.gs->objects) {
            auto* o = dynamic_cast<SceneObject*>(e.obj.get());
            if (o && o->animationId() == 5) sprites.push_back(o->curSpriteId);
        }
        std::sort(sprites.begin(), sprites.end());
        return static_cast<int>(sprites.size());
    }
    ArenaFixture f;
};

TEST(SecretStage, FlagsFollowStageDifficultyAndTheBeatenFireStage) {
    struct Case {
        FireIceStage stage;
        int difficulty;
        bool fireBeaten;
        StageFlags flags;
    };
    const std::vector<Case> cases{
        {FireIceStage::NONE, 3, false, {false, false, false}},
        {FireIceStage::NONE, kDifficultyChampion, false, {true, false, false}},
        {FireIceStage::NONE, kDifficultyUltimate, true, {false, true, true}},
        {FireIceStage::FIRE, kDifficultyChampion, false, {false, true, true}},
        {FireIceStage::FIRE, kDifficultyDeadly, false, {false, true, true}},
        {FireIceStage::FIRE, kDifficultyUltimate, false, {true, false, true}},
        {FireIceStage::ICE, kDifficultyUltimate, true, {false, true, true}},
    };
    for (const Case& c : cases) {
        StageFlags got = stageFlags(c.stage, c.difficulty, c.fireBeaten);
        EXPECT_EQ(got, c.flags) << "stage " << static_cast<int>(c.stage) << " difficulty " << c.difficulty
                                << " beaten " << c.fireBeaten;
    }
    EXPECT_EQ((StageFlags{true, false, true}).bits(), 5);
}

TEST(SecretStage, TintMovesSixBitChannelsTowardTheStageLight) {
    // (100, 50, 0) is (25, 12, 0) in 6 bits, brightest 25; fire at 16:
    // red 25 + ((38 * 16 >> 6) * 25 >> 6) = 28, green 12 + 1, blue stays.
    EXPECT_EQ(stageTint({100, 50, 0}, kStageDesigns[0].tint, 16), (Rgb{113, 52, 0}));
    // Steps toward a darker channel round down: ice pulls grey 50 to 38 in red.
    Rgb iced = stageTint({200, 200, 200}, kStageDesigns[1].tint, 19);
    EXPECT_EQ(iced.r, expand6(38));
    EXPECT_EQ(iced.b, expand6(50 + ((13 * 19 >> 6) * 50 >> 6)));
    // Black has no brightness to tint.
    EXPECT_EQ(stageTint({0, 0, 0}, kStageDesigns[1].tint, 19), (Rgb{0, 0, 0}));
}

TEST(SecretStage, StageOpponentsCopyTheOpponentWithTheStagesOwnValues) {
    PilotRecord opponent = defaultPilot(3);
    opponent.name = "Opponent";
    opponent.harId = 7;
    Palette pal;
    for (int i = 0; i < 256; ++i) pal.set(i, static_cast<uint8_t>(i), 1, 2);
    PilotRecord ice = stagePilot(opponent, FireIceStage::ICE, pal);
    EXPECT_EQ(ice.name, "Opponent");
    EXPECT_EQ(ice.pilotId, 3);
    EXPECT_EQ(ice.harId, 1);
    EXPECT_EQ(std::tie(ice.power, ice.agility, ice.endurance, ice.offense, ice.defense),
              std::make_tuple(30, 30, 33, 170, 170));
    EXPECT_EQ(ice.enhancements[1], 3);
    EXPECT_EQ(ice.careerFlags & 1024, 1024);
    ASSERT_TRUE(ice.palette);
    EXPECT_EQ((*ice.palette)[0], (Rgb{48, 1, 2}));
    EXPECT_EQ((*ice.palette)[47], (Rgb{95, 1, 2}));
    PilotRecord fire = stagePilot(opponent, FireIceStage::FIRE, pal);
    EXPECT_EQ(fire.harId, 5);
    EXPECT_EQ(fire.careerFlags & 1024, 0);

    AiPersonality base;
    base.attNormal = 33;
    base.learning = 1.5f;
    AiPersonality p = stagePersonality(base, FireIceStage::FIRE);
    EXPECT_EQ(p.attNormal, 33);
    EXPECT_EQ(p.learning, 1.5f);
    EXPECT_EQ(std::tie(p.apThrow, p.apHigh, p.prefJump, p.prefFwd), std::make_tuple(50, -5, -20, 100));
}

TEST(SecretStage, OnlyAnArenaWithTheStagesSceneryHasThem) {
    EXPECT_FALSE(fireIceAvailable(*buildBkScene(parseBk(buildArenaFile(kFireIceArena)), "ARENA3.BK")));
    EXPECT_TRUE(fireIceAvailable(*buildBkScene(parseBk(stagedPowerPlant()), "ARENA3.BK")));
    EXPECT_FALSE(fireIceAvailable(*buildBkScene(parseBk(stagedPowerPlant(false)), "ARENA3.BK")));
}

TEST(SecretStage, BreakingThroughLeadsToFireThenBackToTheFightPutAside) {
    StageFight s(kDifficultyChampion);
    ArenaScene& a = s.a();
    ASSERT_TRUE(a.storyFight);
    EXPECT_EQ(a.stage, FireIceStage::NONE);
    EXPECT_EQ(a.stageState, (StageFlags{true, false, false}));
    EXPECT_TRUE(a.fighter(0)->wayDown);
    EXPECT_FALSE(a.fighter(1)->wayDown);
    std::vector<int> sprites;
    EXPECT_EQ(s.floorSprites(sprites), 0);

    // b1 marks the trigger; b2 breaks the floor once.
    s.breakThrough();
    EXPECT_TRUE(a.fireIceTriggered);
    EXPECT_TRUE(a.floorBroken);
    a.fireIceTag(*a.fighterObject(0), false, true);
    int breaks = 0;
    for (const ObjectEntry& e : s.f.gs->objects) breaks += e.obj->animationId() == 12;
    EXPECT_EQ(breaks, 1);

    auto opponent = s.f.gs->players[1].pilot;
    auto stats = s.f.gs->fightStats;
    s.finish(1);
    ASSERT_TRUE(s.f.inArena());
    ArenaScene& fire = s.f.arena();
    EXPECT_EQ(fire.stage, FireIceStage::FIRE);
    // Below CHAMPION's reach of ULTIMATE: no way further down, a solid floor, no globes.
    EXPECT_EQ(fire.stageState, (StageFlags{false, true, true}));
    EXPECT_FALSE(fire.fighter(0)->wayDown);
    EXPECT_EQ(fire.fighter(1)->id, 5);
    EXPECT_EQ(s.f.gs->players[1].pilot->power, 24);
    auto* ai = dynamic_cast<AiController*>(s.f.gs->players[1].ctrl.get());
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->difficulty() - 1, kDifficultyChampion);
    EXPECT_EQ(ai->personality().prefFwd, 100);
    EXPECT_EQ(fire.score(0).multiplier(), 5);
    // The stage's light: its palette from 96 up, its robot colours for the
    // opponent, player 0's colours tinted, the coils in their fire variant.
    EXPECT_EQ(s.f.palette.base.get(100), (Rgb{expand6(62), expand6(20), 0}));
    EXPECT_EQ(s.f.palette.base.get(60), (Rgb{expand6(28), expand6(2), 0}));
    EXPECT_EQ(s.floorSprites(sprites), 2);
    EXPECT_EQ(sprites, (std::vector<int>{0, 1}));
    s.f.step();
    for (const ObjectEntry& e : s.f.gs->objects) {
        if (e.obj->animationId() == 1) {
            EXPECT_EQ(dynamic_cast<SceneObject*>(e.obj.get())->curSpriteId, 2);
        }
    }
    ASSERT_TRUE(s.f.gs->fireIce->aside);
    EXPECT_EQ(s.f.gs->fireIce->aside->opponent, opponent);
    EXPECT_EQ(s.f.gs->fireIce->aside->stats, stats);

    // Winning the stage without going further brings the first fight back.
    s.finish(1);
    EXPECT_TRUE(s.f.gs->fireIce->fireBeaten);
    EXPECT_EQ(s.f.gs->fireIce->stage, FireIceStage::NONE);
    EXPECT_FALSE(s.f.gs->fireIce->aside);
    EXPECT_EQ(s.f.gs->players[1].pilot, opponent);
    EXPECT_EQ(s.f.gs->fightStats, stats);
    EXPECT_EQ(s.f.gs->nextId, SceneId::VICTORY);
    EXPECT_EQ(s.f.gs->victoryNext, SceneId::NEWSROOM);
}

TEST(SecretStage, UltimateGoesOnToIceAndALostStageKeepsFireUnbeaten) {
    StageFight s(kDifficultyUltimate);
    auto opponent = s.f.gs->players[1].pilot;
    s.breakThrough();
    s.finish(1);
    ASSERT_EQ(s.f.arena().stage, FireIceStage::FIRE);
    EXPECT_TRUE(s.f.arena().stageState.wayDown);
    s.breakThrough();
    s.finish(1);
    ArenaScene& ice = s.f.arena();
    ASSERT_EQ(ice.stage, FireIceStage::ICE);
    EXPECT_EQ(ice.fighter(1)->id, 1);
    EXPECT_EQ(ice.score(0).multiplier(), 50 * 2);  // ULTIMATE pays double
    EXPECT_EQ(s.f.gs->players[1].pilot->careerFlags & 1024, 1024);
    // The ice stage copies the first opponent, not the fire one.
    EXPECT_EQ(s.f.gs->players[1].pilot->enhancements[5], opponent->enhancements[5]);
    std::vector<int> sprites;
    EXPECT_EQ(s.floorSprites(sprites), 3);
    EXPECT_TRUE(s.f.gs->fireIce->fireBeaten);  // the fire stage was won

    StageFight lost(kDifficultyChampion);
    auto first = lost.f.gs->players[1].pilot;
    lost.breakThrough();
    lost.finish(1);
    ASSERT_EQ(lost.f.arena().stage, FireIceStage::FIRE);
    lost.finish(0);
    EXPECT_FALSE(lost.f.gs->fireIce->fireBeaten);
    EXPECT_EQ(lost.f.gs->fireIce->stage, FireIceStage::NONE);
    EXPECT_EQ(lost.f.gs->players[1].pilot, first);
}

TEST(SecretStage, NoTriggerOrNoStoryFightMeansNoStage) {
    // A win without breaking through ends as any fight does.
    StageFight plain(kDifficultyChampion);
    plain.finish(1);
    EXPECT_FALSE(plain.f.gs->sceneRestart);
    EXPECT_EQ(plain.f.gs->victoryNext, SceneId::NEWSROOM);
    EXPECT_EQ(plain.f.gs->fireIce->stage, FireIceStage::NONE);

    // Two players: nobody may go down, and the floor holds.
    ArenaFixture two(kFireIceArena, oneRound(), {false, false}, -1, stagedPowerPlant());
    ArenaScene& a = two.arena();
    EXPECT_FALSE(a.storyFight);
    EXPECT_FALSE(a.fighter(0)->wayDown);
    a.fireIceTag(*a.fighterObject(0), true, true);
    EXPECT_FALSE(a.fireIceTriggered);
    EXPECT_FALSE(a.floorBroken);
}

TEST(SecretStage, GlobesStayAwayWhenTheStageSaysSo) {
    MatchSettings rules = oneRound();
    rules.hazards = true;
    auto globes = [](ArenaFixture& f) {
        int n = 0;
        for (const ObjectEntry& e : f.gs->objects) n += e.obj->animationId() == 0;
        return n;
    };
    // Before the fire stage is beaten the globes come; after it, they do not.
    ArenaFixture before(kFireIceArena, rules, {false, true}, kDifficultyChampion, stagedPowerPlant());
    ASSERT_TRUE(before.stepUntilState(1));
    before.step(40);
    EXPECT_GT(globes(before), 0);

    ArenaFixture after(kFireIceArena, rules, {false, true}, kDifficultyChampion, stagedPowerPlant());
    after.gs->fireIce = std::make_shared<FireIceState>();
    after.gs->fireIce->fireBeaten = true;
    after.gs->swapScene(after.gs->thisId);
    ASSERT_TRUE(after.arena().stageState.noGlobes);
    ASSERT_TRUE(after.stepUntilState(1));
    after.step(40);
    EXPECT_EQ(globes(after), 0);
}

TEST(SecretStage, TheFireAndIceMoveNeedsADestructionWin) {
    StageFight s(kDifficultyChampion);
    ArenaScene& a = s.a();
    EXPECT_FALSE(a.wonByFinish2(0));
    ASSERT_TRUE(s.f.stepUntilState(1));
    s.f.knockOut(1);
    FighterEvent e;
    e.type = FighterEventType::DESTRUCTION;
    e.playerId = 0;
    a.harHook(e);
    EXPECT_TRUE(a.wonByFinish2(0));
    EXPECT_FALSE(a.wonByFinish2(1));
}

}  // namespace
}  // namespace kst
