#pragma once
// Two fighters from any fighter data, each with its own robot id and pilot, in a
// world that holds objects to the game's cap, stepped in the game's tick order. The fuzz harness and the
// benchmarks drive it with arbitrary inputs; it needs nothing from the test framework.
#include <array>
#include <memory>

#include "fight/fighter.h"
#include "fight/hits.h"
#include "tests/fight/fight_fixture.h"

namespace kst::fixture {

// As many live objects as the game state keeps.
inline constexpr size_t kDuelMaxObjects = 512;

class CappedWorld : public TestWorld {
  public:
    bool addObject(std::shared_ptr<SceneObject> obj, int layer, bool singleton) override {
        if (all.size() >= kDuelMaxObjects) return false;
        return TestWorld::addObject(std::move(obj), layer, singleton);
    }
};

struct DuelSide {
    std::shared_ptr<const FighterData> data;
    int robotId = 0;
    PilotStats pilot;
};

class RandomDuel {
  public:
    CappedWorld world;
    TestFightContext ctx;
    std::array<SceneObject*, 2> p{nullptr, nullptr};

    RandomDuel(const DuelSide& a, const DuelSide& b) {
        world.attachFight(&ctx);
        const DuelSide* sides[2] = {&a, &b};
        for (int i = 0; i < 2; ++i) {
            FighterSetup s;
            s.data = sides[i]->data;
            s.player = i;
            s.robotId = sides[i]->robotId;
            s.pilot = sides[i]->pilot;
            s.facing = i == 0 ? 1 : -1;
            s.x = i == 0 ? 110 : 210;
            auto obj = createFighter(world, world.cache, s);
            p[i] = obj.get();
            world.all.push_back(std::move(obj));
        }
        p[0]->animationState.enemyObjId = p[1]->id;
        p[1]->animationState.enemyObjId = p[0]->id;
    }

    FighterRecord& rec(int i) { return *fighterOf(p[i]); }

    // One dynamic tick in the game's order: the arena pushes the fighters
    // apart, the input poll, finished objects leave, the object pass.
    void step(ActionBits v0, ActionBits v1) {
        pushApart(*p[0], *p[1]);
        p[0]->act(v0);
        p[1]->act(v1);
        std::erase_if(world.all, [&](const std::shared_ptr<SceneObject>& o) {
            return o->isFinished() && o.get() != p[0] && o.get() != p[1];
        });
        objectPass([this] { return world.objects(); });
        ++world.tick;
        world.sounds.clear();
        ctx.fxSeen.clear();
    }
};

}  // namespace kst::fixture
