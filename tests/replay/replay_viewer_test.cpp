// Watching a recording: a seek anywhere, forward or back, lands on the state a
// plain run reaches at that tick, silently; keyframes are laid while playing
// and ahead of it; leaving puts the game's players back.
#include "replay/replay_viewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>

#include "core/game_state.h"
#include "fight/fight_checksum.h"
#include "fight/fight_runtime.h"
#include "modes/headless_fight.h"
#include "tests/fight/arena_fixture.h"
#include "tests/modes/kit_fight_files.h"

namespace kst {
namespace {

// A recorded fight of the computer against itself, and the checksum a plain
// playback shows the first time each tick is reached.
struct Recorded {
    std::unique_ptr<GameFiles> files = fixture::kitFightFiles();
    RecFile rec;
    std::map<int64_t, uint32_t> sums;
    Recorded() {
        HeadlessOptions o = fixture::kitWatchFight(1, 5);
        o.record = true;
        rec = *runHeadlessFight(*files, o).recording;
    }
};

const Recorded& recorded() {
    static const Recorded r;
    return r;
}

// A game whose viewer has opened the recording's arena.
struct Watching {
    fixture::RecordingSound sound;
    FightRuntime rt;
    ReplayViewer viewer{rt};
    explicit Watching(GameFiles& files) : rt(files, 99, RuntimeOutputs{nullptr, nullptr, &sound}) {
        rt.registerScenes();
        rt.gs.swapScene(viewer.start(recorded().rec));
        viewer.opened();
    }
    uint32_t sum() const { return fightChecksum(rt.gs); }
    // Plays on to tick t, noting each tick's checksum the first time it is reached.
    void playTo(int64_t t, std::map<int64_t, uint32_t>* sums = nullptr) {
        while (viewer.tick() < t) {
            rt.gs.dynamicTick();
            viewer.afterTick();
            if (sums) sums->emplace(viewer.tick(), sum());
        }
    }
};

TEST(ReplayViewer, SeeksLandWhereAPlainRunIsAndMakeNoSound) {
    const Recorded& r = recorded();
    GameFiles& files = *r.files;
    std::map<int64_t, uint32_t> plain;
    {
        Watching w(files);
        plain.emplace(0, w.sum());
        w.playTo(w.viewer.endTick(), &plain);
        EXPECT_EQ(w.viewer.keyframeCount(), static_cast<size_t>(w.viewer.endTick() / kKeyframeEvery + 1));
    }
    Watching w(files);
    const int64_t end = w.viewer.endTick();
    ASSERT_GT(end, 1300);
    struct Case {
        const char* what;
        int64_t to;
        bool paused;
    };
    const Case cases[] = {
        {"forward past every keyframe laid", 1250, false},
        {"back", 400, false},
        {"forward again", end - 3, false},
        {"one tick back while paused", end - 4, true},
        {"to the start", 0, false},
        {"beyond the end is the end", end + 500, false},
    };
    for (const Case& c : cases) {
        w.viewer.setPaused(c.paused);
        const size_t sounds = w.sound.sounds.size();
        w.viewer.seek(c.to);
        const int64_t want = std::min(c.to, end);
        EXPECT_EQ(w.viewer.tick(), want) << c.what;
        EXPECT_EQ(w.sum(), plain.at(want)) << c.what;
        EXPECT_EQ(w.viewer.paused(), c.paused) << c.what;
        EXPECT_EQ(w.sound.sounds.size(), sounds) << c.what << ": a seek is silent";
    }
    // Playing on from a seek goes as the plain run did.
    w.viewer.setPaused(false);
    w.viewer.seek(700);
    w.playTo(760);
    EXPECT_EQ(w.sum(), plain.at(760));
}

TEST(ReplayViewer, KeyframesAreLaidAheadWithoutMovingThePlay) {
    const Recorded& r = recorded();
    Watching w(*r.files);
    w.playTo(10);
    const uint32_t before = w.sum();
    int passes = 0;
    // A budget too short for even one tick still lays a tick a call, whatever the machine's speed.
    while (w.viewer.layKeyframes(std::chrono::microseconds(1)) && passes < 1000000) ++passes;
    EXPECT_GT(passes, 1) << "laid in slices";
    EXPECT_EQ(w.viewer.keyframeCount(), static_cast<size_t>(w.viewer.endTick() / kKeyframeEvery + 1));
    EXPECT_EQ(w.viewer.tick(), 10);
    EXPECT_EQ(w.sum(), before);
    // The play goes on as if nothing had run ahead.
    Watching fresh(*r.files);
    fresh.playTo(40);
    w.playTo(40);
    EXPECT_EQ(w.sum(), fresh.sum());
}

TEST(ReplayViewer, StepsSpeedsAndLeavingPutTheGameBack) {
    const Recorded& r = recorded();
    fixture::RecordingSound sound;
    FightRuntime rt(*r.files, 3, RuntimeOutputs{nullptr, nullptr, &sound});
    rt.registerScenes();
    auto mine = std::make_unique<fixture::QuietController>(ControllerType::KEYBOARD);
    Controller* kept = mine.get();
    rt.gs.players[0].ctrl = std::move(mine);
    rt.gs.matchSettings.vitality = 321;
    ReplayViewer viewer(rt);
    rt.gs.swapScene(viewer.start(r.rec));
    viewer.opened();
    ASSERT_NE(rt.gs.replay, nullptr);
    EXPECT_EQ(rt.gs.replay->playbackFactor(), 1.0);
    viewer.changeSpeed(+1);
    viewer.changeSpeed(+5);
    EXPECT_EQ(rt.gs.replay->playbackFactor(), 4.0);
    viewer.changeSpeed(-9);
    EXPECT_EQ(viewer.speed(), 0.25);

    viewer.setPaused(true);
    viewer.step();
    EXPECT_EQ(viewer.tick(), 1);
    EXPECT_TRUE(viewer.paused());
    viewer.step();
    EXPECT_EQ(viewer.tick(), 2);

    viewer.exit();
    EXPECT_EQ(rt.gs.players[0].ctrl.get(), kept);
    EXPECT_EQ(rt.gs.matchSettings.vitality, 321);
    EXPECT_EQ(rt.gs.replay, nullptr);
    EXPECT_FALSE(rt.gs.paused);
}

}  // namespace
}  // namespace kst
