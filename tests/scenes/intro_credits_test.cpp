// The intro, the credits and the scoreboard: what they show, the presses that
// skip them, the time after which they go on by themselves.
#include <gtest/gtest.h>

#include "audio/credits_track.h"
#include "scenes/credits_scene.h"
#include "scenes/intro_scene.h"
#include "scenes/scoreboard_scene.h"
#include "tests/scenes/scene_rig.h"

namespace kst {
namespace {

using testing::SceneRig;

// shown() reads each object as its animation, layer and singleton flag, so this checks that the
// intro adds just one non-singleton object on layer 2. Setting a current song before opening shows
// that the intro neither stops nor replaces it, and starts nothing new.
TEST(IntroScene, ShowsItsAnimationInFrontAndLeavesTheMusicAlone) {
    SceneRig rig;
    rig.sound.current = "MENU.PSM";
    rig.open(SceneId::INTRO);
    ASSERT_NE(dynamic_cast<IntroScene*>(rig.gs.sc.get()), nullptr);
    EXPECT_EQ(rig.shown(), (std::vector<SceneRig::Shown>{{kIntroAnim, 2, false}}));
    EXPECT_EQ(rig.sound.current, std::optional<std::string>("MENU.PSM"));
    EXPECT_TRUE(rig.sound.played.empty());
}

// Each scene's skip: which keys leave it and where to.
TEST(ClassicScenes, EscapeKickAndPunchSkipOtherKeysDoNot) {
    // Each row gets its own rig, so a switch asked for by one row cannot leak into the next.
    // CREDITS asks for NONE, which the credits test below ties to quitting.
    const struct {
        SceneId scene;
        const char* key;
        SceneId next;  // the scene itself: the key is ignored
    } cases[] = {
        {SceneId::INTRO, "Escape", SceneId::MENU},
        {SceneId::INTRO, "Enter", SceneId::MENU},
        {SceneId::INTRO, "ShiftRight", SceneId::MENU},
        {SceneId::INTRO, "ArrowUp", SceneId::INTRO},
        {SceneId::INTRO, "ArrowLeft", SceneId::INTRO},
        {SceneId::CREDITS, "Escape", SceneId::NONE},
        {SceneId::CREDITS, "Enter", SceneId::NONE},
        {SceneId::CREDITS, "ShiftRight", SceneId::NONE},
        {SceneId::CREDITS, "ArrowDown", SceneId::CREDITS},
        {SceneId::SCOREBOARD, "Escape", SceneId::MENU},
        {SceneId::SCOREBOARD, "Enter", SceneId::MENU},
        {SceneId::SCOREBOARD, "ArrowRight", SceneId::SCOREBOARD},
    };
    for (const auto& c : cases) {
        SceneRig rig;
        rig.open(c.scene);
        ASSERT_EQ(rig.gs.thisId, c.scene) << c.key;
        // The key is held only over a dynamic tick, and nextId is read before any static tick.
        // With crossfade off, the switch itself waits for the next static tick, so thisId would
        // still be the old scene here.
        rig.keys.press(c.key);
        rig.gs.dynamicTick();
        EXPECT_EQ(rig.gs.nextId, c.next) << sceneName(c.scene) << " " << c.key;
    }
}

// Opened with swapScene alone, so the scene's input gate is still running. The loop stops two
// static ticks short of kInputGateStaticTicks, and press adds the last two, so the whole press
// lands inside the gate.
TEST(IntroScene, IgnoresAPressInItsFirst25StaticTicks) {
    SceneRig rig;
    rig.gs.swapScene(SceneId::INTRO);
    for (int i = 0; i < kInputGateStaticTicks - 2; ++i) rig.gs.staticTick();
    rig.press("Escape");  // static ticks 24 and 25
    // settle passes the gate, and the three dynamic ticks give a press held over from the gate
    // time the chance to act; nextId staying INTRO shows that the press was dropped, not queued.
    rig.settle();
    rig.dynamicTicks(3);
    EXPECT_EQ(rig.gs.nextId, SceneId::INTRO);
    // press runs a second static tick after the key's dynamic tick, so the switch has already
    // happened and thisId can be read.
    rig.press("Escape");
    EXPECT_EQ(rig.gs.thisId, SceneId::MENU);
}

TEST(ClassicScenes, IntroAndCreditsGoOnByThemselves) {
    const struct {
        SceneId scene;
        int ticks;
        SceneId next;
    } cases[] = {{SceneId::INTRO, kIntroTicks, SceneId::MENU},
                 {SceneId::CREDITS, kCreditsTicks, SceneId::NONE}};
    for (const auto& c : cases) {
        SceneRig rig;
        rig.open(c.scene);
        // settle runs static ticks only, so the timeout counts dynamic ticks from the opening. One
        // tick short leaves nextId unchanged and the next one sets it, which pins the limit to
        // exactly kIntroTicks or kCreditsTicks.
        rig.dynamicTicks(c.ticks - 1);
        EXPECT_EQ(rig.gs.nextId, c.scene) << sceneName(c.scene);
        rig.dynamicTicks(1);
        EXPECT_EQ(rig.gs.nextId, c.next) << sceneName(c.scene);
    }
}

TEST(IntroScene, GoesToTheMenu) {
    SceneRig rig;
    rig.open(SceneId::INTRO);
    rig.dynamicTicks(kIntroTicks);
    // The timeout only sets nextId; this static tick carries out the switch.
    rig.gs.staticTick();
    EXPECT_EQ(rig.gs.thisId, SceneId::MENU);
}

// The rig's playSong records the path and returns a CreditsTrack started on a song it cannot find.
// The track stays silent, but its stopped() state can still be checked.
TEST(CreditsScene, PlaysTheCreditsSongAloneAndFadesItOnQuitting) {
    SceneRig rig;
    int quits = 0;
    rig.gs.onQuit = [&] { ++quits; };
    rig.sound.current = "MENU.PSM";
    rig.open(SceneId::CREDITS);
    EXPECT_EQ(rig.anims(), std::vector<int>{kCreditsAnim});
    EXPECT_EQ(rig.songs, std::vector<std::string>{"audio/credits.ogg"});
    // The menu song that was playing before is stopped, so the credits song plays on its own.
    EXPECT_EQ(rig.sound.current, std::nullopt);
    ASSERT_TRUE(rig.track);
    EXPECT_FALSE(rig.track->stopped());

    // Escape stops the track, calls onQuit once and clears gs.run, all within the press.
    rig.press("Escape");
    EXPECT_TRUE(rig.track->stopped());
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(rig.gs.run);
}

TEST(ScoreboardScene, ShowsTheMenuBackdropAndGoesWhereItsCallerAsked) {
    SceneRig rig;
    rig.sound.current = "END.PSM";
    // END2 is made current first, and setNext then queues the scoreboard with nextNextId as the
    // place to go afterwards. The settle's static ticks carry out the switch.
    rig.gs.swapScene(SceneId::END2);
    rig.gs.setNext(SceneId::SCOREBOARD);
    rig.gs.nextNextId = SceneId::VS;
    rig.settle();
    ASSERT_EQ(rig.gs.thisId, SceneId::SCOREBOARD);
    EXPECT_EQ(rig.anims(), (std::vector<int>{kScoreboardAnimA, kScoreboardAnimB}));
    EXPECT_EQ(rig.sound.current, std::optional<std::string>("END.PSM"));
    // The animations repeat.
    rig.dynamicTicks(100);
    // Each rig animation plays four sprites for 5 ticks each, so one pass lasts 20 ticks. After
    // 100 ticks both objects are still there, which they would not be if the animations played
    // only once.
    EXPECT_EQ(rig.anims(), (std::vector<int>{kScoreboardAnimA, kScoreboardAnimB}));
    // Enter goes to nextNextId, here VS, rather than the MENU the skip table expects when the
    // scoreboard is opened with nothing queued after it.
    rig.press("Enter");
    EXPECT_EQ(rig.gs.thisId, SceneId::VS);
}

}  // namespace
}  // namespace kst
