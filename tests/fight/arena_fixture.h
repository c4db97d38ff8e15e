#pragma once
// A game state with the fight scene on a kit arena and two small robots:
// what the fight flow tests step through, with the calls to the audio engine
// recorded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/kit.h"
#include "core/game_state.h"
#include "core/palette_target.h"
#include "data/game_files.h"
#include "data/memory_provider.h"
#include "fight/fight_runtime.h"
#include "fight/fight_setup.h"
#include "formats/af.h"
#include "tests/formats/fixtures.h"

namespace kst::fixture {

class RecordingSound : public SoundSink {
  public:
    std::vector<std::string> announced;
    std::vector<std::string> played;
    std::vector<int> sounds;
    SoundHandle playSound(int id, const SoundParams&) override {
        sounds.push_back(id);
        return 0;
    }
    int soundDurationMs(int, int) const override { return 0; }
    void setPan(SoundHandle, int) override {}
    void fadeOutSounds(int) override {}
    void playMusic(const std::string& name) override {
        played.push_back(name);
        current = name;
    }
    void stopMusic() override { current.reset(); }
    std::optional<std::string> music() const override { return current; }
    void announce(const std::string& clip) override { announced.push_back(clip); }
    std::optional<std::string> current;
};

// The palette as the scene leaves it.
class PaletteRecord : public PaletteTarget {
  public:
    void setBasePalette(const Palette& p) override { base = p; }
    void setRemaps(const RemapTables& r) override { remaps = r; }
    void applyMenuColors() override {}
    void setBaseIndex(int i, uint8_t r, uint8_t g, uint8_t b) override { base.set(i, r, g, b); }
    void markDirty() override {}
    bool enableTransform(PaletteEffect) override { return true; }
    void enableDarkening(int) override {}
    void recompute() override {}
    Palette base;
    RemapTables remaps;
};

// A controller that sends nothing, of either kind.
class QuietController : public Controller {
  public:
    explicit QuietController(ControllerType t) : Controller(t) {}
};

// The arena's file is the kit's unless `arenaBk` stands in for it.
inline std::unique_ptr<MemoryProvider> arenaFiles(int arena,
                                                  std::optional<std::vector<uint8_t>> arenaBk = {}) {
    auto p = std::make_unique<MemoryProvider>();
    p->add("gamedata/ARENA" + std::to_string(arena) + ".BK", arenaBk ? *arenaBk : buildArenaFile(arena));
    p->add("gamedata/ALTPALS.DAT", buildAltPalsFile());
    for (uint16_t robot : {0, 1, 5}) {
        p->add("gamedata/FIGHTR" + std::to_string(robot) + ".AF", writeAf(fixtures::smallAf(robot)));
    }
    return p;
}

inline GameFiles& withArena(GameFiles& files, int arena, std::optional<std::vector<uint8_t>> arenaBk) {
    files.addProvider(arenaFiles(arena, std::move(arenaBk)));
    return files;
}

class ArenaFixture {
  public:
    GameFiles files;
    RecordingSound sound;
    PaletteRecord palette;
    FightRuntime rt;
    GameState* gs;
    FightServices& services;
    std::vector<FightOutcome> outcomes;

    // `computer`: which players the computer controls; `cpuLevel`: a real computer
    // opponent at that setting instead of a quiet one.
    explicit ArenaFixture(int arena = 0, MatchSettings rules = {},
                          std::array<bool, 2> computer = {false, true}, int cpuLevel = -1,
                          std::optional<std::vector<uint8_t>> arenaBk = {})
        : rt(withArena(files, arena, std::move(arenaBk)), 7, RuntimeOutputs{nullptr, &palette, &sound}),
          gs(&rt.gs),
          services(rt.fight) {
        services.animateBars = false;
        services.onEnd = [this](const FightOutcome& o) { outcomes.push_back(o); };
        rt.registerScenes();
        FightRequest req;
        req.arena = arena;
        req.ai = computer[1];
        req.watch = computer[0];
        // A quiet stand-in for the computer plays at setting 4.
        const int level = cpuLevel >= 0 ? cpuLevel : 4;
        req.difficulty = {level, level};
        SceneId id = prepareFight(*gs, files, req, [&](int player, bool cpu) -> std::unique_ptr<Controller> {
            if (cpu && cpuLevel >= 0) return rt.computer(player, AiPilot{}, player, cpuLevel);
            return std::make_unique<QuietController>(cpu ? ControllerType::AI : ControllerType::KEYBOARD);
        });
        gs->matchSettings = rules;
        gs->swapScene(id);
    }

    ArenaScene& arena() { return *dynamic_cast<ArenaScene*>(gs->sc.get()); }
    bool inArena() const { return dynamic_cast<ArenaScene*>(gs->sc.get()) != nullptr; }
    void step(int n = 1) {
        for (int i = 0; i < n && inArena(); ++i) gs->dynamicTick();
    }
    // Steps until the fight scene reaches `state` (at most `limit` ticks).
    bool stepUntilState(int state, int limit = 2000) {
        for (int i = 0; i < limit && inArena(); ++i) {
            if (arena().state == state) return true;
            gs->dynamicTick();
        }
        return inArena() && arena().state == state;
    }
    void knockOut(int loser) {
        FighterEvent e;
        e.type = FighterEventType::DEFEAT;
        e.playerId = loser;
        arena().harHook(e);
    }
    void fighterAt(int player, double x) { arena().fighterObject(player)->posX = x; }
    int countGroup(int groupMask) const {
        int n = 0;
        for (const ObjectEntry& e : gs->objects) {
            if (e.obj->collisionGroup() & groupMask) ++n;
        }
        return n;
    }
};

}  // namespace kst::fixture
