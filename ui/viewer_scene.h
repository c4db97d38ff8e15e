#pragma once
// The asset viewer: one scene file with every animation it holds playing, and one
// fighter move at (160, 190) in front of it, with a caption naming what is shown.
// Keys: n / p next / previous scene file, k / j next / previous move, h next fighter
// file, space pauses. It runs outside the game state, on its own objects.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "core/vga.h"
#include "data/game_files.h"
#include "fight/object_world.h"
#include "formats/anim_cache.h"
#include "formats/bk_scene.h"
#include "formats/fighter.h"
#include "formats/vga_palette.h"

namespace kst {

class DrawTarget;
class TextContext;
class TextBlock;

inline constexpr int kViewerFighterFiles = 11;
inline constexpr int kViewerMoveX = 160;
inline constexpr int kViewerMoveY = 190;
inline constexpr int kViewerAnimChars = 60;
// Spawning animations stop adding objects here.
inline constexpr size_t kViewerMaxObjects = 256;

class ViewerScene : public ObjectWorld {
  public:
    // `text` may be null or lack its fonts: the caption is then not drawn.
    ViewerScene(GameFiles& files, TextContext* text);
    ~ViewerScene() override;
    ViewerScene(const ViewerScene&) = delete;
    ViewerScene& operator=(const ViewerScene&) = delete;

    // A key press by its physical code ("KeyN", "Space"); true when the viewer used it.
    bool keyDown(std::string_view code);
    // One 10 ms tick: every object steps unless paused; the palette is rebuilt.
    void tick();
    void render(DrawTarget& draw);

    const Vga& vga() const { return vga_; }
    // True once after the shown files changed: the renderer empties its atlas then.
    bool takeFilesChanged();

    const std::vector<std::string>& bkFiles() const { return bkFiles_; }
    // The shown scene file's name, empty when there is none.
    std::string bkName() const;
    // -1 when no fighter file exists.
    int fighterFile() const { return fighter_; }
    // -1 when the fighter has no move.
    int moveId() const { return moveId_; }
    bool paused() const { return paused_; }
    // "ARENA0.BK  FIGHTR3.AF  move 42 "P2"" and the start of the animation string.
    std::string caption() const;
    // What failed to load last, empty when all did.
    const std::string& problem() const { return problem_; }
    size_t objectCount() const { return objects_.size(); }

    // ObjectWorld
    uint32_t allocateObjectId() override { return ++lastId_; }
    SceneObject* findObject(uint32_t id) override;
    bool addObject(std::shared_ptr<SceneObject> obj, int layer, bool singleton = false) override;
    std::vector<SceneObject*> objects() override;
    Random& rand() override { return rand_; }
    Random& visualRand() override { return visualRand_; }
    uint32_t gameTick() const override { return tick_; }
    bool inHitPause() const override { return false; }
    void hitPause() override {}
    void shakeScreen(int, int) override {}
    void playSound(int, const SoundParams&) override {}
    void playMusicIndex(int) override {}
    void stopMusic() override {}
    bool isArena() const override { return false; }

  private:
    struct Entry {
        std::shared_ptr<SceneObject> obj;
        int layer = 0;
    };

    void showBk(int index);
    void showFighter(int file);
    void showMove(int moveId);
    // The object, or none when the object cap is reached.
    SceneObject* startBkAnimation(const BkInfo& info, double x, double y, double vx, double vy, bool repeat,
                                  int effects);
    void startMove();
    void clearObjects();
    std::vector<int> moveIds() const;
    void stepMove(int dir);
    void nextFighter();
    void markChanged() { changed_ = true; }

    GameFiles& files_;
    TextContext* text_;
    std::unique_ptr<TextBlock> captionBlock_;
    AnimationScriptCache scripts_;
    Vga vga_;
    VgaPalette palette_{vga_};
    Random rand_{1}, visualRand_{2};

    std::vector<std::string> bkFiles_;
    int bkIndex_ = -1;
    std::shared_ptr<const BkScene> bk_;
    int fighter_ = -1;
    std::shared_ptr<const FighterData> af_;
    int moveId_ = -1;

    std::vector<Entry> objects_;
    uint32_t moveObjId_ = 0;
    uint32_t lastId_ = 0;
    uint32_t tick_ = 0;
    bool paused_ = false;
    bool changed_ = true;
    std::string problem_;
};

}  // namespace kst
