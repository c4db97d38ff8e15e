#pragma once
// The base of every scene: its BK file, palette, ambient animations, tick
// timer and the drivers the game state calls. Subclasses override the hooks.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/game_object.h"
#include "core/scene_bk.h"
#include "core/scene_id.h"
#include "core/tick_timer.h"

namespace kst {

class GameState;
class NetSession;

// The first static ticks of a non-arena scene ignore input (250 ms).
inline constexpr int kInputGateStaticTicks = 25;

// What `startup` answers for a BK animation.
struct StartupChoice {
    bool start = false;
    bool repeat = false;
};

class Scene {
  public:
    // Loads the BK file (the fixed table's unless `bkFile` names another) and
    // sets its palette 0 and remap set 0 with the fixed menu colours and a black
    // index 0. Throws "No BK file for scene {id}" when the id has none.
    Scene(GameState& gs, SceneId id, std::optional<std::string> bkFile = std::nullopt);
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Starts the BK's ambient animations, then clears the tick timer.
    virtual void init();
    // The spawn hook given to every animation player.
    void spawnObject(const GameObject& parent, int animId, int x, int y, double vx, double vy, int flags);
    // The destroy hook: removes the first object playing the animation.
    void destroyAnimation(int animId);

    bool isArena() const { return isArenaId(id); }
    virtual StartupChoice startup(int animId);
    // The draw layer of an ambient animation, -1 for the default (0).
    virtual int prioOverride(int animId);
    virtual void startupObject(int animId, GameObject& obj);
    virtual void free() {}
    virtual void staticTick(bool paused);
    virtual void dynamicTick(bool paused);
    virtual void inputPoll() {}
    virtual void render() {}
    virtual void renderOverlay() {}
    virtual void paletteTransform() {}
    virtual bool pointer(int x, int y, int kind);
    virtual bool keyEvent(int code, int event);
    virtual void focusLost() {}
    virtual void netStatus(NetSession& session);
    virtual void netStatusAbove() {}
    virtual void netLocalHeld() {}
    // The peer is late: leaves the session when the menu controller yields escape.
    virtual void netStalledInput();
    // An event of the tick timer comes due.
    virtual void timerEvent(int) {}

    // Drivers called by the game state.
    void doStaticTick(bool paused);
    void doDynamicTick(bool paused);
    void doInputPoll();
    bool takesInput() const;
    void doRender();
    const Palette& palette() const;

    GameState& gs;
    const SceneId id;
    std::shared_ptr<const SceneBk> bk;
    int staticTicksSinceStart = 0;
    TickTimer tickTimer;
};

}  // namespace kst
