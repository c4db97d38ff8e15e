#pragma once
// A small world for object tests: objects in a list, recorded sounds, shakes
// and hit pauses, stepped by the game's own object pass.
#include <memory>
#include <string>
#include <vector>

#include "core/object_pass.h"
#include "core/random.h"
#include "fight/object_world.h"
#include "fight/scene_object.h"
#include "formats/anim_cache.h"

namespace kst::fixture {

class TestWorld : public ObjectWorld {
  public:
    std::vector<std::shared_ptr<SceneObject>> all;
    std::vector<std::shared_ptr<SceneObject>> gone;
    Random r{1}, v{2};
    uint32_t tick = 0;
    uint32_t ids = 0;
    int hitPauses = 0;
    int shakeH = 0, shakeV = 0;
    std::vector<std::pair<int, SoundParams>> sounds;
    AnimationScriptCache cache;

    uint32_t allocateObjectId() override { return ++ids; }
    SceneObject* findObject(uint32_t id) override {
        for (auto& o : all)
            if (o->id == id) return o.get();
        return nullptr;
    }
    bool addObject(std::shared_ptr<SceneObject> obj, int, bool) override {
        all.push_back(std::move(obj));
        return true;
    }
    std::vector<SceneObject*> objects() override {
        std::vector<SceneObject*> copy;
        for (auto& o : all) copy.push_back(o.get());
        return copy;
    }
    Random& rand() override { return r; }
    Random& visualRand() override { return v; }
    uint32_t gameTick() const override { return tick; }
    bool inHitPause() const override { return false; }
    void hitPause() override { ++hitPauses; }
    void shakeScreen(int h, int vv) override {
        shakeH = h;
        shakeV = vv;
    }
    void playSound(int id, const SoundParams& p) override { sounds.emplace_back(id, p); }
    void playMusicIndex(int) override {}
    void stopMusic() override {}

    SceneObject& add(double x, double y) {
        all.push_back(std::make_shared<SceneObject>(*this, cache, x, y));
        return *all.back();
    }
    // One game tick: finished objects leave, then advance, move, apply over a copy.
    void step() {
        // Finished objects leave the list but stay alive for the test to inspect.
        for (auto& o : all)
            if (o->isFinished()) gone.push_back(o);
        std::erase_if(all, [](const std::shared_ptr<SceneObject>& o) { return o->isFinished(); });
        objectPass([this] { return objects(); });
        ++tick;
    }
};

// An animation of `sprites` 4x4 sprites at offset (-2, -4) playing `text`.
inline std::unique_ptr<AnimationData> animation(int id, const std::string& text, int sprites = 3) {
    auto a = std::make_unique<AnimationData>();
    a->id = id;
    a->animationString = text;
    for (int i = 0; i < sprites; ++i) {
        AnimationSprite s;
        s.id = i;
        s.posX = -2;
        s.posY = -4;
        s.surface = std::make_shared<Surface>(4, 4, std::vector<uint8_t>(16, static_cast<uint8_t>(10 + i)));
        a->sprites.push_back(s);
    }
    return a;
}

}  // namespace kst::fixture
