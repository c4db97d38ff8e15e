/*
 * Tests ViewerScene, which lists the .BK scene files of a GameFiles and shows one with all its
 * animations plus one fighter move at a fixed spot. Keys step through it: KeyN and KeyP move
 * through scene files, KeyK and KeyJ through moves, KeyH through fighter files, and Space pauses.
 * Each change sets a files-changed flag that takeFilesChanged reads and clears. ViewerFiles mixes
 * files put directly with files served by an in-memory folder, including a damaged scene, a scene
 * missing one animation, a move with a long animation string and a file in a subfolder. The tests
 * check the caption, object counts, recovery from bad files, the spawn cap and the drawing order.
 */
#include "ui/viewer_scene.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/memory_provider.h"
#include "fight/scene_object.h"
#include "render/draw_list.h"
#include "render/draw_list_target.h"
#include "tests/formats/fixtures.h"
#include "tests/text/text_fixtures.h"
#include "text/game_text.h"

using namespace kst;

namespace {

// A.BK and FIGHTR0.AF loaded; B.BK, a damaged C.BK and FIGHTR3.AF only served by a
// data folder; the fonts stored.
struct ViewerFiles {
    GameFiles files;
    explicit ViewerFiles(bool fonts = true) {
        auto folder = std::make_unique<MemoryProvider>();
        BkFile b = fixtures::smallBk();
        // B loses animation 10, so it shows one animation fewer than A: three objects instead of
        // four.
        b.anims[10].reset();
        folder->add("gamedata/B.BK", writeBk(b));
        // Forty filler bytes that fail to load. The viewer keeps running and reports the failure
        // through problem().
        folder->add("gamedata/C.BK", std::vector<uint8_t>(40, 0xEE));
        AfFile f3 = fixtures::smallAf(3);
        // Seventy characters, longer than the sixty the caption keeps.
        f3.moves[42]->body.animString = std::string(70, 'A');
        folder->add("gamedata/FIGHTR3.AF", writeAf(f3));
        // This file sits in a subfolder and does not appear in bkFiles().
        folder->add("gamedata/sub/D.BK", writeBk(b));
        files.addProvider(std::move(folder));
        files.put("A.BK", writeBk(fixtures::smallBk()));
        files.put("FIGHTR0.AF", writeAf(fixtures::smallAf(0)));
        if (fonts) {
            files.put(kSmallFontFile, kst::testing::smallFontFile());
            files.put(kBigFontFile, kst::testing::bigFontFile());
        }
    }
};

// Finds the move among the scene objects by its fixed position and the current move id. Returns
// nullptr when no object matches.
SceneObject* moveObject(ViewerScene& v) {
    for (SceneObject* o : v.objects()) {
        if (o->posX == kViewerMoveX && o->posY == kViewerMoveY && o->animationId() == v.moveId()) return o;
    }
    return nullptr;
}

}  // namespace

TEST(UiViewer, ListsSceneFilesAndShowsTheFirstWithEveryAnimationAndAMove) {
    ViewerFiles f;
    ViewerScene v(f.files, nullptr);
    EXPECT_EQ(v.bkFiles(), (std::vector<std::string>{"A.BK", "B.BK", "C.BK"}));
    EXPECT_EQ(v.bkName(), "A.BK");
    EXPECT_EQ(v.fighterFile(), 0);
    EXPECT_EQ(v.moveId(), 1);
    // Three scene animations and the move.
    EXPECT_EQ(v.objectCount(), 4u);
    ASSERT_NE(moveObject(v), nullptr);
    // The caption is the scene name, the fighter file, the move id and its quoted text (empty
    // here), then the move's animation string on the next line.
    EXPECT_EQ(v.caption(), "A.BK  FIGHTR0.AF  move 1 \"\"\nA3-B3");
    // Reading the flag clears it, so a second read is false until the next change.
    EXPECT_TRUE(v.takeFilesChanged());
    EXPECT_FALSE(v.takeFilesChanged());
}

TEST(UiViewer, KeysStepThroughFilesAndMovesAndWrapAround) {
    ViewerFiles f;
    ViewerScene v(f.files, nullptr);
    v.takeFilesChanged();

    // P from the first file wraps back to the last file, C.BK.
    EXPECT_TRUE(v.keyDown("KeyP"));
    EXPECT_EQ(v.bkName(), "C.BK");
    EXPECT_TRUE(v.takeFilesChanged());
    EXPECT_TRUE(v.keyDown("KeyN"));
    EXPECT_TRUE(v.keyDown("KeyN"));
    EXPECT_EQ(v.bkName(), "B.BK");
    EXPECT_EQ(v.objectCount(), 3u);

    // Moves of the file in slot order: 1, 11, 12, 20, 42.
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        v.keyDown("KeyK");
        seen.push_back(v.moveId());
    }
    // Stepping past move 42, the last in slot order, wraps back to move 1.
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 20, 42, 1}));
    v.keyDown("KeyJ");
    EXPECT_EQ(v.moveId(), 42);
    EXPECT_EQ(v.caption(), "B.BK  FIGHTR0.AF  move 42 \"P\"\nA2-B4-A2");
    ASSERT_NE(moveObject(v), nullptr);

    // Fighter files that are missing are skipped; the next file starts at its first move.
    EXPECT_TRUE(v.keyDown("KeyH"));
    // Fighter files 1 and 2 are absent, so KeyH skips to 3. The new file starts at its first move.
    EXPECT_EQ(v.fighterFile(), 3);
    EXPECT_EQ(v.moveId(), 1);
    EXPECT_TRUE(v.takeFilesChanged());
    v.keyDown("KeyH");
    EXPECT_EQ(v.fighterFile(), 0);

    // A key the viewer does not use returns false.
    EXPECT_FALSE(v.keyDown("KeyQ"));
}

TEST(UiViewer, CaptionShowsTheFirstSixtyCharactersOfTheAnimation) {
    ViewerFiles f;
    ViewerScene v(f.files, nullptr);
    v.keyDown("KeyH");
    v.keyDown("KeyJ");
    ASSERT_EQ(v.moveId(), 42);
    // The caption keeps only the first sixty of the seventy characters.
    EXPECT_EQ(v.caption(), "A.BK  FIGHTR3.AF  move 42 \"P\"\n" + std::string(60, 'A'));
}

TEST(UiViewer, SpacePausesTheAnimations) {
    ViewerFiles f;
    ViewerScene v(f.files, nullptr);
    for (int i = 0; i < 3; ++i) v.tick();
    // The move's tick is read after three ticks and should stay at that value while paused.
    const uint32_t at = moveObject(v)->playerCurrentTick();
    EXPECT_TRUE(v.keyDown("Space"));
    EXPECT_TRUE(v.paused());
    for (int i = 0; i < 5; ++i) v.tick();
    EXPECT_EQ(moveObject(v)->playerCurrentTick(), at);
    v.keyDown("Space");
    v.tick();
    EXPECT_NE(moveObject(v)->playerCurrentTick(), at);
}

TEST(UiViewer, DamagedOrMissingFilesLeaveTheViewerRunning) {
    ViewerFiles f;
    ViewerScene v(f.files, nullptr);
    v.keyDown("KeyP");
    EXPECT_EQ(v.bkName(), "C.BK");
    EXPECT_NE(v.problem().find("C.BK"), std::string::npos);
    // Only the move plays; drawing with no scene is fine.
    EXPECT_EQ(v.objectCount(), 1u);
    DrawList list;
    DrawListTarget target(list);
    list.begin();
    v.render(target);
    v.tick();

    GameFiles empty;
    // With no files at all, the name is empty, the ids are -1 and the caption says so. Every key
    // is still accepted.
    ViewerScene none(empty, nullptr);
    EXPECT_EQ(none.bkName(), "");
    EXPECT_EQ(none.fighterFile(), -1);
    EXPECT_EQ(none.moveId(), -1);
    EXPECT_EQ(none.caption(), "no scene file");
    for (const char* key : {"KeyN", "KeyP", "KeyK", "KeyJ", "KeyH"}) EXPECT_TRUE(none.keyDown(key));
    none.tick();
}

TEST(UiViewer, SpawningAnimationsStopAtTheObjectCap) {
    BkFile bk = fixtures::smallBk();
    // Every frame of animation 3 spawns another animation 3.
    bk.anims[3]->body.animString = "m3A1-m3A1";
    bk.anims[3]->probability = 1;
    GameFiles files;
    files.put("A.BK", writeBk(bk));
    ViewerScene v(files, nullptr);
    for (int i = 0; i < 40; ++i) v.tick();
    EXPECT_GT(v.objectCount(), 3u);
    // The count grows past the starting three but never goes above kViewerMaxObjects.
    EXPECT_LE(v.objectCount(), kViewerMaxObjects);
}

TEST(UiViewer, DrawsTheSceneThenTheCaptionInTheBitmapFont) {
    for (bool fonts : {true, false}) {
        ViewerFiles f(fonts);
        auto text = std::make_unique<TextContext>(kst::testing::mapFetch({}));
        // loadClassicFonts returns an empty problem list only when both font files are present.
        EXPECT_EQ(loadClassicFonts(f.files, *text).empty(), fonts);
        ViewerScene v(f.files, text.get());
        DrawList list;
        DrawListTarget target(list);
        list.begin();
        v.render(target);
        auto cmds = list.commands();
        ASSERT_FALSE(cmds.empty());
        // The scene's full-width background is drawn first, so the caption lands on top of it.
        EXPECT_EQ(cmds[0].tag, kTagBackground);
        EXPECT_EQ(cmds[0].w, 320);
        int ink = 0, shadow = 0;
        for (const auto& c : cmds) {
            if (c.tag != kTagOverlay) continue;
            // Glyph ink is index 1: the offset makes it the text or shadow colour.
            if (c.palOffset == 253 - 1) ++ink;
            if (c.palOffset == 192 - 1) ++shadow;
        }
        // Without fonts, no caption glyphs are drawn.
        EXPECT_EQ(ink > 0, fonts);
        // Shadow bits 10: one copy to the right and one below every glyph.
        EXPECT_EQ(shadow, 2 * ink);
    }
}
