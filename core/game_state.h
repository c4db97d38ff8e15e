#pragma once
// The one game state: the current scene and the switching rules, the two tick
// clocks, the scene objects, the players, the fight's random source and the
// sounds started. Everything the game runtime does passes through here.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/controller.h"
#include "core/draw_target.h"
#include "core/game_object.h"
#include "core/match_settings.h"
#include "core/match_setup.h"
#include "core/net_session.h"
#include "core/object_pass.h"
#include "core/palette_target.h"
#include "core/random.h"
#include "core/replay_control.h"
#include "core/scene.h"
#include "core/scene_bk.h"
#include "core/scene_id.h"
#include "core/scene_object_factory.h"
#include "core/scene_registry.h"
#include "core/sound_sink.h"
#include "core/sound_tracker.h"
#include "core/tick_input.h"

namespace kst {

struct CareerRecord;
struct PilotRecord;
struct FightStats;
struct FireIceState;
struct VictoryStats;
struct ModeRun;
class TrainingLab;

// The cross-fade between scenes, in static ticks.
inline constexpr int kCrossFadeTicks = 30;
inline constexpr int kMaxSpeed = 15;
// Live scene objects at most; a scene never needs more than a few dozen.
inline constexpr size_t kMaxObjects = 512;

// The services the game state works through. Absent ones do nothing: no sound
// without a sound sink, no drawing without a draw target.
struct GameServices {
    const SceneRegistry* registry = nullptr;
    BkLoader bkLoader;
    SceneObjectFactory* objectFactory = nullptr;
    DrawTarget* draw = nullptr;
    PaletteTarget* palette = nullptr;
    SoundSink* sound = nullptr;
};

// The settings the loop reads, copied in by whoever owns the settings record.
struct LoopSettings {
    bool crossfade = true;    // video.crossfade
    bool screenShake = true;  // video.screenShake
    bool rumble = false;      // keys.rumble
};

struct ObjectEntry {
    std::shared_ptr<GameObject> obj;
    int layer = 0;  // 0 behind the fighters, 1 with them, 2 in front
    bool singleton = false;
    bool persistent = false;
};

struct PlayerSlot {
    ObjectId harObjId = 0;
    std::unique_ptr<Controller> ctrl;
    std::shared_ptr<PilotRecord> pilot;
    std::shared_ptr<CareerRecord> chr;  // in tournament play
    bool selectable = true;
    int64_t score = 0;
    bool god = false;
    bool ezDestruct = false;
    int spWins = 0;
    int screencaps = 0;
};

// The dynamic tick length in ms: 10 outside arenas, else trunc(68 - speed / 15 * 60)
// divided by the playback factor.
double dynTickMs(int speed, bool arena, double playbackFactor);
// The screen-shake offset for a counter: trunc(sin(c) * 5 * c / 15).
int shakeOffset(int counter);

class GameState {
  public:
    // `seed` is the fight's; the cosmetic generator takes `seed ^ 0x5EED`.
    explicit GameState(GameServices services, int64_t seed);
    ~GameState();
    // Frees the scene and every object (once; the destructor does it otherwise).
    void freeAll();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // ---- scene control ----
    void setNext(SceneId id);
    void restartScene();
    void createScene(SceneId id);
    void swapScene(SceneId id);
    bool crossfadeApplies(SceneId id) const;

    // ---- clocks ----
    double msPerDyntick() const;
    bool dynamicTickReady() const;
    void staticTick();
    // A live dynamic tick: each player's controller fills its part of the tick's
    // record when the scene's poll reaches that player.
    void dynamicTick();
    // A live tick that presents nothing (a replay seeking ahead): the players'
    // sources are asked as in a live tick; no sound, effect, shake, rumble or
    // recording comes of it.
    void dynamicTickSilently();
    // The tick again from its record alone. Presentation (the shake offset,
    // rumble, controller ticks, the sound tracker, sounds) is left out.
    void dynamicTick(const TickInput& input);
    // The player's part of the running tick's record; in a live tick the
    // player's controller is asked first, once.
    const PlayerTickInput& tickInput(int player);
    // The record of the last dynamic tick, complete once the tick has run.
    const TickInput& lastTickInput() const { return tickInput_; }
    // False while a tick is run again from its record.
    bool presenting() const { return presenting_; }
    void slowdown(int ticks, int speed);
    void hitPause();
    void setSpeed(int speed);

    // ---- palette and drawing ----
    void paletteTransform();
    void enablePaletteTransform(PaletteEffect effect);
    void recomputePalette();
    void render();

    // ---- objects ----
    ObjectId newObjectId() { return nextObjectId_++; }
    // The id the next object takes; a saved match puts its counter back.
    ObjectId nextObjectId() const { return nextObjectId_; }
    void restoreNextObjectId(ObjectId next) { nextObjectId_ = next; }
    bool addObject(std::shared_ptr<GameObject> obj, int layer, bool singleton, bool persistent);
    GameObject* findObject(ObjectId id) const;
    std::vector<GameObject*> findObjects(const std::function<bool(const GameObject&)>& pred) const;
    void delAnimation(int animId);
    void delObject(ObjectId id);
    std::vector<GameObject*> getProjectiles() const;
    void clearObjects(int groupMask);
    bool harsAreAlive() const;

    // ---- players ----
    PlayerSlot& getPlayer(int i) { return players[static_cast<size_t>(i)]; }
    bool isSingleplayer() const;
    bool isTournament() const;
    bool isDemoplay() const;
    bool isNetplay() const { return net != nullptr; }
    bool isTwoplayer() const { return !isDemoplay() && !isSingleplayer(); }
    void matchSettingsDefaults() { matchSettings = MatchSettings{}; }
    void menuPoll(std::vector<ControllerEvent>& events);

    // ---- sound ----
    void playSound(int id, const SoundParams& params);
    void playMusic(const std::string& file);
    void playMusicIfSilent(const std::string& file);
    void stopMusic();
    void fadeOutSounds(int ms);
    void announce(const std::string& clip);

    // Leaves the LAN session, if any (the peer is told).
    void leaveNet();

    const GameServices& services() const { return services_; }
    LoopSettings settings;

    // Scene control
    bool run = true;
    bool paused = false;
    SceneId thisId = SceneId::MENU;
    SceneId nextId = SceneId::MENU;
    SceneId nextNextId = SceneId::MENU;
    int sceneSerial = 0;
    bool sceneRestart = false;
    int nextWaitTicks = 0;
    int thisWaitTicks = 0;
    std::unique_ptr<Scene> sc;
    std::function<void(SceneId)> onSceneChange;
    std::function<void()> onQuit;

    // Clocks
    int64_t tick = 0;
    int64_t intTick = 0;
    int speed = 10;
    int speedSlowdownPrevious = 10;
    int speedSlowdownTime = -1;
    int hitPauseTicks = 0;

    // Fight context
    MatchSettings matchSettings;
    MatchSetup setup;
    int arena = 0;
    std::shared_ptr<FightStats> fightStats;
    std::shared_ptr<FireIceState> fireIce;  // the power plant's hidden stages, once reached
    std::shared_ptr<TrainingLab> training;
    std::unique_ptr<ReplayControl> replay;
    std::unique_ptr<NetSession> net;
    std::shared_ptr<ModeRun> modeRun;
    std::string modeLabel;
    std::function<void()> credits;  // the credits sequence's static tick while it runs
    bool modTest = false;
    std::string menuReturn;  // extras, modes or multiplayer
    SceneId victoryNext = SceneId::MENU;
    std::shared_ptr<VictoryStats> victoryStats;
    bool silent = false;
    bool hideUi = false;
    int screenShakeHorizontal = 0;
    int screenShakeVertical = 0;

    // Population
    std::vector<ObjectEntry> objects;
    std::array<PlayerSlot, 2> players;
    std::unique_ptr<Controller> menuCtrl;
    Random rand;
    // The cosmetic generator: dust, oil and debris take object ids and list
    // places, so it follows the fight's seed like `rand`.
    Random visualRand;
    SoundTracker tracker;

  private:
    // A copy of the entries for one pass: objects removed meanwhile stay alive.
    std::vector<ObjectEntry> snapshot() const { return objects; }
    std::vector<std::shared_ptr<GameObject>> liveObjects() const;
    void removeEntries(const std::function<bool(const ObjectEntry&)>& pred);
    void freeScene();
    void buildScene(SceneId id);
    bool isRobot(ObjectId id) const;
    void advance(bool live);

    GameServices services_;
    ObjectId nextObjectId_ = 1;
    bool objectCapLogged_ = false;
    TickInput tickInput_;
    // Players whose controller has yet to fill the running live tick's record.
    std::array<bool, 2> unpolled_{};
    bool presenting_ = true;
};

}  // namespace kst
