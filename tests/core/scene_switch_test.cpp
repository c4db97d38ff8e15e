// Scene switching: setNext, cross-fades, quitting, fallbacks and failures.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/log.h"
#include "tests/core/core_fakes.h"

namespace kst::testing {
namespace {

// Counts journal entries equal to s as a whole. An entry that only contains s is not counted, so
// "free MELEE" does not match a longer line.
int count(const Journal& j, const std::string& s) {
    return static_cast<int>(std::count(j.begin(), j.end(), s));
}

// Once a target is pending, a second setNext and a restartScene are both ignored. The target stays
// MELEE, sceneRestart stays false and nextNextId is left as set. The switch to MELEE then lands
// after the usual 29 static ticks.
TEST(SceneSwitch, SetNextTwiceKeepsTheFirstTarget) {
    World w;
    w.g().swapScene(SceneId::MENU);
    w.g().setNext(SceneId::MELEE);
    w.g().setNext(SceneId::CREDITS);
    EXPECT_EQ(w.g().nextId, SceneId::MELEE);
    w.g().nextNextId = SceneId::VS;
    w.g().restartScene();  // the same guard
    EXPECT_FALSE(w.g().sceneRestart);
    EXPECT_EQ(w.g().nextNextId, SceneId::VS);
    w.staticTicks(29);
    EXPECT_EQ(w.g().thisId, SceneId::MELEE);
}

// Fade-out: ticks 1 to 28 keep MENU and tick 29 swaps. At the swap the fade-in counter starts at
// 30 and the fade-out counter is back to 0. The fade-in counter then loses one per static tick: 30
// - 29 = 1, then 0.
TEST(SceneSwitch, CrossFadeOutTakes29StaticTicksAndInTakes30) {
    World w;
    w.g().swapScene(SceneId::MENU);
    w.g().setNext(SceneId::MELEE);
    for (int i = 1; i <= 28; ++i) {
        w.g().staticTick();
        ASSERT_EQ(w.g().thisId, SceneId::MENU) << i;
    }
    w.g().staticTick();  // the 29th: the counter reaches 1
    EXPECT_EQ(w.g().thisId, SceneId::MELEE);
    EXPECT_EQ(w.g().thisWaitTicks, 30);
    EXPECT_EQ(w.g().nextWaitTicks, 0);
    w.staticTicks(29);
    EXPECT_EQ(w.g().thisWaitTicks, 1);
    w.staticTicks(1);
    EXPECT_EQ(w.g().thisWaitTicks, 0);
}

// Leaving VS still fades out over 29 ticks, but an arena gets no fade-in. Leaving an arena has no
// fade-out, so VICTORY arrives on the next static tick, yet VICTORY still fades in from 30. With
// crossfade off, a switch lands on the next static tick with no fade-in.
TEST(SceneSwitch, NoFadeIntoOrOutOfAnArenaOrWhenTheSettingIsOff) {
    World w;
    w.g().swapScene(SceneId::VS);
    w.g().setNext(SceneId::ARENA2);
    w.staticTicks(29);
    EXPECT_EQ(w.g().thisId, SceneId::ARENA2);
    EXPECT_EQ(w.g().thisWaitTicks, 0);  // no fade-in
    w.g().setNext(SceneId::VICTORY);
    w.staticTicks(1);  // no fade-out: at the next static tick
    EXPECT_EQ(w.g().thisId, SceneId::VICTORY);
    EXPECT_EQ(w.g().thisWaitTicks, 30);

    World off;
    off.g().settings.crossfade = false;
    off.g().swapScene(SceneId::MENU);
    off.g().setNext(SceneId::MELEE);
    off.staticTicks(1);
    EXPECT_EQ(off.g().thisId, SceneId::MELEE);
    EXPECT_EQ(off.g().thisWaitTicks, 0);
}

// Four calls but three values: once both counters are 0, nothing is recorded. Fade-out gives 255 -
// counter*255/30, so counter 29 gives 255 - 246 = 9. Fade-in gives counter*255/30: 30 gives 255
// and 15 gives 127 in integer division. With both running, only nextWaitTicks counts: 255 - 170 =
// 85.
TEST(SceneSwitch, FadeDarkensThePalette) {
    World w;
    w.g().swapScene(SceneId::MENU);
    w.g().setNext(SceneId::MELEE);
    w.staticTicks(1);  // fade-out counter 29
    w.g().paletteTransform();
    w.staticTicks(28);  // switched; fade-in counter 30
    w.g().paletteTransform();
    w.staticTicks(15);  // fade-in counter 15
    w.g().paletteTransform();
    w.staticTicks(15);  // done
    w.g().paletteTransform();
    EXPECT_EQ(w.palette.darkenings, (std::vector<int>{255 - 29 * 255 / 30, 255, 127}));
    // Fade-out wins while both counters run.
    w.g().thisWaitTicks = 10;
    w.g().nextWaitTicks = 20;
    w.palette.darkenings.clear();
    w.g().paletteTransform();
    EXPECT_EQ(w.palette.darkenings, (std::vector<int>{255 - 20 * 255 / 30}));
}

// A restart goes through the same 29-tick fade-out as setNext. It raises sceneSerial by exactly
// one, frees the old MELEE once and clears sceneRestart.
TEST(SceneSwitch, RestartRebuildsTheCurrentScene) {
    World w;
    w.g().swapScene(SceneId::MELEE);
    int serial = w.g().sceneSerial;
    w.g().restartScene();
    w.staticTicks(29);
    EXPECT_EQ(w.g().thisId, SceneId::MELEE);
    EXPECT_EQ(w.g().sceneSerial, serial + 1);
    EXPECT_FALSE(w.g().sceneRestart);
    EXPECT_EQ(count(w.journal, "free MELEE"), 1);
}

// Of two objects, only the one added with the fourth argument false is freed and dropped. The swap
// also zeroes the tick count and clears the menu controller's queued action.
TEST(SceneSwitch, SwapFreesTheSceneAndTransientObjects) {
    World w;
    w.g().swapScene(SceneId::MENU);
    auto keep = w.object();
    auto drop = w.object();
    w.g().addObject(keep, 0, false, true);
    w.g().addObject(drop, 1, false, false);
    w.g().tick = 77;
    auto menu = std::make_unique<FakeController>();
    menu->queued = action::PUNCH;
    w.g().menuCtrl = std::move(menu);
    w.g().swapScene(SceneId::MELEE);
    EXPECT_EQ(drop->freed, 1);
    EXPECT_EQ(keep->freed, 0);
    ASSERT_EQ(w.g().objects.size(), 1u);
    EXPECT_EQ(w.g().objects[0].obj, keep);
    EXPECT_EQ(w.g().tick, 0);
    EXPECT_EQ(w.g().menuCtrl->queued, 0);
    EXPECT_EQ(count(w.journal, "free MENU"), 1);
}

// Targeting NONE calls onQuit once, even after 40 ticks, clears run and never swaps away from
// CREDITS. In the embedded world, onQuit's setNext(MENU) must take effect, so NONE is not still
// pending at that point (a pending target would block it). MENU then takes a second 29-tick
// fade-out.
TEST(SceneSwitch, QuittingThroughNone) {
    World w;
    w.g().swapScene(SceneId::CREDITS);
    int quits = 0;
    w.g().onQuit = [&] { ++quits; };
    w.g().setNext(SceneId::NONE);
    w.staticTicks(40);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(w.g().run);
    EXPECT_EQ(w.g().thisId, SceneId::CREDITS);

    // Without a host window, quitting returns to the menu.
    World embedded;
    embedded.g().swapScene(SceneId::CREDITS);
    embedded.g().onQuit = [&] { embedded.g().setNext(SceneId::MENU); };
    embedded.g().setNext(SceneId::NONE);
    embedded.staticTicks(29);
    EXPECT_TRUE(embedded.g().run);
    EXPECT_EQ(embedded.g().nextId, SceneId::MENU);
    embedded.staticTicks(29);
    EXPECT_EQ(embedded.g().thisId, SceneId::MENU);
}

// Only MAIN.BK exists, so every failure here falls back to MENU. Arena ids start at 16 (id 47 maps
// to ARENA31.BK), so id 40 needs ARENA24.BK. Each failure logs its own cause and sets both thisId
// and nextId to MENU. It also leaves the LAN session and drops the net pointer.
TEST(SceneSwitch, ScenesWithoutAFactoryOrBkFileFallBackToMenu) {
    struct Case {
        SceneId id;
        const char* logged;
    };
    const Case cases[] = {
        {SceneId::OPENKST, "The OPENKST scene could not open: Scene OPENKST is not implemented"},
        {SceneId::LOBBY, "The LOBBY scene could not open: Scene LOBBY is not implemented"},
        {SceneId::TRN_CUTSCENE, "The TRN_CUTSCENE scene could not open: No BK file for scene 12"},
        {static_cast<SceneId>(40), "The 40 scene could not open: Game file not loaded: ARENA24.BK"},
    };
    for (const Case& c : cases) {
        World w;
        w.allFiles = false;
        w.files = {{"MAIN.BK", {}}};
        bool left = false;
        auto net = std::make_unique<FakeNet>();
        net->left = &left;
        FakeNet* session = net.get();
        w.g().net = std::move(net);
        LogCapture log;
        w.g().swapScene(c.id);
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        EXPECT_EQ(w.g().thisId, SceneId::MENU);
        EXPECT_EQ(w.g().nextId, SceneId::MENU);
        ASSERT_NE(w.g().sc, nullptr);
        EXPECT_EQ(w.g().sc->id, SceneId::MENU);
        // The LAN session is left so both games meet again at the menu.
        EXPECT_TRUE(left);
        EXPECT_EQ(w.g().net, nullptr);
        (void)session;
    }
}

// Only MELEE.BK exists, so CREDITS falls back to MENU. MENU needs the missing MAIN.BK, and the
// Error escapes. By then MELEE and its object are already freed exactly once, and sc is null. The
// four calls below must then run without throwing.
TEST(SceneSwitch, FailingMenuLeavesNoSceneBehind) {
    World w;
    w.files = {{"MELEE.BK", {}}};
    w.allFiles = false;
    w.g().swapScene(SceneId::MELEE);
    auto obj = w.object();
    w.g().addObject(obj, 0, false, false);
    EXPECT_THROW(w.g().swapScene(SceneId::CREDITS), Error);  // CREDITS falls back to MENU, which fails too
    EXPECT_EQ(w.g().sc, nullptr);
    EXPECT_EQ(obj->freed, 1);
    EXPECT_EQ(count(w.journal, "free MELEE"), 1);
    // The game keeps running without a scene: ticks and drawing do nothing harmful.
    w.g().staticTick();
    w.g().dynamicTick();
    w.g().render();
    w.g().paletteTransform();
}

// failOn = 5 makes the factory fail on MELEE.BK's third animation. The switch is abandoned with a
// log line and MENU stays current. Objects for animations 3 and 4 are removed, leaving only the
// persistent one. The test takes id persistent->id()+1 to be the object built for animation 3.
TEST(SceneSwitch, HalfBuiltSceneLeavesNoObjects) {
    World w;
    w.files = {{"MAIN.BK", {}}, {"MELEE.BK", {3, 4, 5}}};
    w.allFiles = false;
    w.factory.failOn = 5;
    w.g().swapScene(SceneId::MENU);
    auto persistent = w.object();
    w.g().addObject(persistent, 0, false, true);
    LogCapture log;
    w.g().swapScene(SceneId::MELEE);
    EXPECT_TRUE(log.contains("The MELEE scene could not open: animation 5 is damaged"));
    EXPECT_EQ(w.g().thisId, SceneId::MENU);
    // Animations 3 and 4 were built before 5 failed: both are gone and freed.
    ASSERT_EQ(w.g().objects.size(), 1u);
    EXPECT_EQ(w.g().objects[0].obj, persistent);
    EXPECT_EQ(count(w.journal, "free MELEE"), 1);
    EXPECT_GE(count(w.journal, "obj" + std::to_string(persistent->id() + 1) + " free"), 1);
}

// std::search requires the four palette steps as one run in this order. Colour 0 of the base
// palette is black. MAIN.BK's animations 10 and 11 become objects in file order. Spawning 99,
// which is not in the file, adds nothing. destroyAnimation(11) removes the earlier of the two 11s,
// so the spawned copy moves to index 1.
TEST(SceneSwitch, SceneStartUpSetsThePaletteAndStartsAnimations) {
    World w;
    w.files = {{"MAIN.BK", {10, 11}}};
    w.allFiles = false;
    w.journal.clear();
    w.g().swapScene(SceneId::MENU);
    const std::vector<std::string> expect{"palette base", "palette remaps", "palette menu colours",
                                          "palette index 0"};
    EXPECT_TRUE(std::search(w.journal.begin(), w.journal.end(), expect.begin(), expect.end()) !=
                w.journal.end());
    EXPECT_EQ(w.palette.base.get(0), (Rgb{0, 0, 0}));
    ASSERT_EQ(w.g().objects.size(), 2u);
    EXPECT_EQ(w.g().objects[0].obj->animationId(), 10);
    EXPECT_EQ(w.g().objects[1].obj->animationId(), 11);
    // The spawn hook finds animations of the same file only; the destroy hook removes by animation.
    w.g().sc->spawnObject(*w.g().objects[0].obj, 99, 0, 0, 0, 0, 0);
    EXPECT_EQ(w.g().objects.size(), 2u);
    w.g().sc->spawnObject(*w.g().objects[0].obj, 11, 0, 0, 0, 0, 0);
    EXPECT_EQ(w.g().objects.size(), 3u);
    w.g().sc->destroyAnimation(11);
    EXPECT_EQ(w.g().objects.size(), 2u);
    EXPECT_EQ(w.g().objects[1].obj->animationId(), 11);  // the spawned one, later in the list
}

// With MELEE added by hand and the fallbacks registered, find succeeds exactly for ids 1 through
// 13, except OPENKST and TRN_CUTSCENE. Id 0 and ids from 14 up, arenas included, stay empty.
TEST(SceneSwitch, FallbackRegistration) {
    SceneRegistry reg;
    reg.add(SceneId::MELEE, [](GameState& g, SceneId id) { return std::make_unique<Scene>(g, id); });
    reg.registerFallbacks();
    for (int v = 0; v < kSceneIdLimit; ++v) {
        SceneId id = static_cast<SceneId>(v);
        bool expected = v >= 1 && v <= 13 && id != SceneId::OPENKST && id != SceneId::TRN_CUTSCENE;
        EXPECT_EQ(reg.find(id) != nullptr, expected) << sceneName(id);
    }
}

// Before any input, nextId equals the current scene. A NEUTRAL-only input changes nothing. NEUTRAL
// then KICK leaves: MENU goes to ARENA0 and VS goes to MENU. nextWaitTicks is zeroed before the
// next scene is swapped in directly.
TEST(SceneSwitch, PlainSceneLeavesOnAnyAction) {
    GameState* gsp = nullptr;
    Journal j;
    FakeFactory factory(gsp, j);
    SceneRegistry reg;
    reg.registerFallbacks();
    GameServices s;
    s.registry = &reg;
    s.bkLoader = [](const std::string& f) { return std::make_shared<FakeBk>(f, std::vector<int>{}); };
    GameState gs(s, 1);
    gsp = &gs;
    auto menuCtrl = std::make_unique<FakeController>();
    FakeController* mc = menuCtrl.get();
    gs.menuCtrl = std::move(menuCtrl);
    for (SceneId from : {SceneId::MENU, SceneId::VS}) {
        gs.swapScene(from);
        gs.staticTick();
        while (!gs.sc->takesInput()) gs.staticTick();
        mc->pending = {action::NEUTRAL};
        gs.dynamicTick();
        EXPECT_EQ(gs.nextId, from);
        mc->pending = {action::NEUTRAL, action::KICK};
        gs.dynamicTick();
        EXPECT_EQ(gs.nextId, from == SceneId::MENU ? SceneId::ARENA0 : SceneId::MENU);
        gs.nextWaitTicks = 0;
    }
}

// Ticks 1 to 24 keep input closed and the 25th opens it. One dynamic tick then logs "scene input"
// once. setNext closes the gate at once, without a tick. An arena scene takes input straight after
// its swap.
TEST(SceneSwitch, InputGateOf25StaticTicks) {
    World w;
    w.g().swapScene(SceneId::MELEE);
    for (int i = 0; i < 24; ++i) {
        w.g().staticTick();
        ASSERT_FALSE(w.g().sc->takesInput()) << i;
    }
    w.g().staticTick();
    EXPECT_TRUE(w.g().sc->takesInput());
    w.journal.clear();
    w.g().dynamicTick();
    EXPECT_EQ(count(w.journal, "scene input"), 1);
    // A pending switch closes the gate again.
    w.g().setNext(SceneId::MENU);
    EXPECT_FALSE(w.g().sc->takesInput());

    World arena;
    arena.g().swapScene(SceneId::ARENA1);
    EXPECT_TRUE(arena.g().sc->takesInput());
}

// sceneIdFromName ignores case. It knows no ARENA9, while bkFileFor still reaches ARENA31.BK at id
// 47. Id 48 has no file. LOBBY has no BK file either. SCOREBOARD reads MAIN.BK and VICTORY reads
// VS.BK.
TEST(SceneSwitch, SceneNamesAndFiles) {
    EXPECT_EQ(sceneName(SceneId::TRN_CUTSCENE), "TRN_CUTSCENE");
    EXPECT_EQ(sceneName(SceneId::ARENA8), "ARENA8");
    EXPECT_EQ(sceneIdFromName("melee"), SceneId::MELEE);
    EXPECT_EQ(sceneIdFromName("Arena4"), SceneId::ARENA4);
    EXPECT_EQ(sceneIdFromName("ARENA9"), std::nullopt);
    EXPECT_EQ(bkFileFor(SceneId::SCOREBOARD), "MAIN.BK");
    EXPECT_EQ(bkFileFor(SceneId::VICTORY), "VS.BK");
    EXPECT_EQ(bkFileFor(static_cast<SceneId>(47)), "ARENA31.BK");
    EXPECT_EQ(bkFileFor(static_cast<SceneId>(48)), std::nullopt);
    EXPECT_EQ(bkFileFor(SceneId::LOBBY), std::nullopt);
    EXPECT_TRUE(isArenaId(static_cast<SceneId>(47)));
    EXPECT_FALSE(isArenaId(SceneId::VICTORY));
}

}  // namespace
}  // namespace kst::testing
