// A pad drives a fighter in a real fight: the controller made from the key
// settings moves it and punches with it, and the special button sees the
// fighter as the fight has it.
#include <gtest/gtest.h>

#include "fight/arena_scene.h"
#include "fight/game_fighter_lookup.h"
#include "modes/controller_setup.h"
#include "tests/fight/arena_fixture.h"
#include "tests/fight/fake_pads.h"

namespace kst {
namespace {

TEST(PadFight, PadMovesAndPunchesAndTheFighterIsSeen) {
    fixture::ArenaFixture f(0, MatchSettings{});
    testing::FakePads pads;
    pads.report({{9, "Pad"}});
    Settings s;
    s.setNumber("keys.ctrlType1", 1);
    s.setNumber("keys.gamepad1", 0);
    s.setText("keys.gamepad1Id", "Pad");
    KeyState keys;
    GameFighterLookup fighters(*f.gs);
    ControlSwitches sw = controlSwitchesFrom(s);
    reconfigureControllers(*f.gs, s, {keys, pads.pads, &fighters, &sw, {}});
    ASSERT_EQ(f.gs->players[0].ctrl->type, ControllerType::GAMEPAD);
    ASSERT_EQ(f.gs->players[1].ctrl->type, ControllerType::AI) << "the computer keeps its controller";
    f.gs->swapScene(f.gs->thisId);
    ASSERT_TRUE(f.stepUntilState(1));

    SceneObject* me = f.arena().fighterObject(0);
    std::vector<int> acted;
    auto inner = me->onAct;
    me->onAct = [&, inner](SceneObject& self, int value) {
        acted.push_back(value);
        return inner(self, value);
    };

    // The d-pad walks the fighter toward the right.
    const double x0 = me->posX;
    pads.report({{9, "Pad", {padbutton::RIGHT}}});
    f.step(20);
    EXPECT_GT(me->posX, x0 + 20);
    EXPECT_EQ(acted.back(), action::RIGHT);

    // A punch tapped between two dynamic ticks still reaches the fighter once.
    pads.report({{9, "Pad", {padbutton::X}}});
    f.gs->staticTick();
    pads.report({{9, "Pad"}});
    acted.clear();
    f.step(3);
    ASSERT_FALSE(acted.empty());
    EXPECT_EQ(acted.front(), action::PUNCH);
    EXPECT_EQ(std::count_if(acted.begin(), acted.end(), [](int v) { return v & action::PUNCH; }), 1);

    // The special button's view of the fighter.
    auto view = fighters.fighter(f.gs->players[0].harObjId);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->direction, me->direction);
    EXPECT_FALSE(view->roundOver);
    EXPECT_EQ(view->moves, &fighterOf(me)->moves);
    ASSERT_NE(view->moveList, nullptr);
    EXPECT_EQ(view->sceneSerial, f.gs->sceneSerial);
    EXPECT_FALSE(fighters.fighter(0));
    EXPECT_FALSE(fighters.fighter(f.gs->players[0].harObjId + 1000));

    f.knockOut(1);
    ASSERT_TRUE(f.stepUntilState(2));
    view = fighters.fighter(f.gs->players[0].harObjId);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->roundOver);
    EXPECT_EQ(view->state, fighterOf(me)->state);
}

TEST(PadFight, SpecialButtonStartsTheSpecial) {
    fixture::ArenaFixture f(0, MatchSettings{});
    testing::FakePads pads;
    pads.report({{9, "Pad"}});
    Settings s;
    KeyState keys;
    ControlSwitches sw = controlSwitchesFrom(s);
    // Player 1 is on the keyboard and reads the free pad.
    reconfigureControllers(*f.gs, s, {keys, pads.pads, nullptr, &sw, {}});
    f.gs->swapScene(f.gs->thisId);
    ASSERT_TRUE(f.stepUntilState(1));

    // The robot gets a special typed down, down-forward, forward and punch.
    SceneObject* me = f.arena().fighterObject(0);
    FighterRecord& rec = *fighterOf(me);
    ASSERT_TRUE(rec.afData->moves[42]);
    FighterMove special = *rec.afData->moves[42];
    special.id = 25;
    special.ani.id = 25;
    special.category = 5;
    special.moveString = "P632";
    special.posConstraints = special.posConstraintsFull = 0;
    rec.afData->moves[25] = special;
    rec.moves[25] = {true, "P632", 5, 0, 0};
    ASSERT_EQ(me->direction, 1);
    // Made again during the fight, the controller keeps driving the fighter.
    GameFighterLookup fighters(*f.gs);
    reconfigureControllers(*f.gs, s, {keys, pads.pads, &fighters, &sw, {}});

    std::vector<int> acted;
    auto inner = me->onAct;
    me->onAct = [&, inner](SceneObject& self, int value) {
        acted.push_back(value);
        return inner(self, value);
    };
    pads.report({{9, "Pad", {padbutton::LB}}});
    f.step(1);
    EXPECT_EQ(acted, (std::vector<int>{1, 16, 80, 64 | 4}));
    EXPECT_EQ(rec.animationId(), 25);

    // Switched off, the button does nothing.
    f.step(60);
    pads.report({{9, "Pad"}});
    f.step(1);
    sw.specialButton = false;
    pads.report({{9, "Pad", {padbutton::LB}}});
    acted.clear();
    f.step(1);
    EXPECT_EQ(acted, (std::vector<int>{1}));
}

}  // namespace
}  // namespace kst
