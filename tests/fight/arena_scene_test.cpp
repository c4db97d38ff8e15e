// The fight flow on a kit arena with two small robots: round states and
// announcements, the defeat rule, bonuses, the round-over hold, hazards, the
// HUD values and the end of the fight.
#include <gtest/gtest.h>

#include <set>

#include "core/log.h"
#include "fight/fight_checksum.h"
#include "fight/fight_result.h"
#include "fight/pilot.h"
#include "formats/bk_scene.h"
#include "tests/fight/arena_fixture.h"

namespace kst {
namespace {

using fixture::ArenaFixture;

// Only the rounds index is set. The tests below show index 0 fights one round, 1 best of three and
// 2 best of five.
MatchSettings withRounds(int index) {
    MatchSettings m;
    m.rounds = index;
    return m;
}

// Keeps only the round calls: ready, final, and any clip starting with round (rfind at 0 is a
// prefix test). This way fight, perfect and finisher calls do not disturb the comparison.
std::vector<std::string> roundCalls(const std::vector<std::string>& announced) {
    std::vector<std::string> out;
    for (const auto& a : announced) {
        if (a == "ready" || a == "final" || a.rfind("round", 0) == 0) out.push_back(a);
    }
    return out;
}

TEST(ArenaScene, OpensWithFightersMusicAndRoundMarkers) {
    ArenaFixture f(0, withRounds(1));
    ArenaScene& a = f.arena();
    ASSERT_NE(a.fighterObject(0), nullptr);
    ASSERT_NE(a.fighterObject(1), nullptr);
    EXPECT_EQ(a.fighterObject(0)->posX, 110);
    EXPECT_EQ(a.fighterObject(1)->posX, 210);
    EXPECT_EQ(a.fighterObject(0)->direction, 1);
    EXPECT_EQ(a.fighterObject(1)->direction, -1);
    EXPECT_EQ(a.rounds, 3);
    EXPECT_EQ(f.sound.played, std::vector<std::string>{"ARENA0.PSM"});
    // Best of three: two markers each.
    EXPECT_EQ(a.playerRounds[0].size(), 2u);
    EXPECT_EQ(a.playerRounds[1].size(), 2u);
    EXPECT_EQ(a.soundTable()->at(3), 23);
    EXPECT_EQ(a.soundTable()->at(14), 10);
    EXPECT_EQ(a.soundTable()->at(15), 16);
}

// Nothing is announced for the first kReadyTick - 1 ticks, and the tick that reaches kReadyTick
// announces ready. The scene then reaches state 1 with stateTicks restarted at 0.
TEST(ArenaScene, RoundStartAnnouncesThenFights) {
    ArenaFixture f(0, withRounds(0));
    ArenaScene& a = f.arena();
    f.step(arena::kReadyTick - 1);
    EXPECT_TRUE(f.sound.announced.empty());
    EXPECT_FALSE(a.roundBegun());
    f.step();
    EXPECT_EQ(f.sound.announced, std::vector<std::string>{"ready"});
    // The one-round announcement is up, in the announcement group.
    EXPECT_GE(f.countGroup(group::ANNOUNCEMENT), 1);
    ASSERT_TRUE(f.stepUntilState(1));
    EXPECT_EQ(a.stateTicks, 0);
    // "fight" follows the end of the announcement, whenever that is.
    for (int i = 0; i < 500 && f.sound.announced.back() != "fight"; ++i) f.step();
    EXPECT_EQ(f.sound.announced, (std::vector<std::string>{"ready", "fight"}));
}

TEST(ArenaScene, RoundCallsFollowTheRoundCount) {
    struct Case {
        int roundsIndex;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {0, {"ready"}},
        {1, {"round1", "round2", "final"}},
        {2, {"round1", "round2", "round3", "round4", "final"}},
    };
    // Each round waits for state 1, knocks out player r % 2 so the wins alternate, then steps past
    // kCaptureTick + kEndDelay into the next round. Index 1 stands at 1-1 after two rounds, so a
    // final third is fought. Index 2 stands at 2-2 after four, so all five are fought.
    for (const Case& c : cases) {
        ArenaFixture f(0, withRounds(c.roundsIndex));
        // The players trade rounds so that every round is fought.
        for (int r = 0; r < static_cast<int>(c.calls.size()) && f.inArena(); ++r) {
            ASSERT_TRUE(f.stepUntilState(1)) << "round " << r;
            f.knockOut(r % 2);
            f.step(arena::kCaptureTick + arena::kEndDelay + 1);
        }
        EXPECT_EQ(roundCalls(f.sound.announced), c.calls) << "rounds index " << c.roundsIndex;
    }
}

TEST(ArenaScene, BestOfThreeNeedsTwoWinsAndOnlyTheDecidingWinStandsInVictory) {
    ArenaFixture f(0, withRounds(1));
    ArenaScene& a = f.arena();
    ASSERT_TRUE(f.stepUntilState(1));
    // A first win moves state to 2 and leaves player 0 in DONE with one round. The match is not
    // over yet, and fightStats already names player 0 as the winner.
    f.knockOut(1);
    EXPECT_EQ(a.state, 2);
    EXPECT_FALSE(a.over);
    EXPECT_EQ(a.fighter(0)->state, FighterState::DONE);
    EXPECT_EQ(a.score(0).rounds, 1);
    EXPECT_EQ(f.gs->fightStats->winner, 0);
    // The next round resets both fighters at their start positions.
    f.fighterAt(1, 150);
    f.step(arena::kCaptureTick + arena::kEndDelay);
    EXPECT_EQ(a.round, 1);
    EXPECT_EQ(a.state, 0);
    EXPECT_EQ(a.fighterObject(1)->posX, 210);
    EXPECT_EQ(a.fighter(0)->state, FighterState::STANDING);
    ASSERT_TRUE(f.stepUntilState(1));
    f.knockOut(1);
    // The deciding win ends the match at once and puts the winner in VICTORY, not DONE. onEnd
    // still waits out the same capture and end delay before it is called.
    EXPECT_TRUE(a.over);
    EXPECT_EQ(a.arenaIsOver(), 0);
    EXPECT_EQ(a.fighter(0)->state, FighterState::VICTORY);
    EXPECT_TRUE(f.outcomes.empty());
    f.step(arena::kCaptureTick + arena::kEndDelay);
    ASSERT_EQ(f.outcomes.size(), 1u);
    EXPECT_EQ(f.outcomes[0].winner, 0);
    EXPECT_EQ(f.outcomes[0].rounds, 2);
    // A one-player fight goes on to the victory screen, then the newsroom.
    EXPECT_EQ(f.gs->nextId, SceneId::VICTORY);
    EXPECT_EQ(f.gs->victoryNext, SceneId::NEWSROOM);
    ASSERT_TRUE(f.gs->victoryStats);
    const VictoryStats& v = *f.gs->victoryStats;
    // Two rounds to none. Player 0 landed no hits, so accuracy is 0, and it took none, so the
    // fight is perfect.
    EXPECT_EQ(v.rounds, (std::array<int, 2>{2, 0}));
    EXPECT_EQ(v.winner, 0);
    EXPECT_EQ(v.accuracy, 0);
    EXPECT_TRUE(v.perfect);
    EXPECT_GT(v.seconds, 0);
}

// Winning a round at full health against the computer gives player 0 two texts of 200000 each,
// perfect round first and vitality second, plus the perfect call.
TEST(ArenaScene, HumanBeatingTheComputerUnhurtGetsBothBonuses) {
    ArenaFixture f(0, withRounds(0));
    ArenaScene& a = f.arena();
    ASSERT_TRUE(f.stepUntilState(1));
    f.knockOut(1);
    std::vector<std::pair<std::string, int64_t>> texts;
    for (const ScoreText& t : a.score(0).texts) texts.emplace_back(t.label, t.points);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].second, 200000);
    EXPECT_NE(texts[0].first.find("perfect round"), std::string::npos);
    EXPECT_EQ(texts[1].second, 200000);
    EXPECT_NE(texts[1].first.find("vitality"), std::string::npos);
    EXPECT_EQ(f.sound.announced.back(), "perfect");
    // Against the hardest computer the same win is worth twice as much.
    ArenaFixture hard(0, withRounds(0), {false, true}, 6);
    ASSERT_TRUE(hard.stepUntilState(1));
    hard.arena().fighter(0)->health = hard.arena().fighter(0)->healthMax;
    hard.knockOut(1);
    ASSERT_FALSE(hard.arena().score(0).texts.empty());
    EXPECT_EQ(hard.arena().score(0).texts.front().points, 400000);
    // The computer's win brings no bonus.
    ArenaFixture g(0, withRounds(0));
    ASSERT_TRUE(g.stepUntilState(1));
    g.knockOut(0);
    EXPECT_TRUE(g.arena().score(1).texts.empty());
}

// After 120 ticks the scene is still up, with winState 3 and stateTicks parked at
// kFinisherHoldTick. It holds there while the bonus texts are on screen, and onEnd has not been
// called.
TEST(ArenaScene, RoundOverHoldsAtFiftyWhileTextsAreOnScreen) {
    ArenaFixture f(0, withRounds(0));
    ArenaScene& a = f.arena();
    ASSERT_TRUE(f.stepUntilState(1));
    // The loser lies still, so the win announcement comes and goes.
    a.fighter(1)->state = FighterState::DEFEAT;
    f.knockOut(1);
    f.step(120);
    EXPECT_TRUE(f.inArena());
    EXPECT_EQ(a.winState, 3);
    EXPECT_EQ(a.stateTicks, arena::kFinisherHoldTick);
    EXPECT_TRUE(f.outcomes.empty());
    // Once the bonus texts have reached the score, the fight ends.
    f.step(400);
    ASSERT_EQ(f.outcomes.size(), 1u);
    // The two 200000 bonuses have been added to the score: 400000.
    EXPECT_EQ(a.score(0).score, 400000);
}

// Arena 4 has hazards. The test watches the seed of gs->rand over 300 fighting ticks: with hazards
// on the seed moves, and with them off it must stay the same and no object may be in the hazard
// group.
TEST(ArenaScene, HazardsRollOnlyWhenOn) {
    for (bool on : {false, true}) {
        MatchSettings m = withRounds(0);
        m.hazards = on;
        // The desert arena has hazards.
        ArenaFixture f(4, m);
        ASSERT_TRUE(f.stepUntilState(1));
        uint32_t before = f.gs->rand.seed();
        f.step(300);
        if (on) {
            EXPECT_NE(f.gs->rand.seed(), before);
        } else {
            EXPECT_EQ(f.gs->rand.seed(), before) << "hazards off must not draw from the fight's generator";
            EXPECT_EQ(f.countGroup(group::HAZARD), 0);
        }
    }
}

// A quarter of healthMax less one point shows as 24 on a bar whose full value is 100, and half
// endurance shows as 50.
TEST(ArenaScene, BarsFollowHealthAndEndurance) {
    ArenaFixture f(0, withRounds(0));
    ArenaScene& a = f.arena();
    ASSERT_TRUE(f.stepUntilState(1));
    FighterRecord& r = *a.fighter(1);
    r.health = r.healthMax / 4.0 - 1;
    r.endurance = r.enduranceMax / 2;
    f.step();
    const HudBarState& hp = a.hud().health(1);
    EXPECT_EQ(hp.value(), 24);
    EXPECT_GE(hp.lowTicks(), 0);
    // Not animated: the shown value follows at once on the next frame; the trail holds.
    EXPECT_EQ(hp.trail(), 100);
    EXPECT_EQ(a.hud().endurance(1).value(), 50);
}

// Each case is a one-round win by player 0 with a given victoryScreens setting and set of computer
// sides. The victory screen comes only with the setting on and at least one side human; two humans
// also get it.
TEST(ArenaScene, TheVictoryScreenIsSkippedWhenOffOrForComputersAlone) {
    struct Case {
        bool setting;
        std::array<bool, 2> computer;
        SceneId next;
    };
    const std::vector<Case> cases{
        {true, {false, true}, SceneId::VICTORY},
        {false, {false, true}, SceneId::NEWSROOM},
        {true, {true, true}, SceneId::NEWSROOM},
        {true, {false, false}, SceneId::VICTORY},
    };
    for (const Case& c : cases) {
        ArenaFixture f(0, withRounds(0), c.computer);
        f.services.victoryScreens = c.setting;
        ASSERT_TRUE(f.stepUntilState(1));
        f.knockOut(1);
        f.step(600);
        EXPECT_EQ(f.gs->nextId, c.next) << c.setting << c.computer[0] << c.computer[1];
    }
}

TEST(ArenaScene, QuittingMakesTheSecondPlayerTheWinner) {
    ArenaFixture f(0, withRounds(1), {false, false});
    ASSERT_TRUE(f.stepUntilState(1));
    // quit() ends the fight within the call, with no stepping, and gives it to player 1 with the
    // quit flag set.
    f.arena().quit();
    ASSERT_EQ(f.outcomes.size(), 1u);
    EXPECT_EQ(f.outcomes[0].winner, 1);
    EXPECT_TRUE(f.outcomes[0].quit);
    // Two players go back to choosing; a quit fight shows no victory screen.
    EXPECT_EQ(f.gs->nextId, SceneId::MELEE);
    EXPECT_FALSE(f.gs->victoryStats);
}

// recordResult is called once per fight for human player 0 beating the computer. The record is not
// versus, won, perfect, robot 0, with no finisher and a positive tick count.
TEST(ArenaScene, TheLocalPlayersResultIsRecordedOnce) {
    ArenaFixture f(0, withRounds(0));
    std::vector<FightResultRecord> records;
    f.services.recordResult = [&](const FightResultRecord& r) { records.push_back(r); };
    ASSERT_TRUE(f.stepUntilState(1));
    f.knockOut(1);
    f.step(600);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].human);
    EXPECT_FALSE(records[0].versus);
    EXPECT_TRUE(records[0].won);
    EXPECT_TRUE(records[0].perfect);
    EXPECT_EQ(records[0].harId, 0);
    EXPECT_EQ(records[0].finish, FinishKind::NONE);
    EXPECT_GT(records[0].ticks, 0);
    // Two computers fighting leave the records alone.
    ArenaFixture demo(0, withRounds(0), {true, true});
    demo.services.recordResult = [&](const FightResultRecord& r) { records.push_back(r); };
    ASSERT_TRUE(demo.stepUntilState(1));
    demo.knockOut(0);
    demo.step(600);
    EXPECT_EQ(records.size(), 1u);
}

TEST(ArenaScene, WhoPlaysComesFromTheSetupNotTheControllers) {
    // A replay tape or a LAN peer may drive the computer's side: the fight's
    // rules still see the computer the match was set up with.
    ArenaFixture f(0, withRounds(0), {false, true}, 4);
    // Player 1 gets a keyboard controller, and swapping to thisId restarts the scene with it in
    // place. The record still reads human against the computer at difficulty 4.
    f.gs->players[1].ctrl = std::make_unique<fixture::QuietController>(ControllerType::KEYBOARD);
    std::vector<FightResultRecord> records;
    f.services.recordResult = [&](const FightResultRecord& r) { records.push_back(r); };
    f.gs->swapScene(f.gs->thisId);
    ASSERT_TRUE(f.stepUntilState(1));
    f.knockOut(1);
    f.step(600);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].human);
    EXPECT_FALSE(records[0].versus);
    EXPECT_EQ(records[0].cpuDifficulty, 4);
}

// Builds an event for harHook. move carries the attack's points and stays null for events without
// one.
FighterEvent event(FighterEventType type, int player, const FighterMove* move = nullptr) {
    FighterEvent e;
    e.type = type;
    e.playerId = player;
    e.move = move;
    return e;
}

// Four LAND_HIT and TAKE_HIT pairs at 400 points each give player 0 a score of 1600, four landed
// hits out of four attacks and a run of 4.
TEST(ArenaScene, HitsCombosAndTheirTextsReachTheScores) {
    ArenaFixture f(0, withRounds(0));
    ArenaScene& a = f.arena();
    ASSERT_TRUE(f.stepUntilState(1));
    FighterMove punch;
    punch.points = 400;
    // Player 1 takes four hits in a row, then lands one: player 0's run ends.
    for (int i = 0; i < 4; ++i) {
        a.harHook(event(FighterEventType::LAND_HIT, 0, &punch));
        a.harHook(event(FighterEventType::TAKE_HIT, 1, &punch));
    }
    EXPECT_EQ(a.score(0).score, 1600);
    EXPECT_EQ(a.comboHits[0], 4);
    EXPECT_EQ(f.gs->fightStats->hitsLanded[0], 4);
    EXPECT_EQ(f.gs->fightStats->totalAttacks[0], 4);
    // Player 0 taking a hit ends its run: a text for 4 consecutive hits pays their sum, 1600.
    a.harHook(event(FighterEventType::TAKE_HIT, 0, &punch));
    ASSERT_EQ(a.score(0).texts.size(), 1u);
    EXPECT_EQ(a.score(0).texts[0].label, "4 consecutive hits");
    EXPECT_EQ(a.score(0).texts[0].points, 1600);
    // The computer's hits score nothing.
    EXPECT_EQ(a.score(1).score, 0);
    // Player 1 recovering ends player 0's combo: four times its sum.
    a.harHook(event(FighterEventType::RECOVER, 1));
    // bestCombo keeps the 4 after comboHits is cleared.
    EXPECT_EQ(a.bestCombo[0], 4);
    EXPECT_EQ(a.comboHits[0], 0);
    ASSERT_EQ(a.score(0).texts.size(), 2u);
    EXPECT_EQ(a.score(0).texts[1].label, "4 hit combo");
    EXPECT_EQ(a.score(0).texts[1].points, 6400);
}

// After a knock-out, a SCRAP or DESTRUCTION event followed by DONE records the finish kind,
// announces it and adds exactly one bonus text: 100000 for scrap and 200000 for destruction. The
// repeated DONE adds nothing more.
TEST(ArenaScene, FinishersAreNotedAnnouncedAndPaid) {
    struct Case {
        FighterEventType finisher;
        FinishKind kind;
        std::string call;
        std::string bonus;
        int64_t points;
    };
    const std::vector<Case> cases{
        {FighterEventType::SCRAP, FinishKind::SCRAP, "scrap", "scrap bonus", 100000},
        {FighterEventType::DESTRUCTION, FinishKind::DESTRUCTION, "destruction", "destruction bonus", 200000},
    };
    for (const Case& c : cases) {
        ArenaFixture f(0, withRounds(0));
        ArenaScene& a = f.arena();
        ASSERT_TRUE(f.stepUntilState(1));
        f.knockOut(1);
        size_t before = a.score(0).texts.size();
        a.harHook(event(c.finisher, 0));
        a.harHook(event(FighterEventType::DONE, 0));
        a.harHook(event(FighterEventType::DONE, 0));  // once per round
        EXPECT_EQ(f.gs->fightStats->finish, c.kind);
        EXPECT_EQ(f.sound.announced.back(), c.call);
        ASSERT_EQ(a.score(0).texts.size(), before + 1);
        EXPECT_NE(a.score(0).texts.back().label.find(c.bonus), std::string::npos)
            << a.score(0).texts.back().label;
        EXPECT_EQ(a.score(0).texts.back().points, c.points);
    }
}

TEST(ArenaScene, ADoubleKnockOutGoesToWhoeverFellFirst) {
    // The fight flow knows no draw: the first defeat decides the round.
    ArenaFixture f(0, withRounds(0), {false, false});
    ArenaScene& a = f.arena();
    ASSERT_TRUE(f.stepUntilState(1));
    // Player 0 falls first, so player 1 takes the round. The later defeat of player 1 changes
    // neither count.
    f.knockOut(0);
    f.knockOut(1);
    EXPECT_EQ(a.winner, 1);
    EXPECT_EQ(a.score(1).rounds, 1);
    EXPECT_EQ(a.score(0).rounds, 0);
}

// greyIndex leaves index 5 as it is and maps other entries by luminance onto the ramp 208..223.
// White gives 223, grey 100 gives 214 (value 96) and black gives 208.
TEST(FightPhoto, GreyKeepsRobotColoursAndFindsTheNearestGrey) {
    Palette p;
    // The grey ramp 208..223: reds 0, 16, 32, ... 240.
    for (int e = 208; e <= 223; ++e) p.set(e, static_cast<uint8_t>((e - 208) * 16), 0, 0);
    p.set(100, 255, 255, 255);  // luminance 255: the last grey
    p.set(101, 100, 100, 100);  // 100: 96 (entry 214) is nearer than 112
    p.set(102, 0, 0, 0);
    EXPECT_EQ(greyIndex(p, 5), 5);
    EXPECT_EQ(greyIndex(p, 100), 223);
    EXPECT_EQ(greyIndex(p, 101), 214);
    EXPECT_EQ(greyIndex(p, 102), 208);
    // Entry 215 matches exactly, but the search stops at 210, where the distance first grows.
    Palette dip = p;
    dip.set(210, 200, 0, 0);
    dip.set(215, 100, 0, 0);
    // The search walks up from 208 while the distance to 100 shrinks: 208 is 100 away and 209 is
    // 84 away. At 210 (red 200) the distance grows to 100, so the search stops at 209 and never
    // reaches the exact match at 215.
    EXPECT_EQ(greyIndex(dip, 101), 209);
    Surface s(2, 1, std::vector<uint8_t>{5, 101});
    // greyPhoto sends each pixel through greyIndex: 5 stays 5 and 101 becomes 214.
    greyPhoto(s, p);
    EXPECT_EQ(s.data, (std::vector<uint8_t>{5, 214}));
}

// capturePhoto returns a surface filled with index 150, and the photo kept for the winner must
// hold a ramp index 208..223 in its place. Only one capture happens, the end shot, because the
// fixture's knock-outs land no real hits.
TEST(ArenaScene, TheWinnersPhotosAreTakenAndTurnedGrey) {
    ArenaFixture f(0, withRounds(0));
    std::vector<PhotoWindow> asked;
    f.services.capturePhoto = [&](const PhotoWindow& w) {
        asked.push_back(w);
        return std::make_shared<Surface>(w.w, w.h, std::vector<uint8_t>(static_cast<size_t>(w.w * w.h), 150));
    };
    ASSERT_TRUE(f.stepUntilState(1));
    f.arena().fighter(1)->state = FighterState::DEFEAT;
    f.knockOut(1);
    f.step(600);
    ASSERT_EQ(f.outcomes.size(), 1u);
    ASSERT_EQ(asked.size(), 1u);  // the end shot; knock-out shots come from real hits
    const auto& shot = f.arena().photos()[0][1];
    ASSERT_TRUE(shot && shot->picture);
    EXPECT_EQ(shot->window, asked[0]);
    const uint8_t grey = shot->picture->data[0];
    EXPECT_GE(grey, 208);
    EXPECT_LE(grey, 223);
}

// Both averages return 0 when the count is 0. With 4, averageDamageOf gives (200 - 120) / 4 = 20.
// hitMissRatioOf(2, 3) is a whole percentage, 66.
TEST(FightStats, AveragesNeverDivideByZero) {
    EXPECT_EQ(averageDamageOf(200, 120, 0), 0);
    EXPECT_EQ(averageDamageOf(200, 120, 4), 20);
    EXPECT_EQ(hitMissRatioOf(0, 0), 0);
    EXPECT_EQ(hitMissRatioOf(2, 3), 66);
}

// photoWindow puts a 140 by 100 window around one fighter box and keeps it at x 0 or more near the
// left wall. Two boxes give one wider and taller window spanning both.
TEST(FightPhoto, WindowAroundOneOrTwoFighters) {
    struct Case {
        PhotoWindow a;
        std::optional<PhotoWindow> b;
        PhotoWindow want;
    };
    const std::vector<Case> cases{
        // One fighter in the middle: 140 x 100 around it.
        {{160, 190, 60, 90}, std::nullopt, {90, 85, 140, 100}},
        // Near the left wall the window stays on the screen.
        {{10, 190, 60, 90}, std::nullopt, {0, 85, 140, 100}},
        // Two fighters widen the window.
        {{110, 190, 60, 90}, PhotoWindow{210, 190, 60, 90}, {40, 29, 240, 171}},
    };
    for (const Case& c : cases) EXPECT_EQ(photoWindow(c.a, c.b), c.want);
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

// Keeps the flags of each stage state, each action as (tick, player, value) and the tick count of
// every saved fight, so a test can check what the fight handed its recorder.
class TapeRecorder : public FightRecorder {
  public:
    struct Log {
        std::vector<int> stages;
        std::vector<std::array<int64_t, 3>> inputs;
        std::vector<int64_t> saved;
    };
    explicit TapeRecorder(Log& log) : log_(log) {}
    void openingSeed(uint32_t) override {}
    void stageState(int, int flags) override { log_.stages.push_back(flags); }
    void input(int64_t tick, const TickInput& in) override {
        for (int i = 0; i < 2; ++i) {
            for (ActionBits v : in.players[static_cast<size_t>(i)].actions)
                log_.inputs.push_back({tick, i, v});
        }
    }
    void save(const FightOutcome& o) override { log_.saved.push_back(o.ticks); }

  private:
    Log& log_;
};

// Sends one value every poll.
class PressingController : public Controller {
  public:
    PressingController() : Controller(ControllerType::KEYBOARD) {}

  protected:
    // One value, 4, on each poll gives player 0 exactly one action per tick.
    void pollValues(ControllerEvents& events) override {
        ControllerEvent e;
        e.action = 4;
        events.push_back(e);
    }
};

// Player 0 sends one value a tick: the first is recorded at tick 1 and the last at the tick count.
// Leaving the scene saves the recording only for fights of 60 ticks or more, so 59 saves nothing
// and 60 saves once.
TEST(ArenaScene, TheRecorderHearsInputsAndKeepsFightsOfSixtyTicks) {
    struct Case {
        int ticks;
        bool kept;
    };
    for (const Case c : {Case{59, false}, Case{60, true}}) {
        fixture::ArenaFixture f(0, MatchSettings{});
        TapeRecorder::Log log;
        f.services.makeRecorder = [&] { return std::make_unique<TapeRecorder>(log); };
        f.gs->players[0].ctrl = std::make_unique<PressingController>();
        // Restarting the scene makes it take up the new controller and the recorder hook.
        f.gs->swapScene(f.gs->thisId);
        f.step(c.ticks);
        // One input a tick, taken down with the tick it came in.
        ASSERT_EQ(log.inputs.size(), static_cast<size_t>(c.ticks));
        EXPECT_EQ(log.inputs.front(), (std::array<int64_t, 3>{1, 0, 4}));
        EXPECT_EQ(log.inputs.back()[0], c.ticks);
        // The arena has no hidden stages: no stage state is written.
        EXPECT_TRUE(log.stages.empty());
        f.gs->swapScene(f.gs->thisId);  // leaving the scene keeps the recording
        EXPECT_EQ(log.saved, c.kept ? std::vector<int64_t>{c.ticks} : std::vector<int64_t>{});
    }
    // Demos are not recorded.
    fixture::ArenaFixture demo(0, MatchSettings{}, {true, true});
    int made = 0;
    demo.services.makeRecorder = [&] {
        ++made;
        return nullptr;
    };
    // makeRecorder is never called when both sides are the computer.
    demo.gs->swapScene(demo.gs->thisId);
    EXPECT_EQ(made, 0);
}

// Sends a changing number of values (none up to three) on each poll and notes
// when it was asked.
class ScriptedController : public Controller {
  public:
    ScriptedController(int player, std::vector<std::string>& journal)
        : Controller(ControllerType::KEYBOARD), player_(player), journal_(journal) {}

  protected:
    // Poll p of player i sends (p + i) % 4 values, each a single bit 2 << ((p + k + i) % 6).
    // Player 1's first poll, for example, sends one value, 4. The two players therefore differ in
    // both count and bits from tick to tick.
    void pollValues(ControllerEvents& events) override {
        journal_.push_back("poll " + std::to_string(player_));
        const int n = (polls_ + player_) % 4;
        for (int k = 0; k < n; ++k) {
            ControllerEvent e;
            e.action = static_cast<ActionBits>(2 << ((polls_ + k + player_) % 6));
            events.push_back(e);
        }
        ++polls_;
    }

  private:
    int player_;
    int polls_ = 0;
    std::vector<std::string>& journal_;
};

class RecordTape : public FightRecorder {
  public:
    explicit RecordTape(std::vector<TickInput>& tape) : tape_(tape) {}
    void openingSeed(uint32_t) override {}
    void stageState(int, int) override {}
    void input(int64_t, const TickInput& in) override { tape_.push_back(in); }
    void save(const FightOutcome&) override {}

  private:
    std::vector<TickInput>& tape_;
};

// Wraps each fighter's onAct to note and keep every value it is handed, then checks that the
// tape's actions, joined tick by tick, match those values in order.
TEST(ArenaScene, TheRecorderHearsExactlyTheValuesTheFightersGot) {
    fixture::ArenaFixture f(0, MatchSettings{});
    std::vector<TickInput> tape;
    std::vector<std::string> journal;
    f.services.makeRecorder = [&] { return std::make_unique<RecordTape>(tape); };
    for (int i = 0; i < 2; ++i) {
        f.gs->players[static_cast<size_t>(i)].ctrl = std::make_unique<ScriptedController>(i, journal);
    }
    f.gs->swapScene(f.gs->thisId);
    std::array<std::vector<ActionBits>, 2> got;
    for (int i = 0; i < 2; ++i) {
        SceneObject* o = f.arena().fighterObject(i);
        auto inner = o->onAct;
        // i and the previous handler are captured by value, so each wrapper notes its own player
        // and still passes the value on to the original onAct.
        o->onAct = [&, i, inner](SceneObject& self, int value) {
            journal.push_back("act " + std::to_string(i));
            got[static_cast<size_t>(i)].push_back(static_cast<ActionBits>(value));
            return inner(self, value);
        };
    }
    f.step(40);
    ASSERT_EQ(tape.size(), 40u);
    std::array<std::vector<ActionBits>, 2> heard;
    for (const TickInput& in : tape) {
        EXPECT_TRUE(in.polls);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_FALSE(in.players[i].close);
            heard[i].insert(heard[i].end(), in.players[i].actions.begin(), in.players[i].actions.end());
        }
    }
    EXPECT_FALSE(got[0].empty());
    EXPECT_EQ(heard, got);
    // Player 0's values reach its fighter before player 1's controller is asked.
    std::vector<std::string> order;
    for (const TickInput& in : tape) {
        for (size_t i = 0; i < 2; ++i) {
            order.push_back("poll " + std::to_string(i));
            order.insert(order.end(), in.players[i].actions.size(), "act " + std::to_string(i));
        }
    }
    EXPECT_EQ(journal, order);
}

// Sends forty punches on every poll.
class FloodController : public Controller {
  public:
    FloodController() : Controller(ControllerType::KEYBOARD) {}

  protected:
    void pollValues(ControllerEvents& events) override {
        for (int k = 0; k < 40; ++k) {
            ControllerEvent e;
            e.action = action::PUNCH;
            events.push_back(e);
        }
    }
};

// Forty punches a poll are cut to kMaxTickActions, both on the tape and at the fighter. A 40-value
// record passed straight to dynamicTick is cut to the same count.
TEST(ArenaScene, AFighterGetsAtMostSixteenValuesATick) {
    fixture::ArenaFixture f(0, MatchSettings{});
    std::vector<TickInput> tape;
    f.services.makeRecorder = [&] { return std::make_unique<RecordTape>(tape); };
    f.gs->players[0].ctrl = std::make_unique<FloodController>();
    f.gs->swapScene(f.gs->thisId);
    int got = 0;
    SceneObject* o = f.arena().fighterObject(0);
    auto inner = o->onAct;
    o->onAct = [&, inner](SceneObject& self, int value) {
        ++got;
        return inner(self, value);
    };
    f.step(1);
    ASSERT_EQ(tape.size(), 1u);
    EXPECT_EQ(tape[0].players[0].actions.size(), kMaxTickActions);
    EXPECT_EQ(got, static_cast<int>(kMaxTickActions));
    // A record from outside (a tape, a peer) is held to the same bound.
    TickInput flood = tape[0];
    flood.players[0].actions.assign(40, action::PUNCH);
    got = 0;
    f.gs->dynamicTick(flood);
    EXPECT_EQ(got, static_cast<int>(kMaxTickActions));
}

TEST(ArenaScene, AFightRunAgainFromItsRecordsEndsAlike) {
    // Live, the controllers fill each tick's record; run again, the record alone
    // drives the fight, with no controller asked.
    std::vector<TickInput> tape;
    std::vector<std::string> journal;
    fixture::ArenaFixture live(0, MatchSettings{});
    for (int i = 0; i < 2; ++i) {
        live.gs->players[static_cast<size_t>(i)].ctrl = std::make_unique<ScriptedController>(i, journal);
    }
    live.gs->swapScene(live.gs->thisId);
    fixture::ArenaFixture again(0, MatchSettings{});
    again.gs->swapScene(again.gs->thisId);
    // lastTickInput gives each live tick's record. Replaying those records polls no controller
    // (the journal size is unchanged) and reaches the live checksum. The checksum also differs
    // from the start, so the replay really moved the fight.
    for (int t = 0; t < 400; ++t) {
        live.gs->dynamicTick();
        tape.push_back(live.gs->lastTickInput());
    }
    const size_t polls = journal.size();
    const uint32_t start = fightChecksum(*again.gs);
    for (const TickInput& in : tape) again.gs->dynamicTick(in);
    EXPECT_EQ(journal.size(), polls);
    EXPECT_EQ(fightChecksum(*again.gs), fightChecksum(*live.gs));
    EXPECT_NE(fightChecksum(*again.gs), start);
}

// Runs once with the pilot saved and once without. settleTournament is called once; winnings 3000
// less repairs 500 give profit = bonuses + 2500. A failed save sets pilotSaveFailed and logs the
// pilot's name.
TEST(ArenaScene, TournamentFightsAreSettledAndCountWinsAndLosses) {
    for (bool saved : {true, false}) {
        fixture::ArenaFixture f(0, MatchSettings{});
        // The fight only asks whether player 0 has a career, never what is in it.
        auto career = std::make_shared<int>(0);
        f.gs->players[0].chr =
            std::shared_ptr<CareerRecord>(career, reinterpret_cast<CareerRecord*>(career.get()));
        f.gs->players[0].pilot->name = "Ada";
        int settled = 0;
        f.services.settleTournament = [&](FightStats& st) {
            ++settled;
            st.winnings = 3000;
            st.repairCost = 500;
            return saved;
        };
        f.gs->swapScene(f.gs->thisId);
        // With player 0 in a career, the fight is a single round.
        EXPECT_EQ(f.arena().rounds, 1);
        LogCapture logs;
        ASSERT_TRUE(f.stepUntilState(1));
        f.knockOut(1);
        f.step(600);
        EXPECT_EQ(settled, 1);
        EXPECT_EQ(f.gs->players[0].pilot->wins, 1);
        EXPECT_EQ(f.gs->players[1].pilot->losses, 1);
        const FightStats& st = *f.gs->fightStats;
        EXPECT_EQ(st.profit, st.bonuses + 2500);
        EXPECT_EQ(st.pilotSaveFailed, !saved);
        EXPECT_EQ(logs.text().find("Failed to save pilot Ada") != std::string::npos, !saved) << logs.text();
        // Tournaments go on to the newsroom without a victory screen.
        EXPECT_EQ(f.gs->nextId, SceneId::NEWSROOM);
    }
}

// Player 1's pilotId is 4. Only the win that ends the match sets 2 << pilotId in player 0's
// spWins, here 2 << 4 = 32; the first round leaves it at 0.
TEST(ArenaScene, TheOnePlayerLadderRemembersBeatenPilots) {
    fixture::ArenaFixture f(0, MatchSettings{});
    f.gs->players[1].pilot->pilotId = 4;
    f.gs->swapScene(f.gs->thisId);
    for (int r = 0; r < 2; ++r) {
        ASSERT_TRUE(f.stepUntilState(1));
        f.knockOut(1);
        if (r == 0) {
            // A round is not the fight.
            EXPECT_EQ(f.gs->players[0].spWins, 0);
            ASSERT_TRUE(f.stepUntilState(0));
        }
    }
    EXPECT_EQ(f.gs->players[0].spWins, 2 << 4);
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

// Arena 4's scene model has more than one palette. Each restart of a tournament fight takes one,
// matched on entries 96..159, and twelve restarts must show at least two different ones.
TEST(ArenaScene, ATournamentFightInTheDesertComesAtOneOfItsHours) {
    fixture::ArenaFixture f(4, MatchSettings{});
    auto career = std::make_shared<int>(0);
    f.gs->players[0].chr =
        std::shared_ptr<CareerRecord>(career, reinterpret_cast<CareerRecord*>(career.get()));
    const BkScene* model = bkSceneOf(f.arena());
    ASSERT_NE(model, nullptr);
    ASSERT_GT(model->palettes.size(), 1u);
    std::set<size_t> hours;
    for (int i = 0; i < 12; ++i) {
        f.gs->swapScene(f.gs->thisId);
        for (size_t n = 0; n < model->palettes.size(); ++n) {
            bool same = true;
            for (int e = 96; e < 160 && same; ++e) same = f.palette.base.get(e) == model->palettes[n].get(e);
            if (same) hours.insert(n);
        }
    }
    // The visual generator picks; over a dozen fights more than one hour shows.
    EXPECT_GT(hours.size(), 1u);
}

}  // namespace
}  // namespace kst
