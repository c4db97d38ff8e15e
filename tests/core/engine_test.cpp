/*
 * Tests Engine's fixed-step loop. advance splits elapsed milliseconds into 10 ms static ticks and
 * speed-dependent dynamic ticks, and frame and idle wrap it with drawing, pausing, error counting
 * and catch-up after a hidden stretch. Each test builds an EngineWorld, feeds it times, then reads
 * the tick counts the fixture keeps along with the leftover waits, alpha and counters Engine
 * exposes. A call counts at most 100 ms of owed time, and a tick runs only while strictly more
 * than its length is owed.
 */
#include "core/engine.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "tests/core/core_fakes.h"

namespace kst::testing {
namespace {

struct EngineWorld : World {
    int staticTicks = 0;
    int dynamicTicks = 0;
    // Built with no render callback, so these tests exercise only ticking; it binds to gs, which
    // the World base sets up before this member is initialised.
    Engine engine{*gs, nullptr};
    EngineWorld(SceneId scene, int speed) {
        gs->swapScene(scene);
        gs->setSpeed(speed);
        // Count the ticks through an object, which sees both clocks.
        auto counter = object();
        counter->onAdvance = [this] { ++dynamicTicks; };
        gs->addObject(counter, 0, false, true);
        // Cleared so that only entries written by later ticks are counted, not those from the
        // scene swap and object setup.
        journal.clear();
    }
    // Counts static ticks as the journal entries equal to "scene static".
    int countStatic() const {
        int n = 0;
        for (const std::string& s : journal) n += s == "scene static";
        return n;
    }
};

TEST(Engine, StallAtDefaultSpeedRunsNineStaticAndThreeDynamicTicks) {
    EngineWorld w(SceneId::ARENA0, 10);
    ASSERT_EQ(w.gs->msPerDyntick(), 28.0);
    // 250 ms is held to 100. Nine static ticks leave 10 ms owed, since 10 is not more than 10.
    // Three dynamic ticks of 28 ms use 84 ms and leave 16, so alpha is 16/28.
    w.engine.advance(250);
    EXPECT_EQ(w.countStatic(), 9);
    EXPECT_EQ(w.dynamicTicks, 3);
    EXPECT_EQ(w.engine.ticks, 3);
    EXPECT_DOUBLE_EQ(w.engine.staticWait, 10.0);
    EXPECT_DOUBLE_EQ(w.engine.dynamicWait, 16.0);
    EXPECT_DOUBLE_EQ(w.engine.alpha, 16.0 / 28.0);
    // One recompute per pass that ran a tick.
    EXPECT_EQ(w.palette.recomputes, 9);
}

TEST(Engine, HostHookRunsBeforeEachStaticTick) {
    EngineWorld w(SceneId::MENU, 10);
    std::vector<int> staticTicksSeen;
    w.engine.beforeStaticTick = [&w, &staticTicksSeen] { staticTicksSeen.push_back(w.countStatic()); };
    // 35 ms runs static ticks at 35, 25 and 15 ms owed and leaves 5; the hook sees 0, 1 and 2
    // finished ticks, so it runs before each one.
    w.engine.advance(35);
    EXPECT_EQ(staticTicksSeen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(w.countStatic(), 3);
}

TEST(Engine, ComparisonsAreStrict) {
    EngineWorld w(SceneId::MENU, 10);
    // Exactly 10 ms owed runs nothing; another 0.5 ms makes 10.5, which is more than 10, so one
    // tick of each clock runs.
    w.engine.advance(10);
    EXPECT_EQ(w.countStatic(), 0);
    EXPECT_EQ(w.dynamicTicks, 0);
    EXPECT_EQ(w.palette.recomputes, 0);
    w.engine.advance(0.5);
    EXPECT_EQ(w.countStatic(), 1);
    EXPECT_EQ(w.dynamicTicks, 1);
}

TEST(Engine, ElevenPassesAtMost) {
    EngineWorld w(SceneId::ARENA0, 15);
    ASSERT_EQ(w.gs->msPerDyntick(), 8.0);
    w.engine.advance(500);
    // 100 ms owed would be 12 ticks of 8 ms; the pass limit stops at 11.
    EXPECT_EQ(w.dynamicTicks, 11);
    EXPECT_DOUBLE_EQ(w.engine.dynamicWait, 12.0);
    // 12 ms left of an 8 ms tick would give 1.5, but alpha is held at 1.
    EXPECT_DOUBLE_EQ(w.engine.alpha, 1.0);
}

TEST(Engine, DynamicTickLengthBySpeed) {
    // setting 0..10 is speed 5..15; slow motion goes below 5, and out-of-range
    // speeds are held to 0..15.
    struct Row {
        int speed;
        double ms;
    };
    // Each row is 68 - 4 * speed after clamping: speed 10 gives 28, speed 15 gives 8, and -3
    // counts as 0, giving 68.
    constexpr Row rows[] = {{-3, 68}, {0, 68},  {5, 48},  {6, 44},  {7, 40}, {8, 36}, {9, 32}, {10, 28},
                            {11, 24}, {12, 20}, {13, 16}, {14, 12}, {15, 8}, {16, 8}, {99, 8}};
    for (const Row& r : rows) EXPECT_EQ(dynTickMs(r.speed, true, 1.0), r.ms) << r.speed;
    // The last two arguments change the length: false at speed 15 gives 10 instead of 8, and 2.0
    // halves 28 to 14.
    EXPECT_EQ(dynTickMs(15, false, 1.0), 10.0);
    EXPECT_EQ(dynTickMs(10, true, 2.0), 14.0);
    World w;
    // setSpeed clamps into 0..15 as well.
    w.g().setSpeed(40);
    EXPECT_EQ(w.g().speed, 15);
    w.g().setSpeed(-2);
    EXPECT_EQ(w.g().speed, 0);
}

TEST(Engine, FrameDrawsAndCountsErrors) {
    struct ThrowingScene : Scene {
        using Scene::Scene;
        void staticTick(bool) override { throw Error("boom"); }
    };
    World w;
    w.registry.add(SceneId::MELEE,
                   [](GameState& g, SceneId id) { return std::make_unique<ThrowingScene>(g, id); });
    w.g().swapScene(SceneId::MELEE);
    int rendered = 0;
    Engine engine(w.g(), [&](GameState&, double) { ++rendered; });
    engine.start(1000);
    LogCapture log;
    // Frames 20 ms apart each owe more than 10 ms, so each one reaches staticTick and throws; all
    // seven count as errors and none as frames, and only five are logged.
    for (int i = 1; i <= 7; ++i) engine.frame(1000 + 20 * i);
    EXPECT_EQ(engine.errors, 7);
    EXPECT_EQ(engine.frames, 0);
    std::string text(log.text());
    size_t lines = 0;
    for (size_t p = text.find("[engine] frame failed: boom"); p != std::string::npos;
         p = text.find("[engine] frame failed: boom", p + 1))
        ++lines;
    EXPECT_EQ(lines, 5u);

    // A frame that does not throw draws once, without interpolation unless asked.
    World ok;
    ok.g().swapScene(SceneId::MELEE);
    Engine e2(ok.g(), [&](GameState&, double) { ++rendered; });
    e2.start(0);
    ok.journal.clear();
    e2.frame(5);
    EXPECT_EQ(e2.frames, 1);
    EXPECT_EQ(rendered, 1);
    ASSERT_GE(ok.journal.size(), 2u);
    EXPECT_EQ(ok.journal[0], "begin");
    // With interpolate off, -1 reaches the draw as its alpha; once it is on, the engine's own
    // alpha is passed.
    EXPECT_EQ(ok.draw.alpha, -1.0);
    e2.interpolate = true;
    e2.frame(10);
    EXPECT_EQ(ok.draw.alpha, e2.alpha);
}

TEST(Engine, PausedOrWaitingDrawsWithoutTicks) {
    EngineWorld w(SceneId::MENU, 10);
    w.engine.start(0);
    w.engine.paused = true;
    // A paused frame still draws and counts as a frame, but it runs no tick.
    w.engine.frame(500);
    EXPECT_EQ(w.countStatic(), 0);
    EXPECT_EQ(w.engine.frames, 1);
    w.engine.paused = false;
    w.engine.waiting = true;
    w.engine.frame(600);
    EXPECT_EQ(w.countStatic(), 0);
    w.engine.waiting = false;
    // Only the 15 ms since the waiting frame at 600 count, giving one static tick with 5 ms still
    // owed, not the nine that 115 ms since 500 would give.
    w.engine.frame(615);
    EXPECT_EQ(w.countStatic(), 1);
}

TEST(Engine, IdleFeedsSlicesAndCapsAtOneSecond) {
    EngineWorld w(SceneId::MENU, 10);
    w.engine.start(0);
    w.engine.waiting = true;
    // 5 s hidden: only 1000 ms count, fed 16 ms at a time, so no time is dropped
    // by the 100 ms caps: 1000 / 10 static ticks less the 10 ms still owed.
    w.engine.idle(5000);
    // idle clears waiting and draws nothing, so frames stays 0; in this scene the counter object
    // advances once per static tick, so both counts match.
    EXPECT_FALSE(w.engine.waiting);
    EXPECT_EQ(w.countStatic(), 99);
    EXPECT_EQ(w.dynamicTicks, 99);
    EXPECT_EQ(w.engine.frames, 0);
}

}  // namespace
}  // namespace kst::testing
