/*
 * These tests spawn projectiles from fighter moves into a TestWorld and step it to check their
 * motion. They cover stopping at the walls, switching to a successor move, bouncing until the
 * object rests on the ground, and debris coming to rest. Each test builds its own world and
 * fighter data.
 */
#include <gtest/gtest.h>

#include "fight/projectile.h"
#include "tests/fight/test_world.h"

using namespace kst;
using kst::fixture::TestWorld;

namespace {

// A fighter file with one projectile move 20 (successor 21) and move 21.
std::shared_ptr<FighterData> fighterWithProjectile(const std::string& text) {
    // Move 20 plays the given animation string and names 21 as its successor. Move 21 plays "A5"
    // and has no successor. Both moves use category 8.
    auto f = std::make_shared<FighterData>();
    for (int id : {20, 21}) {
        FighterMove m;
        m.id = id;
        m.category = 8;
        m.ani = *fixture::animation(id, id == 20 ? text : "A5");
        m.successorId = id == 20 ? 21 : 0;
        f->moves[id] = m;
    }
    return f;
}

}  // namespace

TEST(Projectile, FliesEndsAtTheWallAndTurnsIntoItsSuccessor) {
    TestWorld w;
    auto af = fighterWithProjectile("A100");
    auto& owner = w.add(100, 190);
    ProjectileOwner po{&owner, af, 0, 3, false, layer::PLAYER1};
    // Spawned at x 280, the projectile is held at the right wall at x 300 within five steps.
    SpawnRequest req{20, 280, 150, 5, 0, 0, false, 0};
    SceneObject* p = spawnProjectile(owner, req, po);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->group, group::PROJECTILE);
    EXPECT_EQ(p->layers, layer::PROJECTILE | layer::PLAYER1);
    for (int i = 0; i < 5; ++i) w.step();
    EXPECT_EQ(p->posX, 300);
    EXPECT_FALSE(p->isFinished());
    ASSERT_TRUE(p->curAnimation);
    // Reaching the wall does not finish the projectile. It switches to successor move 21 with its
    // horizontal velocity zeroed.
    EXPECT_EQ(p->curAnimation->id, 21);
    EXPECT_EQ(p->velX, 0);
}

TEST(Projectile, StillProjectileIsNotStoppedByTheWall) {
    TestWorld w;
    // With no velocity and only the x-3 tag moving it, six steps from x 25 would reach 25 - 18 =
    // 7. The test expects it to pass the left wall at 20 and keep animation 20.
    auto af = fighterWithProjectile("x-3A100");
    auto& owner = w.add(100, 190);
    ProjectileOwner po{&owner, af, 0, 3, false, layer::PLAYER1};
    SceneObject* p = spawnProjectile(owner, SpawnRequest{20, 25, 150, 0, 0, 0, false, 0}, po);
    ASSERT_TRUE(p);
    for (int i = 0; i < 6; ++i) w.step();
    EXPECT_LT(p->posX, 20);
    EXPECT_EQ(p->curAnimation->id, 20);
}

TEST(Projectile, BouncingProjectilesOfRobotTen) {
    TestWorld w;
    auto af = std::make_shared<FighterData>();
    FighterMove m;
    m.id = 25;
    m.category = 8;
    m.ani = *fixture::animation(25, "A500");
    af->moves[25] = m;
    auto& owner = w.add(100, 190);
    ProjectileOwner po{&owner, af, 1, 10, false, layer::PLAYER0};
    SceneObject* p = spawnProjectile(owner, SpawnRequest{25, 290, 100, 6, 0, 0, false, 50}, po);
    ASSERT_TRUE(p);
    for (int i = 0; i < 4; ++i) w.step();
    // By the fourth step the velocity has turned negative instead of the projectile stopping at
    // the wall.
    EXPECT_LT(p->velX, 0);  // bounced off the right wall
    EXPECT_LE(p->posX, 300);
    for (int i = 0; i < 400; ++i) w.step();
    // After 400 more steps it lies on the ground at y 190, frozen but not finished.
    EXPECT_EQ(p->posY, 190);
    EXPECT_TRUE(p->isRewindTagDisabled());  // frozen on the ground
    EXPECT_FALSE(p->isFinished());
}

TEST(Projectile, DebrisBouncesAndComesToRest) {
    TestWorld w;
    auto ani = fixture::animation(12, "A1000");
    auto& d = w.add(100, 150);
    d.setAnimation(ani.get());
    d.velX = -8;
    d.velY = -3;
    d.gravity = 1;
    d.onMove = debrisMove;
    bool hitWall = false;
    // Starting at x 100 with velocity -8 and gravity 1, the debris must touch x 20 exactly at some
    // step and never pass x 20 or y 190.
    for (int i = 0; i < 300; ++i) {
        w.step();
        if (d.posX == 20) hitWall = true;
        ASSERT_GE(d.posX, 20);
        ASSERT_LE(d.posY, 190);
    }
    EXPECT_TRUE(hitWall);
    EXPECT_TRUE(d.isRewindTagDisabled());
    // Once at rest, a further step must leave its position unchanged.
    double x = d.posX;
    w.step();
    EXPECT_EQ(d.posX, x);
}
