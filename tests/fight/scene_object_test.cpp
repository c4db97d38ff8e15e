/*
 * These tests drive single SceneObjects through TestWorld steps using fixture animation strings,
 * in which a letter names the sprite (A is 0) and the number after it gives the frame's length in
 * ticks. Tag prefixes on a frame move, place, spawn, sound, shake, blend or mirror the object.
 * Most tests read curSpriteId, position, sounds or draw commands after a counted number of steps.
 * The final test replays the same run twice to check that the outcome repeats exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fight/scene_object.h"
#include "formats/vga_palette.h"
#include "render/draw_list.h"
#include "render/draw_list_target.h"
#include "tests/fight/test_world.h"

using namespace kst;

using kst::fixture::animation;
using kst::fixture::TestWorld;

// The frames last 2 + 1 + 3 = 6 ticks, so on the seventh step no sprite is shown (-1) and onFinish
// has fired exactly once.
TEST(SceneObject, PlaysFramesAndFinishes) {
    TestWorld w;
    auto ani = animation(3, "A2-B1-C3");
    auto& o = w.add(100, 190);
    int finished = 0;
    o.onFinish = [&](SceneObject&) { ++finished; };
    o.setAnimation(ani.get());
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) {
        w.step();
        shown.push_back(o.curSpriteId);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 2, 2, 2, -1, -1}));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(o.isFinished());
}

TEST(SceneObject, RepeatAndLoopTag) {
    TestWorld w;
    auto ani = animation(3, "A1-B1");
    auto& o = w.add(100, 190);
    o.setAnimation(ani.get());
    // With repeat on, "A1-B1" cycles 0, 1, 0, 1 and so on instead of finishing.
    o.setRepeat(true);
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        w.step();
        shown.push_back(o.curSpriteId);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1, 0}));

    // A d frame is current for exactly one tick before the jump; its timer does not count.
    auto loop = animation(4, "A2-d0B1-C1");
    auto& l = w.add(0, 0);
    l.setAnimation(loop.get());
    shown.clear();
    for (int i = 0; i < 6; ++i) {
        w.step();
        shown.push_back(l.curSpriteId);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 0, 1, 0}));
}

TEST(SceneObject, MovementTagsAndWalls) {
    TestWorld w;
    // A fighter at x 30 moving 5 back per tick is held at the wall; ab passes through.
    auto back = animation(10, "x-5A10");
    auto& f = w.add(30, 190);
    f.group = group::FIGHTER;
    f.setAnimation(back.get());
    // Four steps of -5 from x 30 would give 10, but the fighter is held at the wall at x 20 and
    // wallCollision is set.
    for (int i = 0; i < 4; ++i) w.step();
    EXPECT_EQ(f.posX, 20);
    EXPECT_TRUE(f.wallCollision);

    auto through = animation(10, "abx-5A10");
    auto& g = w.add(30, 190);
    g.group = group::FIGHTER;
    g.setAnimation(through.get());
    for (int i = 0; i < 4; ++i) w.step();
    // With ab the same motion passes the wall: 30 - 4 * 5 = 10.
    EXPECT_EQ(g.posX, 10);

    // Facing left, x+ moves left; v sets the velocity instead.
    auto fwd = animation(10, "x+3A10");
    auto& h = w.add(100, 190);
    h.direction = -1;
    h.setAnimation(fwd.get());
    w.step();
    w.step();
    // Facing left turns x+3 into a step of -3 per tick: 100 - 2 * 3 = 94.
    EXPECT_EQ(h.posX, 94);
    auto vel = animation(10, "vx+3y-2A10");
    auto& k = w.add(100, 190);
    k.setAnimation(vel.get());
    w.step();
    EXPECT_EQ(k.velX, 3);
    EXPECT_EQ(k.velY, -2);
    // v only sets velocity on this step; the position is not moved by it yet.
    EXPECT_EQ(k.posX, 100);
}

TEST(SceneObject, GlideBetweenPlacements) {
    TestWorld w;
    // The first frame places the object at 100 and lasts 10 ticks. The next frame's placement at
    // 200 is reached by a glide of (200 - 100) / 10 = 10 per tick.
    auto ani = animation(20, "x=100A10-x=200B5");
    auto& o = w.add(0, 190);
    o.setAnimation(ani.get());
    w.step();
    EXPECT_EQ(o.posX, 100);  // placed on entry; the glide starts on the next tick
    w.step();
    // The glide starts on the second step, giving 110, and eight more steps give 190.
    EXPECT_EQ(o.posX, 110);
    for (int i = 0; i < 8; ++i) w.step();
    EXPECT_EQ(o.posX, 190);
    w.step();
    EXPECT_EQ(o.posX, 200);  // the second frame begins where the glide arrives
}

TEST(SceneObject, SpawnsOnEntryWithRandomSpread) {
    TestWorld w;
    // m7 spawns animation 7, and the test expects three spawns whose x lies in 30..289 for a
    // margin of 30.
    auto ani = animation(5, "m7mi3mrx30A5");
    auto& o = w.add(50, 100);
    std::vector<SpawnRequest> spawns;
    o.animationState.spawn = [&](SceneObject&, const SpawnRequest& r) { spawns.push_back(r); };
    o.setAnimation(ani.get());
    for (int i = 0; i < 5; ++i) w.step();
    // Five steps in one frame still give only the three spawns from the frame's entry.
    ASSERT_EQ(spawns.size(), 3u);  // entry tags apply once per frame
    for (auto& s : spawns) {
        EXPECT_EQ(s.animId, 7);
        EXPECT_GE(s.x, 30);
        EXPECT_LE(s.x, 289);
    }
    // A margin wider than half the screen gives no spread rather than a wrapped span.
    auto wide = animation(5, "m7mrx200A5");
    auto& p = w.add(0, 0);
    spawns.clear();
    p.animationState.spawn = [&](SceneObject&, const SpawnRequest& r) { spawns.push_back(r); };
    p.setAnimation(wide.get());
    w.step();
    ASSERT_EQ(spawns.size(), 1u);
    // A margin of 200 is wider than half of the 320 span, so the test expects x 200 with no
    // spread.
    EXPECT_EQ(spawns[0].x, 200);
    // A huge mi is bounded.
    auto many = animation(5, "m7mi30000A5");
    auto& q = w.add(0, 0);
    spawns.clear();
    q.animationState.spawn = [&](SceneObject&, const SpawnRequest& r) { spawns.push_back(r); };
    q.setAnimation(many.get());
    w.step();
    // The spawn count stays at most 32 however large mi is.
    EXPECT_LE(spawns.size(), 32u);
}

TEST(SceneObject, SpawnedObjectStartsNextTickOnItsFirstFrame) {
    TestWorld w;
    auto parent = animation(5, "m6A5");
    auto child = animation(6, "s1A3-B3");
    std::array<uint8_t, 30> table{};
    // The table holds the sound id plus one, so slot 1 holding 8 plays sound 7.
    table[1] = 8;  // slot 1 plays sound 7
    auto& o = w.add(50, 100);
    o.animationState.spawn = [&](SceneObject& self, const SpawnRequest& r) {
        auto& c = w.add(r.x, r.y);
        c.soundTranslationTable = self.soundTranslationTable;
        c.setAnimation(child.get());
        c.playerInitSpawned();
    };
    o.soundTranslationTable = &table;
    o.setAnimation(parent.get());
    w.step();
    ASSERT_EQ(w.all.size(), 2u);
    // The child was added and given its animation during this step but shows nothing until the
    // next one.
    EXPECT_EQ(w.all[1]->curSpriteId, -1);  // nothing on its creation tick
    EXPECT_TRUE(w.sounds.empty());
    w.step();
    EXPECT_EQ(w.all[1]->curSpriteId, 0);
    ASSERT_EQ(w.sounds.size(), 1u);  // its first frame's entry tags applied
    EXPECT_EQ(w.sounds[0].first, 7);
    // The sound follows the child that played it.
    EXPECT_EQ(w.sounds[0].second.followObjectId, w.all[1]->id);  // ids 0..9 follow
}

TEST(SceneObject, SoundSlotOutsideTheTablePlaysNothing) {
    TestWorld w;
    std::array<uint8_t, 30> table{};
    table.fill(5);
    // Slots 45 and -3 fall outside the 30-entry table and play nothing. Only s2 plays, and its
    // sb-150 comes out as panning -100.
    auto ani = animation(5, "s45A1-s-3B1-s2l80sb-150A1");
    auto& o = w.add(160, 100);
    o.soundTranslationTable = &table;
    o.setAnimation(ani.get());
    for (int i = 0; i < 3; ++i) w.step();
    ASSERT_EQ(w.sounds.size(), 1u);
    EXPECT_EQ(w.sounds[0].second.volume, 127);
    EXPECT_EQ(w.sounds[0].second.panning, -100);
}

TEST(SceneObject, StrideAppliesEntryTagsOfEachFramePassed) {
    TestWorld w;
    std::array<uint8_t, 30> table{};
    table.fill(20);
    auto ani = animation(5, "s1A1-s2B1-s3C1-D5");
    auto& o = w.add(0, 0);
    o.soundTranslationTable = &table;
    o.setAnimation(ani.get());
    // With stride 3, one step passes frames A, B and C, and each frame's entry sound plays before
    // play stops on sprite 2.
    o.setStride(3);
    w.step();
    EXPECT_EQ(w.sounds.size(), 3u);
    EXPECT_EQ(o.curSpriteId, 2);
}

TEST(SceneObject, ShakeAndHitPauseTags) {
    TestWorld w;
    auto ani = animation(5, "bb3bl2A2-cpB2");
    auto& o = w.add(0, 0);
    o.setAnimation(ani.get());
    w.step();
    w.step();  // the shake is handed over on the apply after the frame was entered
    // bb3 and bl2 reach the world as 3 * 4 = 12 vertical and 2 * 4 = 8 horizontal shake.
    EXPECT_EQ(w.shakeV, 12);
    EXPECT_EQ(w.shakeH, 8);
    // A pending hit pause is passed to the world on the next step and the flag is cleared.
    o.shouldHitpause = true;
    w.step();
    EXPECT_EQ(w.hitPauses, 1);
    EXPECT_FALSE(o.shouldHitpause);
}

TEST(SceneObject, DrawingRules) {
    TestWorld w;
    // bf200 fades opacity from 0 toward 200 across the 10-tick frame, so after five steps it is
    // halfway at 100.
    auto ani = animation(5, "bs0bf200A10-rB10");
    auto& o = w.add(100, 150);
    o.setAnimation(ani.get());
    o.castShadow = true;
    for (int i = 0; i < 5; ++i) w.step();
    DrawList dl;
    DrawListTarget target(dl);
    dl.begin();
    o.render(target);
    o.renderShadow(target);
    ASSERT_EQ(dl.count(), 2u);
    auto c = dl.commands()[0];
    EXPECT_EQ(c.x, 98);
    EXPECT_EQ(c.y, 146);
    EXPECT_EQ(c.opacity, 100);  // halfway from 0 to 200
    auto s = dl.commands()[1];
    EXPECT_EQ(s.options, 2);
    EXPECT_EQ(s.h, 1);
    // The shadow is a one-pixel-high command drawn at y 189, one above the ground line at 190.
    EXPECT_EQ(s.y, 189);

    // Facing left mirrors around the position; r toggles the mirror back.
    o.direction = -1;
    dl.begin();
    o.render(target);
    EXPECT_EQ(dl.commands()[0].flip & 1, 1);
    // Mirrored, the sprite's x is taken from the position the other way round: 100 - (-2) - 4.
    EXPECT_EQ(dl.commands()[0].x, 100 - (-2) - 4);
    // Six more steps enter the r frame, which clears the flip bit even though the object still
    // faces left.
    for (int i = 0; i < 6; ++i) w.step();
    dl.begin();
    o.render(target);
    EXPECT_EQ(dl.commands()[0].flip & 1, 0);
}

TEST(SceneObject, PaletteRangeEffect) {
    TestWorld w;
    // Entries 10..11 blend toward entry 1 (white) at full level.
    auto ani = animation(5, "bpd1bps10bpn2bpp63A4");
    auto& o = w.add(0, 0);
    o.setAnimation(ani.get());
    w.step();
    Vga vga;
    Palette p;
    p.set(1, 255, 255, 255);
    vga.setBasePalette(p);
    VgaPalette target(vga);
    // The object registers its palette effect with the target, and vga.render applies it to the
    // current palette.
    o.paletteTransformRegister(target);
    vga.render();
    EXPECT_EQ(vga.current().get(10).r, 254);  // (0 * 0 + 255 * 255) >> 8
    // Entry 12 is outside the two entries starting at 10 and keeps its base value.
    EXPECT_EQ(vga.current().get(12).r, 0);
}

TEST(SceneObject, DeterministicReplayOfPositions) {
    auto run = [] {
        TestWorld w;
        // The mrx tag makes each spawn's x random, so matching traces show that the spread repeats
        // in a fresh TestWorld.
        auto ani = animation(5, "x+2A3-y-4B3-mrx10m5C3-atD3", 4);
        auto& o = w.add(100, 190);
        o.animationState.spawn = [&](SceneObject&, const SpawnRequest& r) { w.add(r.x, r.y); };
        o.setAnimation(ani.get());
        o.setRepeat(true);
        std::vector<double> trace;
        for (int i = 0; i < 60; ++i) {
            w.step();
            // Every object's x and y are packed into one number per tick, so spawned objects are
            // traced too.
            for (auto& obj : w.all) trace.push_back(obj->posX * 1000 + obj->posY);
        }
        return trace;
    };
    EXPECT_EQ(run(), run());
}
