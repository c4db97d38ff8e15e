#pragma once
// The classic scenes over a fight runtime with small BK files of their own,
// the real menu poll fed by a key state, a text context with the test fonts
// and a string table, and the calls to the audio engine recorded.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/credits_track.h"
#include "core/game_state.h"
#include "data/game_files.h"
#include "data/memory_provider.h"
#include "fight/fight_runtime.h"
#include "fight/key_state.h"
#include "fight/menu_controller.h"
#include "formats/bk.h"
#include "scenes/classic_scenes.h"
#include "tests/fight/arena_fixture.h"
#include "tests/formats/fixtures.h"
#include "tests/text/text_fixtures.h"
#include "text/text_context.h"

namespace kst::testing {

// Static ticks a new scene ignores input for, and a few more.
inline constexpr int kSceneSettleTicks = kInputGateStaticTicks + 2;

// A 320 x 200 scene file whose animations each play four sprites for 5 ticks
// apiece; `probabilities` gives some of them a chance to start at random.
inline std::vector<uint8_t> sceneBkFile(const std::vector<int>& anims,
                                        std::map<int, int> probabilities = {}) {
    BkFile bk;
    bk.fileId = 1;
    bk.width = 320;
    bk.height = 200;
    bk.background.assign(320 * 200, 100);
    bk.palettes.push_back(fixtures::rampPalette());
    bk.remaps.emplace_back();
    for (int id : anims) {
        BkAnimation a;
        a.probability = static_cast<uint16_t>(probabilities[id]);
        a.body = fixtures::body(
            "A5-B5-C5-D5", {fixtures::ellipseSprite(8, 8, -4, -4), fixtures::ellipseSprite(10, 8, -5, -4),
                            fixtures::ellipseSprite(12, 8, -6, -4), fixtures::ellipseSprite(14, 8, -7, -4)});
        a.body.startX = 160;
        a.body.startY = 100;
        bk.anims[static_cast<size_t>(id)] = a;
    }
    return writeBk(bk);
}

// Draws of the frame: where each glyph went and in which colour.
class GlyphRecord : public DrawTarget {
  public:
    struct Glyph {
        int x, y, color;
    };
    void begin() override { glyphs.clear(); }
    void setInterpolation(double) override {}
    double interpolation() const override { return -1; }
    void setTag(int) override {}
    void setWideStyle(int) override {}
    void setFramebufferOption(int, bool) override {}
    void moveTarget(int, int) override {}
    void draw(const Surface&, int, int) override {}
    // Text comes as remapped glyphs whose ink (index 1) is moved to the colour.
    void drawFull(const Surface&, int x, int y, int, int, int, int, int palOffset, int, int, int,
                  int) override {
        glyphs.push_back({x, y, palOffset + 1});
    }
    std::vector<Glyph> glyphs;
};

struct SceneRig {
    GameFiles files;
    fixture::RecordingSound sound;
    fixture::PaletteRecord palette;
    GlyphRecord draw;
    std::unique_ptr<TextContext> text = makeContext();
    FightRuntime rt;
    GameState& gs;
    KeyState keys;
    std::vector<std::string> songs;  // asked of the song player
    std::shared_ptr<CreditsTrack> track;
    std::vector<std::string> english = std::vector<std::string>(1014);

    explicit SceneRig(std::map<std::string, std::vector<uint8_t>> extra = {})
        : rt(withFiles(files, std::move(extra)), 5, RuntimeOutputs{&draw, &palette, &sound}), gs(rt.gs) {
        rt.registerScenes();
        ClassicSceneServices services;
        services.text = text.get();
        services.playSong = [this](const std::string& path) {
            songs.push_back(path);
            // A song that cannot be found: the track fails and stays silent.
            track = std::make_shared<CreditsTrack>([](AudioMessage&&) {}, nullptr, nullptr);
            track->start(path, std::nullopt, 1, 0);
            return track;
        };
        registerClassicScenes(rt.registry, services);
        gs.menuCtrl = std::make_unique<MenuController>(keys, nullptr, [] { return MenuPlace{}; });
        // Switches happen at the next static tick.
        gs.settings.crossfade = false;
    }
    ~SceneRig() { gs.freeAll(); }
    SceneRig(const SceneRig&) = delete;
    SceneRig& operator=(const SceneRig&) = delete;

    static GameFiles& withFiles(GameFiles& f, std::map<std::string, std::vector<uint8_t>> extra) {
        auto p = std::make_unique<MemoryProvider>();
        const std::map<std::string, std::vector<int>> scenes = {
            {"INTRO.BK", {3, 25}},   {"CREDITS.BK", {5, 20}},
            {"END.BK", {1, 2}},      {"END1.BK", {1, 2, 3, 10, 11, 12, 13}},
            {"END2.BK", {1, 2, 11}}, {"MAIN.BK", {9, 10, 11}},
            {"VS.BK", {}},           {"MECHLAB.BK", {}},
        };
        for (const auto& [name, anims] : scenes) p->add("gamedata/" + name, sceneBkFile(anims));
        for (auto& [name, bytes] : extra) p->add("gamedata/" + name, std::move(bytes));
        f.addProvider(std::move(p));
        return f;
    }

    // The string table as the ending scenes read it.
    void setStrings() {
        ClassicStringSources sources;
        sources.english = english;
        text->setClassicStrings(std::move(sources));
    }

    // Opens a scene and waits out its input gate.
    void open(SceneId id) {
        gs.swapScene(id);
        settle();
    }
    void settle() {
        for (int i = 0; i < kSceneSettleTicks; ++i) gs.staticTick();
    }
    // A key pressed for one static and one dynamic tick, then let go for one of each.
    void press(const char* code) {
        keys.press(code);
        gs.staticTick();
        gs.dynamicTick();
        keys.release(code);
        gs.staticTick();
        gs.dynamicTick();
    }
    void dynamicTicks(int n) {
        for (int i = 0; i < n; ++i) gs.dynamicTick();
    }

    struct Shown {
        int anim, layer;
        bool singleton;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown() const {
        std::vector<Shown> out;
        for (const ObjectEntry& e : gs.objects) out.push_back({e.obj->animationId(), e.layer, e.singleton});
        return out;
    }
    std::vector<int> anims() const {
        std::vector<int> out;
        for (const ObjectEntry& e : gs.objects) out.push_back(e.obj->animationId());
        return out;
    }
};

}  // namespace kst::testing
