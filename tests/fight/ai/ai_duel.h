#pragma once
// Computer against computer on the two-fighter fixture: the game view the
// controllers read, the fight's input poll in player order, and a checksum of
// the fight state after every tick.
#include <array>
#include <cstring>
#include <map>
#include <memory>

#include "core/fnv.h"
#include "fight/ai/ai_controller.h"
#include "tests/fight/fight_fixture.h"

namespace kst::fixture {

class TestAiView : public AiGameView {
  public:
    explicit TestAiView(TestWorld& w) : world(w) {}
    TestWorld& world;
    SceneId scene = SceneId::ARENA0;
    uint32_t ticks = 0;
    bool warp = false;
    bool isPaused = false;
    int state = -1;  // no fight flow: the computer simply fights
    int winner = -1;
    std::map<int, AiRobotRoles> roles;

    SceneId sceneId() const override { return scene; }
    uint32_t sceneTicks() const override { return ticks; }
    bool warpSpeed() const override { return warp; }
    bool paused() const override { return isPaused; }
    int fightState() const override { return state; }
    int fightWinner() const override { return winner; }
    ObjectWorld* objects() override { return &world; }
    const AiRobotRoles* robotRoles(int robotId) const override {
        auto it = roles.find(robotId);
        return it == roles.end() ? nullptr : &it->second;
    }
};

// The values each player sent in one tick.
using TickInputs = std::array<std::vector<ActionBits>, 2>;

inline void hashDouble(Fnv1a& h, double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    h.u32(static_cast<uint32_t>(bits));
    h.u32(static_cast<uint32_t>(bits >> 32));
}

// The fight state after a tick: positions, health, states and moves.
inline void hashFighters(Fnv1a& h, TestFight& f) {
    for (int i = 0; i < 2; ++i) {
        const SceneObject& o = *f.p[i];
        const FighterRecord& r = f.rec(i);
        hashDouble(h, o.posX);
        hashDouble(h, o.posY);
        hashDouble(h, r.health);
        h.i32(static_cast<int32_t>(r.state));
        h.i32(r.animationId());
    }
}

struct DuelResult {
    int winner = -1;  // -1: a draw
    bool knockOut = false;
    int ticks = 0;
    uint32_t checksum = 0;
};

class AiDuel {
  public:
    TestFight fight;
    TestAiView view{fight.world};
    std::unique_ptr<AiController> ai[2];
    Fnv1a checksum;
    bool neutral = false;  // both players send only neutral values (the benchmark's baseline)
    bool record = false;   // keep every tick's values in `tape`
    std::vector<TickInputs> tape;

    // settings: difficulty settings 0..6 of players 0 and 1; pilots by id.
    AiDuel(int setting0, int setting1, uint32_t seed, int robotId = 11, int pilot0 = 0, int pilot1 = 0,
           double x0 = 110, double x1 = 210)
        : fight(x0, x1) {
        const int settings[2] = {setting0, setting1};
        const int pilots[2] = {pilot0, pilot1};
        for (int i = 0; i < 2; ++i) {
            FighterRecord& rec = fight.rec(i);
            rec.id = robotId;
            // Seeds spread over every residue: the generator's low bits repeat
            // with short periods, so near seeds would make alike choices.
            Random rng(static_cast<int64_t>(seed * 2654435761u + static_cast<uint32_t>(i) * 40503u));
            ai[i] = std::make_unique<AiController>(view, settings[i], AiPilot{}, pilots[i], rng);
            ai[i]->harObjId = fight.p[i]->id;
            ai[i]->setRepeat(true);
            AiController* c = ai[i].get();
            rec.controllerHook = [c](const FighterEvent& e) { c->harHook(e); };
        }
    }

    void step() {
        if (record) tape.emplace_back();
        fight.stepWith([this](int i) {
            if (neutral) {
                fight.p[i]->act(action::NEUTRAL);
                return;
            }
            ControllerEvents events;
            ai[i]->poll(events);
            for (const ControllerEvent& e : events) {
                checksum.u8(e.action);
                if (record) tape.back()[static_cast<size_t>(i)].push_back(e.action);
                fight.p[i]->act(e.action);
            }
        });
        ++view.ticks;
        hashFighters(checksum, fight);
    }

    // One poll of player i's controller on its own (the fight does not step).
    std::vector<ActionBits> poll(int i) {
        ControllerEvents events;
        ai[i]->poll(events);
        std::vector<ActionBits> values;
        for (const ControllerEvent& e : events) values.push_back(e.action);
        return values;
    }

    bool over() { return fight.rec(0).health <= 0 || fight.rec(1).health <= 0; }

    // Runs until a fighter's health reaches 0 or the tick bound; at the bound
    // the higher health wins and equal health is a draw.
    DuelResult run(int maxTicks) {
        DuelResult res;
        while (res.ticks < maxTicks && !over()) {
            step();
            ++res.ticks;
        }
        const double h0 = fight.rec(0).health, h1 = fight.rec(1).health;
        res.knockOut = over();
        if (h0 > h1) res.winner = 0;
        if (h1 > h0) res.winner = 1;
        res.checksum = checksum.value();
        return res;
    }
};

// The same fixture fight driven by recorded values instead of controllers.
class TapeFight {
  public:
    TestFight fight;
    Fnv1a checksum;

    explicit TapeFight(int robotId = 11, double x0 = 110, double x1 = 210) : fight(x0, x1) {
        for (int i = 0; i < 2; ++i) fight.rec(i).id = robotId;
    }
    void step(const TickInputs& in) {
        fight.stepWith([&](int i) {
            for (ActionBits v : in[static_cast<size_t>(i)]) {
                checksum.u8(v);
                fight.p[i]->act(v);
            }
        });
        hashFighters(checksum, fight);
    }
};

}  // namespace kst::fixture
