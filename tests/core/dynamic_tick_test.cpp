// The dynamic tick: its order, hit pause, slow motion, shake, collisions,
// drawing order, objects and the sound tracker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/fdlibm.h"
#include "core/log.h"
#include "tests/core/core_fakes.h"

namespace kst::testing {
namespace {

// rfind(prefix, 0) == 0 is a starts-with test. Matching entries keep their journal order.
std::vector<std::string> only(const Journal& j, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& s : j)
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

// The expected order is: snapshot every object, run the scene's dynamic tick and input, advance
// all objects, move all, collide pairs, then apply all. Both tick counters step once.
TEST(DynamicTick, OrderOfTheSteps) {
    World w;
    w.g().swapScene(SceneId::ARENA0);
    // Layers 6 and 10 share bit 2, so these two group-2 objects form one collision pair.
    auto a = w.object(2, 2 + 4);
    auto b = w.object(2, 2 + 8);
    w.g().addObject(a, 1, false, false);
    w.g().addObject(b, 1, false, false);
    auto ctrl = std::make_unique<FakeController>();
    FakeController* c = ctrl.get();
    w.g().players[0].ctrl = std::move(ctrl);
    w.journal.clear();
    w.g().dynamicTick();
    const std::string ia = "obj" + std::to_string(a->id()), ib = "obj" + std::to_string(b->id());
    const Journal expect{ia + " snapshot", ib + " snapshot", "scene dynamic",
                         "scene input",    ia + " advance",  ib + " advance",
                         ia + " move",     ib + " move",     ia + " collide " + std::to_string(b->id()),
                         ia + " apply",    ib + " apply"};
    EXPECT_EQ(w.journal, expect);
    EXPECT_EQ(c->dynamicTicks, 1);
    EXPECT_EQ(w.g().tick, 1);
    EXPECT_EQ(w.g().intTick, 1);
}

// A finished object is expected to be freed and dropped before the advance pass, so it is never
// advanced.
TEST(DynamicTick, FinishedObjectsAreFreedBeforeTheyStep) {
    World w;
    w.g().swapScene(SceneId::ARENA0);
    auto done = w.object();
    done->finished = true;
    w.g().addObject(done, 0, false, false);
    w.g().dynamicTick();
    EXPECT_EQ(done->freed, 1);
    EXPECT_TRUE(w.g().objects.empty());
    EXPECT_TRUE(only(w.journal, "obj" + std::to_string(done->id()) + " advance").empty());
}

// The journal shows the victim freed during the first object's advance and then still advanced in
// the same pass. Only after the pass is it gone from the list.
TEST(DynamicTick, RemovalDuringAPassKeepsTheObjectAliveUntilItEnds) {
    World w;
    w.g().swapScene(SceneId::ARENA0);
    auto first = w.object();
    auto victim = w.object();
    ObjectId vid = victim->id();
    // The id is captured instead of the pointer, because victim is moved into the game state
    // below.
    first->onAdvance = [&] { w.g().delObject(vid); };
    w.g().addObject(first, 0, false, false);
    w.g().addObject(std::move(victim), 0, false, false);
    w.g().dynamicTick();  // the victim is removed and freed in the middle of the advance pass
    EXPECT_EQ(w.g().objects.size(), 1u);
    const Journal victimCalls = only(w.journal, "obj" + std::to_string(vid));
    EXPECT_EQ(victimCalls,
              (Journal{"obj" + std::to_string(vid) + " snapshot", "obj" + std::to_string(vid) + " free",
                       "obj" + std::to_string(vid) + " advance"}));
}

// While a hit pause of 3 runs, only intTick moves and objects only snapshot. On the fourth tick,
// tick advances again.
TEST(DynamicTick, HitPauseAdvancesOnlyIntTick) {
    World w;
    w.g().swapScene(SceneId::ARENA0);
    w.g().matchSettings.hitPause = 3;
    w.g().hitPause();
    auto o = w.object();
    w.g().addObject(o, 0, false, false);
    w.g().screenShakeHorizontal = 5;
    w.journal.clear();
    for (int i = 0; i < 3; ++i) w.g().dynamicTick();
    EXPECT_EQ(w.g().tick, 0);
    EXPECT_EQ(w.g().intTick, 3);
    EXPECT_EQ(w.g().screenShakeHorizontal, 5);  // the shake waits too
    // Positions are still recorded; nothing else happens.
    EXPECT_EQ(w.journal, (Journal(3, "obj" + std::to_string(o->id()) + " snapshot")));
    w.g().dynamicTick();
    EXPECT_EQ(w.g().tick, 1);
    EXPECT_EQ(w.g().intTick, 4);
}

// A second slowdown is ignored while one is active. Speed 3 holds for 12 ticks and reverts to 10
// on the 13th. Speed 0 gives 68 ms per dynamic tick, against 28 ms at speed 10 in the SoundTracker
// test.
TEST(DynamicTick, SlowMotionRestoresAtTheEndOfThe13thTick) {
    World w;
    w.g().swapScene(SceneId::ARENA0);
    w.g().setSpeed(10);
    w.g().slowdown(12, 3);
    EXPECT_EQ(w.g().speed, 3);
    w.g().slowdown(20, 1);  // one at a time
    EXPECT_EQ(w.g().speed, 3);
    for (int i = 1; i <= 12; ++i) {
        w.g().dynamicTick();
        ASSERT_EQ(w.g().speed, 3) << i;
    }
    w.g().dynamicTick();
    EXPECT_EQ(w.g().speed, 10);
    EXPECT_EQ(w.g().speedSlowdownTime, -1);
    // Below 0 is held at 0, the slowest tick.
    w.g().slowdown(5, -4);
    EXPECT_EQ(w.g().speed, 0);
    EXPECT_EQ(w.g().msPerDyntick(), 68.0);
}

// The counters 9 and 3 are expected to drop to 8 and 2 before the offset is taken. For horizontal,
// trunc(sin 8 × 40 / 15) gives 2. Rumble is 8/12 strength for 8 × 28 = 224 ms, with 28 ms being
// one tick at speed 10.
TEST(DynamicTick, ScreenShakeOffsetAndRumble) {
    World w;
    w.g().swapScene(SceneId::ARENA0);
    w.g().setSpeed(10);
    auto ctrl = std::make_unique<FakeController>();
    FakeController* c = ctrl.get();
    w.g().players[1].ctrl = std::move(ctrl);
    w.g().settings.rumble = true;
    w.g().screenShakeHorizontal = 9;
    w.g().screenShakeVertical = 3;
    w.g().dynamicTick();  // counters 8 and 2
    // The expected values use fdlibm::sin directly with the formula stated below.
    EXPECT_EQ(w.draw.moveX, static_cast<int>(std::trunc(fdlibm::sin(8.0) * 5 * 8 / 15)));
    EXPECT_EQ(w.draw.moveY, static_cast<int>(std::trunc(fdlibm::sin(2.0) * 5 * 2 / 15)));
    ASSERT_EQ(c->rumbles.size(), 1u);
    EXPECT_DOUBLE_EQ(c->rumbles[0].first, 8.0 / 12.0);
    EXPECT_EQ(c->rumbles[0].second, 8 * 28);
    // A huge count handed over by an object: strength and length stay in range.
    w.g().screenShakeHorizontal = 4 * 255;
    w.g().dynamicTick();
    EXPECT_DOUBLE_EQ(c->rumbles.back().first, 1.0);
    EXPECT_EQ(c->rumbles.back().second, 10000);
    // With the setting off there is no offset and no rumble.
    w.g().settings.screenShake = false;
    size_t rumbles = c->rumbles.size();
    w.g().dynamicTick();
    EXPECT_EQ(w.draw.moveX, 0);
    EXPECT_EQ(c->rumbles.size(), rumbles);
    // Known offsets: trunc(sin(c) * 5c / 15).
    EXPECT_EQ(shakeOffset(0), 0);
    EXPECT_EQ(shakeOffset(1), 0);
    EXPECT_EQ(shakeOffset(2), 0);
    EXPECT_EQ(shakeOffset(8), 2);
    EXPECT_EQ(shakeOffset(12), -2);
    EXPECT_EQ(shakeOffset(14), 4);
}

// Overlapping layers are needed in every row that pairs, but overlap is not enough. Equal groups 8
// or 16 never pair, while equal groups 1 or 2 do. Each row is checked in both orders, so the rule
// must be symmetric.
TEST(DynamicTick, CollisionPairingRule) {
    struct Row {
        int groupA, layersA, groupB, layersB;
        bool pairs;
    };
    constexpr Row rows[] = {
        {2, 2 + 4, 2, 2 + 8, true},     // the two fighters
        {2, 2 + 4, 8, 32 + 4, true},    // player 1's fighter and player 2's projectile
        {2, 2 + 4, 8, 32 + 8, false},   // a fighter and its own projectile: no shared bit
        {8, 32 + 8, 8, 32 + 4, false},  // two projectiles: same group 8
        {16, 64 + 2, 2, 2 + 8, true},   // a hazard and a fighter
        {16, 64 + 2, 16, 64 + 2, false},
        {4, 16, 2, 2 + 4, false},  // debris meets nothing
        {1, 1, 1, 1, true},        // group 1 pairs even with itself
        {1, 1, 2, 2 + 4, false},   // but layers must overlap
        {1, 2, 2, 2 + 4, true},
        {8, 64 + 2, 8, 64 + 2, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(collisionPairs(r.groupA, r.layersA, r.groupB, r.layersB), r.pairs)
            << r.groupA << "/" << r.layersA << " vs " << r.groupB << "/" << r.layersB;
        EXPECT_EQ(collisionPairs(r.groupB, r.layersB, r.groupA, r.layersA), r.pairs);
    }
    // Each pair once, the earlier object called with the later.
    World w;
    w.g().swapScene(SceneId::ARENA0);
    auto a = w.object(1, 1), b = w.object(1, 1), c = w.object(1, 1);
    for (auto& o : {a, b, c}) w.g().addObject(o, 0, false, false);
    w.journal.clear();
    w.g().dynamicTick();
    auto id = [](const auto& o) { return std::to_string(o->id()); };
    EXPECT_EQ(only(w.journal, "obj" + id(a) + " collide"),
              (Journal{"obj" + id(a) + " collide " + id(b), "obj" + id(a) + " collide " + id(c)}));
    EXPECT_EQ(only(w.journal, "obj" + id(b) + " collide"), (Journal{"obj" + id(b) + " collide " + id(c)}));
    EXPECT_TRUE(only(w.journal, "obj" + id(c) + " collide").empty());
}

// While paused, tick and the shake counter stay put, intTick still advances, and the scene still
// polls input once, but no object advances.
TEST(DynamicTick, PausedSceneStillPollsButNothingMoves) {
    World w;
    w.g().swapScene(SceneId::ARENA0);
    auto o = w.object();
    w.g().addObject(o, 0, false, false);
    w.g().paused = true;
    w.g().screenShakeHorizontal = 4;
    w.journal.clear();
    w.g().dynamicTick();
    EXPECT_EQ(w.g().tick, 0);
    EXPECT_EQ(w.g().intTick, 1);
    EXPECT_EQ(w.g().screenShakeHorizontal, 4);
    EXPECT_TRUE(only(w.journal, "obj" + std::to_string(o->id()) + " advance").empty());
    EXPECT_EQ(only(w.journal, "scene input").size(), 1u);
}

// When the session is synced, the gate waits for ready(). An unsynced session leaves it open. A
// tick that runs is expected to bracket itself with exactly one beginStep and one endStep.
TEST(DynamicTick, LanGateHoldsTheTickUntilTheStepIsReady) {
    World w;
    w.g().swapScene(SceneId::ARENA0);
    auto net = std::make_unique<FakeNet>();
    FakeNet* n = net.get();
    w.g().net = std::move(net);
    n->isReady = false;
    EXPECT_FALSE(w.g().dynamicTickReady());
    n->isSynced = false;
    EXPECT_TRUE(w.g().dynamicTickReady());
    n->isSynced = true;
    n->isReady = true;
    EXPECT_TRUE(w.g().dynamicTickReady());
    w.g().dynamicTick();
    EXPECT_EQ(n->begins, 1);
    EXPECT_EQ(n->ends, 1);
    // Outside arenas the first 25 static ticks take no input, so the gate is open.
    w.g().setNext(SceneId::MELEE);
    w.g().staticTick();
    n->isReady = false;
    EXPECT_TRUE(w.g().dynamicTickReady());
}

// The expected order is as follows. Under wide style 1, tag 1 covers the background and the
// scene's render. Tag 0 covers layer-0 scenery, and tag 3 covers the HUD object. Then every
// object's shadow is drawn in the order it was added. Layer 1 is drawn under tag 2 with robot0.
// The in-front robot1 is drawn with layer 2 under a second tag 2. The overlay comes under tag 3,
// and the tag is reset to 0 at the end.
TEST(DynamicTick, DrawOrder) {
    World w;
    w.g().swapScene(SceneId::ARENA0);
    auto scenery = w.object(), hud = w.object(), robot0 = w.object(), robot1 = w.object(), mid = w.object(),
         front = w.object();
    hud->hud = true;
    robot1->inFront = true;
    w.g().addObject(scenery, 0, false, false);
    w.g().addObject(hud, 0, false, false);
    w.g().addObject(robot0, 1, false, false);
    w.g().addObject(robot1, 1, false, false);
    w.g().addObject(mid, 1, false, false);
    w.g().addObject(front, 2, false, false);
    w.g().players[0].harObjId = robot0->id();
    w.g().players[1].harObjId = robot1->id();
    w.journal.clear();
    w.g().render();
    auto o = [](const auto& p, const char* what) { return "obj" + std::to_string(p->id()) + " " + what; };
    const Journal expect{
        "wide 1",
        "tag 1",
        "draw ARENA0.BK/bg 0,0",
        "scene render",
        "tag 0",
        o(scenery, "render"),
        "tag 3",
        o(hud, "render"),
        "tag 0",
        o(scenery, "shadow"),
        o(hud, "shadow"),
        o(robot0, "shadow"),
        o(robot1, "shadow"),
        o(mid, "shadow"),
        o(front, "shadow"),
        "tag 2",
        o(robot0, "render"),
        o(mid, "render"),
        "tag 2",
        o(robot1, "render"),
        o(front, "render"),
        "tag 3",
        "scene overlay",
        "tag 0",
    };
    EXPECT_EQ(w.journal, expect);

    // The credits scene is expected to begin with framebuffer option 1 on and never to select wide
    // style 1.
    World credits;
    credits.g().swapScene(SceneId::CREDITS);
    credits.journal.clear();
    credits.g().render();
    EXPECT_EQ(credits.journal.front(), "fbopt 1 on");
    EXPECT_EQ(std::count(credits.journal.begin(), credits.journal.end(), "wide 1"), 0);
}

// The second singleton of animation 7 is refused. getProjectiles returns only the group-8 object.
// delAnimation frees only s1, the first object playing 7. clearObjects with mask 16|4 frees the
// group-16 hazard, leaving plain as the only object.
TEST(DynamicTick, ObjectListOperations) {
    World w;
    w.g().swapScene(SceneId::ARENA0);
    auto s1 = w.object(1, 1, 7), s2 = w.object(1, 1, 7), plain = w.object(8, 32 + 4, 7),
         hazard = w.object(16, 64 + 2, 9);
    EXPECT_TRUE(w.g().addObject(s1, 0, true, false));
    EXPECT_FALSE(w.g().addObject(s2, 0, true, false));  // a singleton of animation 7 plays already
    EXPECT_TRUE(w.g().addObject(plain, 0, false, false));
    EXPECT_TRUE(w.g().addObject(hazard, 0, false, false));
    EXPECT_EQ(w.g().findObject(plain->id()), plain.get());
    EXPECT_EQ(w.g().findObject(0), nullptr);
    EXPECT_EQ(w.g().getProjectiles(), (std::vector<GameObject*>{plain.get()}));
    w.g().delAnimation(7);  // the first one playing 7
    EXPECT_EQ(s1->freed, 1);
    EXPECT_EQ(plain->freed, 0);
    w.g().clearObjects(16 | 4);
    EXPECT_EQ(hazard->freed, 1);
    EXPECT_EQ(w.g().objects.size(), 1u);

    // With no robot ids registered, this is false. It turns true once both robots exist, and false
    // again when either one's health is 0.
    EXPECT_FALSE(w.g().harsAreAlive());
    auto r0 = w.object(2, 6), r1 = w.object(2, 10);
    w.g().addObject(r0, 1, false, false);
    w.g().addObject(r1, 1, false, false);
    w.g().players[0].harObjId = r0->id();
    w.g().players[1].harObjId = r1->id();
    EXPECT_TRUE(w.g().harsAreAlive());
    r1->health = 0;
    EXPECT_FALSE(w.g().harsAreAlive());

    // A robot playing the animation a scene ends stays, and so does a
    // finished one: a fight without its robots could not go on.
    auto r0Playing7 = w.object(2, 6, 7);
    w.g().addObject(r0Playing7, 1, false, false);
    w.g().players[0].harObjId = r0Playing7->id();
    w.g().delAnimation(7);
    EXPECT_EQ(r0Playing7->freed, 0);
    r0Playing7->finished = true;
    w.g().dynamicTick();
    EXPECT_EQ(r0Playing7->freed, 0);
    EXPECT_NE(w.g().findObject(r0Playing7->id()), nullptr);
}

// {false, true} counts as singleplayer, {true, true} as demoplay and {false, false} as twoplayer.
// Resetting the defaults must undo the change to rounds.
TEST(DynamicTick, PlayerKinds) {
    World w;
    // The kinds come from the match's setup, not from the controllers.
    w.g().players[1].ctrl = std::make_unique<FakeController>(ControllerType::AI);
    w.g().setup.computer = {false, true};
    EXPECT_TRUE(w.g().isSingleplayer());
    EXPECT_FALSE(w.g().isDemoplay());
    EXPECT_FALSE(w.g().isTwoplayer());
    w.g().setup.computer = {true, true};
    EXPECT_TRUE(w.g().isDemoplay());
    w.g().setup.computer = {false, false};
    EXPECT_TRUE(w.g().isTwoplayer());
    EXPECT_FALSE(w.g().isTournament());
    EXPECT_FALSE(w.g().isNetplay());
    w.g().matchSettings.rounds = 3;
    w.g().matchSettingsDefaults();
    EXPECT_EQ(w.g().matchSettings, MatchSettings{});
    EXPECT_EQ(w.g().matchSettings.hitPause, 4);
}

// x 240 pans to 50. At 56 ms the sweep reaches -60. Ids 300 and -1 are rejected without playing.
// At 112 ms the 100 ms sound has ended and is dropped. silent blocks both playSound and announce.
TEST(SoundTracker, PanningOfFollowingAndSweepingSounds) {
    World w;
    w.g().swapScene(SceneId::ARENA0);  // 28 ms ticks at speed 10
    w.g().setSpeed(10);
    auto o = w.object();
    o->x = 240;
    w.g().addObject(o, 0, false, false);
    w.sound.durations = {{1, 100}, {2, 280}};
    SoundParams follow;
    follow.followObjectId = o->id();
    w.g().playSound(1, follow);  // handle 5
    SoundParams sweep;
    sweep.panning = -100;
    sweep.panningEnd = 100;
    sweep.hasPanningSweep = true;
    w.g().playSound(2, sweep);  // handle 6
    w.g().playSound(300, {});   // out of range
    w.g().playSound(-1, {});
    EXPECT_EQ(w.sound.played.size(), 2u);
    w.g().dynamicTick();
    // x 240 pans to 50; the sweep is 28 of 280 ms along: -100 + 20.
    EXPECT_EQ(w.sound.pans, (std::vector<std::pair<SoundHandle, int>>{{5, 50}, {6, -80}}));
    w.sound.pans.clear();
    w.g().dynamicTick();  // the followed object did not move: no new pan
    EXPECT_EQ(w.sound.pans, (std::vector<std::pair<SoundHandle, int>>{{6, -60}}));
    o->x = 400;  // clamped
    w.g().dynamicTick();
    // Index 1 because the {6, -60} pan from the tick before is still in the list. It is followed
    // by this tick's {5, 100}.
    EXPECT_EQ(w.sound.pans.at(1), (std::pair<SoundHandle, int>{5, 100}));
    w.g().dynamicTick();  // 112 ms: the 100 ms sound ended
    EXPECT_EQ(w.g().tracker.entries().size(), 1u);
    w.g().silent = true;
    w.g().playSound(1, {});
    w.g().announce("ko");
    EXPECT_EQ(w.sound.played.size(), 2u);
    EXPECT_TRUE(w.sound.announced.empty());
}

TEST(SoundTracker, ZeroLengthSweepAndVanishedObject) {
    RecordingSound sink;
    SoundTracker t;
    // A sweep of no length has no slope: it is never re-panned (and never divides by zero).
    t.add({1, 3, 50, 0, -40, -40, 100, true, 0});
    // A sound following an object that is gone keeps its last pan.
    t.add({2, 4, 50, 50, 30, 30, 0, false, 99});
    // The lookup reports every object as gone. Neither sound is re-panned, and both entries
    // survive.
    t.tick(
        10, [](ObjectId) { return std::nullopt; }, sink);
    EXPECT_TRUE(sink.pans.empty());
    EXPECT_EQ(t.entries().size(), 2u);
    // Sample pans: x 0 gives -100, 161 gives 0, and 158 gives -1.
    EXPECT_EQ(panForX(0), -100);
    EXPECT_EQ(panForX(161), 0);
    EXPECT_EQ(panForX(158), -1);
}

// playMusicIfSilent starts a track only when none is playing, while playMusic replaces the current
// one.
TEST(SoundTracker, MusicRequests) {
    World w;
    w.g().playMusicIfSilent("MENU.PSM");
    EXPECT_EQ(w.sound.current, "MENU.PSM");
    w.g().playMusicIfSilent("END.PSM");
    EXPECT_EQ(w.sound.current, "MENU.PSM");
    w.g().playMusic("END.PSM");
    EXPECT_EQ(w.sound.current, "END.PSM");
    w.g().stopMusic();
    EXPECT_EQ(w.sound.current, std::nullopt);
    w.g().fadeOutSounds(250);
    EXPECT_EQ(w.sound.fades, (std::vector<int>{250}));
}

// add takes (delay, event). The first run fires event 0, the second fires 1, and the third fires 2
// and then 10, because 10 was added during a run and waits for the next one. Calling clear from
// inside run stops event 99 from firing.
TEST(TickTimer, RunsCountsDownAndClears) {
    TickTimer t;
    std::vector<int> ran;
    auto fire = [&](int event) {
        ran.push_back(event);
        if (event == 1) t.add(0, 10);  // waits for the next run
        if (event == 50) t.clear();
    };
    t.add(0, 0);
    t.add(2, 2);
    t.add(1, 1);
    t.run(fire);
    EXPECT_EQ(ran, (std::vector<int>{0}));
    t.run(fire);
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    t.run(fire);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 10}));
    EXPECT_EQ(t.size(), 0u);
    t.add(0, 50);
    t.add(0, 99);
    t.run(fire);
    EXPECT_EQ(ran.back(), 50);
    EXPECT_EQ(t.size(), 0u);
}

// Of 600 objects, only kMaxObjects are accepted, and the refusal is logged.
TEST(DynamicTick, LiveObjectsAreCapped) {
    World w;
    kst::LogCapture log;
    int added = 0;
    for (int i = 0; i < 600; ++i) added += w.g().addObject(w.object(), 0, false, false) ? 1 : 0;
    EXPECT_EQ(added, static_cast<int>(kMaxObjects));
    EXPECT_TRUE(log.contains("too many scene objects"));
}

}  // namespace
}  // namespace kst::testing
