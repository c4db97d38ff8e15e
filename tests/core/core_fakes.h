/*
 * Provides recording implementations of the game loop's service interfaces, plus World, which
 * wires them into a GameState. Most fakes append readable strings to one shared Journal, so a test
 * can assert the order of calls across draw, palette, scene and object hooks. Other effects go
 * into counters or public fields instead. World hands the fakes to GameState through GameServices.
 * The object factory reads the GameState through a pointer that World fills in only after the
 * GameState is built, so objects can be created only after World's constructor has run.
 */
#pragma once
// Recording stand-ins for the renderer, palette state, audio engine, BK files,
// scene objects, controllers and LAN session, for tests of the game loop.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/controller.h"
#include "core/draw_target.h"
#include "core/error.h"
#include "core/game_object.h"
#include "core/game_state.h"
#include "core/net_session.h"
#include "core/palette_target.h"
#include "core/scene_bk.h"
#include "core/scene_object_factory.h"
#include "core/sound_sink.h"

namespace kst::testing {

// One shared journal so tests can check the order of calls across fakes.
using Journal = std::vector<std::string>;

// Journals begin, interpolation, tag, wide-style, framebuffer-option and draw calls as strings.
// moveTarget only stores its offsets in moveX and moveY, so tests read them directly.
class RecordingDraw : public DrawTarget {
  public:
    explicit RecordingDraw(Journal& j) : j_(j) {}
    void begin() override { j_.push_back("begin"); }
    void setInterpolation(double a) override {
        alpha = a;
        // std::to_string on a double prints six decimals, for example "interp 0.250000".
        j_.push_back("interp " + std::to_string(a));
    }
    double interpolation() const override { return alpha; }
    void setTag(int t) override { j_.push_back("tag " + std::to_string(t)); }
    void setWideStyle(int s) override { j_.push_back("wide " + std::to_string(s)); }
    void setFramebufferOption(int bit, bool on) override {
        j_.push_back("fbopt " + std::to_string(bit) + (on ? " on" : " off"));
    }
    void moveTarget(int dx, int dy) override {
        moveX = dx;
        moveY = dy;
    }
    void draw(const Surface& s, int x, int y) override {
        // The surface's source key names the image. A FakeBk background gives entries such as
        // "draw ARENA0.BK/bg 0,0".
        j_.push_back("draw " + s.source.key + " " + std::to_string(x) + "," + std::to_string(y));
    }
    // The extra drawing parameters are ignored, and the call is journaled as a plain draw.
    void drawFull(const Surface& s, int x, int y, int, int, int, int, int, int, int, int, int) override {
        draw(s, x, y);
    }
    // -1 shows that setInterpolation was never called.
    double alpha = -1;
    int moveX = 0, moveY = 0;

  private:
    Journal& j_;
};

// Keeps a copy of the base palette and journals the base, remap, menu-colour and single-index
// calls. Transforms, darkenings and recomputes are only counted. enableTransform always accepts,
// and markDirty does nothing.
class RecordingPalette : public PaletteTarget {
  public:
    explicit RecordingPalette(Journal& j) : j_(j) {}
    void setBasePalette(const Palette& p) override {
        base = p;
        j_.push_back("palette base");
    }
    void setRemaps(const RemapTables&) override { j_.push_back("palette remaps"); }
    void applyMenuColors() override { j_.push_back("palette menu colours"); }
    void setBaseIndex(int i, uint8_t r, uint8_t g, uint8_t b) override {
        base.set(i, r, g, b);
        j_.push_back("palette index " + std::to_string(i));
    }
    void markDirty() override {}
    bool enableTransform(PaletteEffect) override {
        ++transforms;
        return true;
    }
    void enableDarkening(int t) override { darkenings.push_back(t); }
    void recompute() override { ++recomputes; }
    Palette base;
    int transforms = 0;
    int recomputes = 0;
    std::vector<int> darkenings;

  private:
    Journal& j_;
};

class RecordingSound : public SoundSink {
  public:
    SoundHandle playSound(int id, const SoundParams& p) override {
        played.push_back({id, p});
        // Handles are handed out from 5 upward, so the first two sounds a test plays get handles 5
        // and 6.
        return nextHandle++;
    }
    int soundDurationMs(int id, int) const override {
        auto it = durations.find(id);
        // A sound missing from durations is treated as 100 ms long.
        return it == durations.end() ? 100 : it->second;
    }
    void setPan(SoundHandle h, int pan) override { pans.push_back({h, pan}); }
    void fadeOutSounds(int ms) override { fades.push_back(ms); }
    void playMusic(const std::string& name) override { current = name; }
    // Clearing the optional makes music() report that nothing plays.
    void stopMusic() override { current.reset(); }
    std::optional<std::string> music() const override { return current; }
    void announce(const std::string& clip) override { announced.push_back(clip); }

    struct Played {
        int id;
        SoundParams params;
    };
    std::vector<Played> played;
    std::vector<std::pair<SoundHandle, int>> pans;
    std::vector<int> fades;
    std::vector<std::string> announced;
    std::optional<std::string> current;
    std::map<int, int> durations;
    SoundHandle nextHandle = 5;
};

class FakeBk : public SceneBk {
  public:
    FakeBk(std::string file, std::vector<int> anims)
        : file_(std::move(file)), anims_(std::move(anims)), bg_(320, 200) {
        bg_.source.key = file_ + "/bg";
        palette_.set(0, 9, 9, 9);
    }
    const std::string& fileName() const override { return file_; }
    const Surface& background() const override { return bg_; }
    const Palette& palette(size_t) const override { return palette_; }
    const RemapTables& remaps(size_t) const override { return remaps_; }
    std::vector<int> animationIds() const override { return anims_; }
    bool hasAnimation(int id) const override {
        for (int a : anims_)
            if (a == id) return true;
        return false;
    }

  private:
    std::string file_;
    std::vector<int> anims_;
    Surface bg_;
    Palette palette_;
    RemapTables remaps_;
};

// Collision group, layers and animation id are fixed at construction. The other answers are public
// fields that tests change between ticks. Every hook journals "obj<id> <what>".
class FakeObject : public GameObject {
  public:
    FakeObject(ObjectId id, Journal& j, int group = 1, int layers = 1, int anim = -1)
        : GameObject(id), group_(group), layers_(layers), anim_(anim), j_(j) {}
    int collisionGroup() const override { return group_; }
    int collisionLayers() const override { return layers_; }
    int animationId() const override { return anim_; }
    bool isFinished() const override { return finished; }
    double trackX() const override { return x; }
    bool isHud() const override { return hud; }
    void snapshotPosition() override { log("snapshot"); }
    void staticTick() override { log("static"); }
    void dynamicTickAdvance() override {
        log("advance");
        // This lets a test act in the middle of the advance pass, for example by deleting another
        // object.
        if (onAdvance) onAdvance();
    }
    void move() override { log("move"); }
    void collide(GameObject& other) override { log("collide " + std::to_string(other.id())); }
    void dynamicTickApply() override { log("apply"); }
    void paletteTransformRegister(PaletteTarget& p) override {
        // A transform is registered only when paletteEffect is set, and the empty effect leaves
        // the palette as it is.
        if (paletteEffect) p.enableTransform([](Palette&) {});
    }
    void render(DrawTarget&) override { log("render"); }
    void renderShadow(DrawTarget&) override { log("shadow"); }
    void free() override {
        ++freed;
        log("free");
    }
    bool robotInFront() const override { return inFront; }
    double robotHealth() const override { return health; }

    bool finished = false;
    bool hud = false;
    bool inFront = false;
    bool paletteEffect = false;
    double health = 100;
    double x = 160;
    int freed = 0;
    std::function<void()> onAdvance;

  private:
    void log(const std::string& what) { j_.push_back("obj" + std::to_string(id()) + " " + what); }
    int group_, layers_, anim_;
    Journal& j_;
};

class FakeController : public Controller {
  public:
    explicit FakeController(ControllerType t = ControllerType::KEYBOARD) : Controller(t) {}
    void tick() override { ++ticks; }
    void dynamicTick() override { ++dynamicTicks; }
    void poll(std::vector<ControllerEvent>& events) override {
        // Each pending action becomes one ACTION event tagged with this controller's type. pending
        // is then emptied, so each action is delivered once.
        for (ActionBits a : pending) events.push_back({ControllerEvent::Type::ACTION, a, type});
        pending.clear();
        ++polls;
    }
    void rumble(double strength, int ms) override { rumbles.push_back({strength, ms}); }
    std::vector<ActionBits> pending;
    int ticks = 0, dynamicTicks = 0, polls = 0;
    std::vector<std::pair<double, int>> rumbles;
};

class FakeNet : public NetSession {
  public:
    void sceneChanged(SceneId id) override { scenes.push_back(id); }
    bool synced() const override { return isSynced; }
    bool ready() const override { return isReady; }
    void beginStep() override { ++begins; }
    void endStep() override { ++ends; }
    bool late() const override { return isLate; }
    void leave() override {
        // If the test gave no flag to set, leave() has no visible effect.
        if (left) *left = true;
    }
    std::vector<SceneId> scenes;
    bool isSynced = true, isReady = true, isLate = false;
    int begins = 0, ends = 0;
    bool* left = nullptr;
};

// Builds FakeObjects for BK animations; a test may make one animation fail.
class FakeFactory : public SceneObjectFactory {
  public:
    // gs is a reference to World's pointer, so each call reads whatever GameState the pointer
    // holds at that moment.
    FakeFactory(GameState*& gs, Journal& j) : gs_(gs), j_(j) {}
    std::shared_ptr<GameObject> createSceneAnimation(Scene&, int animId, bool) override {
        // failOn makes exactly one animation id throw. The default -1 matches no BK animation id.
        if (animId == failOn) throw Error("animation " + std::to_string(animId) + " is damaged");
        return std::make_shared<FakeObject>(gs_->newObjectId(), j_, 1, 1, animId);
    }
    std::shared_ptr<GameObject> createSpawned(Scene&, const GameObject&, int animId, int, int, double, double,
                                              int) override {
        return std::make_shared<FakeObject>(gs_->newObjectId(), j_, 1, 1, animId);
    }
    int failOn = -1;

  private:
    GameState*& gs_;
    Journal& j_;
};

// A scene that starts every BK animation and journals its hooks.
class JournalScene : public Scene {
  public:
    // startup always answers {true, false}. Each hook adds a fixed line, and free journals the
    // scene's name.
    JournalScene(GameState& gs, SceneId id, Journal& j) : Scene(gs, id), j_(j) {}
    StartupChoice startup(int) override { return {true, false}; }
    void free() override { j_.push_back("free " + sceneName(id)); }
    void staticTick(bool) override { j_.push_back("scene static"); }
    void dynamicTick(bool) override { j_.push_back("scene dynamic"); }
    void inputPoll() override { j_.push_back("scene input"); }
    void render() override { j_.push_back("scene render"); }
    void renderOverlay() override { j_.push_back("scene overlay"); }
    void paletteTransform() override { j_.push_back("scene palette"); }

  private:
    Journal& j_;
};

// A game state over the fakes with every scene id registered: JournalScene for
// the named ids and arenas, nothing for OPENKST and LOBBY. BK files exist for
// the names in `files` (default: all of them).
struct World {
    // Members are built in declaration order, so journal comes before the fakes that hold a
    // reference to it, and gsPtr comes before the factory bound to it.
    Journal journal;
    RecordingDraw draw{journal};
    RecordingPalette palette{journal};
    RecordingSound sound;
    GameState* gsPtr = nullptr;
    FakeFactory factory{gsPtr, journal};
    SceneRegistry registry;
    // BK names with no entry load with no animations while allFiles is true. If allFiles is false,
    // the loader throws Error instead.
    std::map<std::string, std::vector<int>> files;
    bool allFiles = true;
    std::unique_ptr<GameState> gs;

    World() {
        // Id 0 is skipped. Leaving OPENKST and LOBBY unregistered is what the comment above World
        // describes.
        for (int v = 1; v < kSceneIdLimit; ++v) {
            SceneId id = static_cast<SceneId>(v);
            if (id == SceneId::OPENKST || id == SceneId::LOBBY) continue;
            // The factories capture this, so every scene journals into this World's journal.
            registry.add(id, [this](GameState& g, SceneId sid) -> std::unique_ptr<Scene> {
                return std::make_unique<JournalScene>(g, sid, journal);
            });
        }
        GameServices services;
        services.registry = &registry;
        services.bkLoader = [this](const std::string& file) -> std::shared_ptr<const SceneBk> {
            auto it = files.find(file);
            if (it == files.end() && !allFiles) throw Error("Game file not loaded: " + file);
            return std::make_shared<FakeBk>(file, it == files.end() ? std::vector<int>{} : it->second);
        };
        services.objectFactory = &factory;
        services.draw = &draw;
        services.palette = &palette;
        services.sound = &sound;
        gs = std::make_unique<GameState>(services, 1234);
        // The factory can make objects only from this point on.
        gsPtr = gs.get();
    }
    GameState& g() { return *gs; }
    // Each object gets a fresh id from the game state, so journal prefixes stay distinct.
    std::shared_ptr<FakeObject> object(int group = 1, int layers = 1, int anim = -1) {
        return std::make_shared<FakeObject>(gs->newObjectId(), journal, group, layers, anim);
    }
    void staticTicks(int n) {
        for (int i = 0; i < n; ++i) gs->staticTick();
    }
};

}  // namespace kst::testing
