/*
 * Builds a two-fighter test fight. testFighterData creates a robot file in memory from block
 * sprites. TestFightContext answers the fight's queries with fixed values and records effects and
 * slowdowns. TestFight creates both fighters in a TestWorld, points each at the other and collects
 * their events. Tests then call step, stepWith or run, each tick doing push-apart, both players'
 * input, removal of finished objects, the object pass, and a world-tick increment, in that order.
 */
#pragma once
// Two fighters in a small world: a fighter file built in memory, a fight
// context with plain rules, stepped in the game's tick order.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fight/fighter.h"
#include "fight/hits.h"
#include "tests/fight/test_world.h"

namespace kst::fixture {

// A sprite w x h filled with one colour, drawn with its bottom-centre at the object.
inline AnimationSprite block(int id, int w, int h, uint8_t colour) {
    AnimationSprite s;
    s.id = id;
    // For a 20x50 block the offsets are -10 and -50, so the sprite spans x -10 to 9 and y -50 to
    // -1 around the object.
    s.posX = -w / 2;
    s.posY = -h;
    s.surface = std::make_shared<Surface>(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, colour));
    return s;
}

// Every move gets the same number of 20x50 blocks in colour 10, and its animation id equals its
// move id.
inline FighterMove makeMove(int id, int category, const std::string& text, int sprites = 13) {
    FighterMove m;
    m.id = id;
    m.category = category;
    m.ani.id = id;
    m.ani.animationString = text;
    for (int i = 0; i < sprites; ++i) m.ani.sprites.push_back(block(i, 20, 50, 10));
    return m;
}

// Robot with the engine's fixed moves, a punch (42), a low kick (33), a throw
// (20), a fireball (16 spawning 50) and a jumping kick (43).
inline std::shared_ptr<FighterData> testFighterData() {
    auto f = std::make_shared<FighterData>();
    f->health = 200;
    f->endurance = 14080;
    f->forwardSpeed = 3;
    f->reverseSpeed = 2.5;
    f->jumpSpeed = -12;
    f->fallSpeed = 0.75;
    auto put = [&](FighterMove m) { f->moves[m.id] = std::move(m); };
    put(makeMove(1, 0, "A300"));
    put(makeMove(2, 0, "A5-B5"));
    put(makeMove(3, 0, "A10-B10"));
    put(makeMove(4, 0, "A10"));
    put(makeMove(5, 0, "A5"));
    put(makeMove(6, 0, "A5"));
    put(makeMove(9, 0, "A3-B3"));
    put(makeMove(10, 0, "A5-B5"));
    put(makeMove(11, 0, "A10-B10"));
    put(makeMove(48, 0, "A50"));
    put(makeMove(49, 0, "A100"));

    FighterMove punch = makeMove(42, 5, "A2-B3-A2");
    punch.moveString = "P";
    punch.damage = 10;
    punch.blockStun = 5;
    punch.footerString = "A3-B3";
    punch.ani.collisionCoords = {{25, -30, 1}};
    put(punch);

    FighterMove low = makeMove(33, 4, "A2-B3-A2");
    low.moveString = "K2";
    low.damage = 8;
    low.blockStun = 4;
    low.footerString = "A3-B3";
    low.ani.collisionCoords = {{25, -10, 1}};
    put(low);

    FighterMove thr = makeMove(20, 2, "A3-B3-C3");
    thr.moveString = "P6";
    thr.damage = 20;
    // The throw test expects the victim's throwDuration to be set when the throw connects and back
    // at 0 within ten ticks.
    thr.throwDuration = 6;
    thr.successorId = 40;
    thr.footerString = "A3-B3-C3";
    put(thr);

    FighterMove fire = makeMove(16, 5, "A2-m50mx20my-30B6");
    fire.moveString = "P632";
    put(fire);
    FighterMove ball = makeMove(50, 8, "vx+4A2-vx+4B40");
    ball.damage = 12;
    ball.blockStun = 3;
    ball.footerString = "A3-B3";
    // The projectile swaps the large blocks for 8x8 sprites in colour 20 and keeps their ids.
    for (auto& s : ball.ani.sprites) s = block(s.id, 8, 8, 20);
    ball.ani.collisionCoords = {{4, -4, 0}, {4, -4, 1}};
    put(ball);

    FighterMove jk = makeMove(43, 7, "A3-B20");
    jk.moveString = "K";
    jk.damage = 14;
    jk.blockStun = 4;
    jk.footerString = "A3-B3";
    jk.ani.collisionCoords = {{20, -20, 1}};
    put(jk);
    return f;
}

class TestFightContext : public FightContext {
  public:
    MatchSettings rules;
    FxBus bus;
    std::vector<FxEvent> fxSeen;
    // With begun true and over false, fighters act from the first tick; tests may flip either.
    bool begun = true, over = false;
    int currentSpeed = 10;
    std::vector<std::pair<int, int>> slowdowns;
    TestFightContext() {
        // Every effect on the bus is recorded in order, so a test can check that a hit's first
        // effect is FxType::HIT.
        bus.add([this](const FxEvent& e) { fxSeen.push_back(e); });
    }
    const MatchSettings& match() const override { return rules; }
    bool tournament() const override { return false; }
    int arenaIndex() const override { return 0; }
    bool roundBegun() const override { return begun; }
    bool roundOver() const override { return over; }
    bool god(int) const override { return false; }
    bool ezDestruct(int) const override { return false; }
    bool training() const override { return false; }
    bool wonByFinish2(int) const override { return false; }
    void fireIceTag(SceneObject&, bool, bool) override {}
    // No scene animations exist, so spawn requests get null and lookups find nothing.
    SceneObject* spawnSceneAnimation(int, double, double, int, bool) override { return nullptr; }
    const BkInfo* sceneAnimation(int) const override { return nullptr; }
    const FxBus& fx() const override { return bus; }
    int sceneId() const override { return 16; }
    int speed() const override { return currentSpeed; }
    // Slowdowns are recorded, not applied; the knockout test expects (12, 0).
    void slowdown(int ticks, int s) override { slowdowns.emplace_back(ticks, s); }
    void captureKnockout(int) override {}
};

class TestFight {
  public:
    TestWorld world;
    TestFightContext ctx;
    // Both setups share this object, yet EachFighterOwnsItsData expects each fighter to end up
    // with its own copy.
    std::shared_ptr<FighterData> data = testFighterData();
    SceneObject* p[2] = {nullptr, nullptr};
    std::vector<FighterEvent> events;

    explicit TestFight(double x0 = 110, double x1 = 210) {
        world.attachFight(&ctx);
        for (int i = 0; i < 2; ++i) {
            FighterSetup s;
            s.data = data;
            s.player = i;
            s.robotId = 3;
            // Player 0 starts on the left facing right and player 1 on the right facing left, at
            // 110 and 210 by default.
            s.facing = i == 0 ? 1 : -1;
            s.pilot.agility = 10;  // stride 1, speeds as in the file
            s.pilot.endurance = 10;
            s.x = i == 0 ? x0 : x1;
            auto obj = createFighter(world, world.cache, s);
            p[i] = obj.get();
            // world.all owns each fighter; p keeps a raw pointer to it.
            world.all.push_back(obj);
        }
        // Each fighter names its enemy by object id.
        p[0]->animationState.enemyObjId = p[1]->id;
        p[1]->animationState.enemyObjId = p[0]->id;
        for (auto* f : p)
            fighterOf(f)->hooks.push_back([this](const FighterEvent& e) { events.push_back(e); });
    }
    FighterRecord& rec(int i) { return *fighterOf(p[i]); }

    // One dynamic tick with one input value per player.
    void step(ActionBits v0 = 1, ActionBits v1 = 1) {
        // The default value 1 is neutral input for both players.
        stepWith([&](int i) { p[i]->act(i == 0 ? v0 : v1); });
    }
    // One dynamic tick whose input poll is `input`, called for player 0 then 1
    // (a controller may send several values in one poll).
    // The game's order: the arena pushes the fighters apart, the poll, finished
    // objects leave, the object pass.
    template <typename Input>
    void stepWith(Input&& input) {
        pushApart(*p[0], *p[1]);
        input(0);
        input(1);
        std::erase_if(world.all, [](const std::shared_ptr<SceneObject>& o) { return o->isFinished(); });
        objectPass([this] { return world.objects(); });
        // The world tick advances only after the object pass, so every object sees the same tick
        // value during one step.
        ++world.tick;
    }
    void run(int ticks, ActionBits v0 = 1, ActionBits v1 = 1) {
        for (int i = 0; i < ticks; ++i) step(v0, v1);
    }
    // Searches every event since construction, as events are never cleared.
    bool saw(FighterEventType t, int player) const {
        for (auto& e : events)
            if (e.type == t && e.playerId == player) return true;
        return false;
    }
};

}  // namespace kst::fixture
