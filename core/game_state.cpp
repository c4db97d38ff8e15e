/*
 * Runs the game's state: scene switches with cross-fades, the two clocks, the object list, draw
 * order and sound. staticTick counts down the fade timers, swaps the scene when a switch is due,
 * and ticks controllers, the scene and objects. dynamicTick and dynamicTickSilently step the fight
 * from live controllers, while dynamicTick(input) replays given input; all three go through
 * advance. Objects leave the list only through removeEntries, which frees each one after taking it
 * out. While presenting_ is false, nothing sounds, rumbles or moves the picture; the paths that
 * clear it set it back even when the tick throws.
 */
#include "core/game_state.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/error.h"
#include "core/fdlibm.h"
#include "core/log.h"

namespace kst {

// Example: speed 10 in an arena gives trunc(68 - 10/15*60) = 28 ms, and a playback factor of 2
// makes it 14 ms; speed 0 gives 68 ms. A factor of 0 or less is ignored, and outside arenas the
// tick is always 10 ms.
double dynTickMs(int speed, bool arena, double playbackFactor) {
    if (!arena) return 10.0;
    // Above 15 the tick would be 0 ms or less and the loop would spin; below 0 is held at 0.
    int s = std::clamp(speed, 0, kMaxSpeed);
    double ms = std::trunc(68.0 - static_cast<double>(s) / 15.0 * 60.0);
    if (playbackFactor > 0) ms /= playbackFactor;
    return ms;
}

// Oscillates, with an amplitude that shrinks as counter counts down. For counter 15, trunc(sin(15)
// * 5 * 15/15) = trunc(0.650 * 5) = 3; for counter 0 the offset is 0.
int shakeOffset(int counter) {
    double c = static_cast<double>(counter);
    return static_cast<int>(std::trunc(fdlibm::sin(c) * 5.0 * c / 15.0));
}

GameState::GameState(GameServices services, int64_t seed)
    : rand(seed), visualRand(seed ^ 0x5EED), services_(std::move(services)) {}

GameState::~GameState() {
    freeAll();
}

void GameState::freeAll() {
    // Shutting down: nothing may escape a destructor, and every object is freed once.
    try {
        freeScene();
    } catch (const std::exception& e) {
        logLine("engine", std::string("scene free failed: ") + e.what());
    }
    std::vector<ObjectEntry> all = std::move(objects);
    // A moved-from vector is only guaranteed valid, not empty, so clear makes the list certainly
    // empty before any free runs.
    objects.clear();
    for (ObjectEntry& e : all) {
        try {
            e.obj->free();
        } catch (const std::exception& ex) {
            logLine("engine", std::string("object free failed: ") + ex.what());
        }
    }
}

// ---- scene control ----

void GameState::setNext(SceneId id) {
    if (nextWaitTicks > 0) return;  // a switch already counting down keeps its target
    nextWaitTicks = kCrossFadeTicks;
    nextNextId = SceneId::MENU;
    nextId = id;
}

// sceneRestart lets staticTick see a pending switch even though nextId equals thisId.
void GameState::restartScene() {
    if (nextWaitTicks > 0) return;
    nextWaitTicks = kCrossFadeTicks;
    nextNextId = SceneId::MENU;
    nextId = thisId;
    sceneRestart = true;
}

bool GameState::crossfadeApplies(SceneId id) const {
    // Arena scenes never fade, even when the setting is on.
    return settings.crossfade && !isArenaId(id);
}

void GameState::freeScene() {
    if (!sc) return;
    // The game never points at a scene being freed.
    std::unique_ptr<Scene> old = std::move(sc);
    old->free();
}

// The old scene is freed before its non-persistent objects are removed. tick is zeroed before
// createScene, so init sees 0, and again afterwards, so the new scene starts from 0 whatever init
// did.
void GameState::swapScene(SceneId id) {
    freeScene();
    removeEntries([](const ObjectEntry& e) { return !e.persistent; });
    thisId = nextId = id;
    sceneRestart = false;
    ++sceneSerial;
    if (menuCtrl) menuCtrl->queued = 0;
    tick = 0;
    createScene(id);
    tick = 0;
}

void GameState::buildScene(SceneId id) {
    const SceneFactory* factory = services_.registry ? services_.registry->find(id) : nullptr;
    if (!factory) throw Error("Scene " + sceneName(id) + " is not implemented");
    if (net) net->sceneChanged(id);
    // Ids present before building let a failure remove exactly the objects the new scene added.
    std::vector<ObjectId> before;
    before.reserve(objects.size());
    for (const ObjectEntry& e : objects) before.push_back(e.obj->id());
    try {
        sc = (*factory)(*this, id);
        sc->init();
    } catch (...) {
        // A scene that fails half-built leaves neither itself nor its objects behind.
        std::unique_ptr<Scene> failed = std::move(sc);
        removeEntries([&](const ObjectEntry& e) {
            return std::find(before.begin(), before.end(), e.obj->id()) == before.end();
        });
        if (failed) {
            try {
                failed->free();
            } catch (const std::exception& e) {
                logLine("engine", std::string("scene free failed: ") + e.what());
            }
        }
        throw;
    }
    // Called only once init has succeeded.
    if (onSceneChange) onSceneChange(id);
}

// When a scene other than MENU fails, the session is left and MENU is built instead; a failing
// MENU, including that fallback, propagates to the caller.
void GameState::createScene(SceneId id) {
    try {
        buildScene(id);
    } catch (const std::exception& e) {
        if (id == SceneId::MENU) throw;
        logLine("engine", "The " + sceneName(id) + " scene could not open: " + e.what());
        leaveNet();
        thisId = nextId = SceneId::MENU;
        buildScene(SceneId::MENU);
    }
}

void GameState::leaveNet() {
    if (!net) return;
    // net is cleared before leave runs, so code reached from leave sees no session.
    std::unique_ptr<NetSession> session = std::move(net);
    session->leave();
}

// ---- clocks ----

double GameState::msPerDyntick() const {
    // The replay's playback factor counts only while a replay is playing.
    double factor = (replay && replay->playing()) ? replay->playbackFactor() : 1.0;
    return dynTickMs(speed, isArenaId(thisId), factor);
}

bool GameState::dynamicTickReady() const {
    // Not ready only when a synced session is in a scene that takes input and the network is not
    // ready; with no session or no scene, the tick is always ready.
    return !(net && net->synced() && sc && sc->takesInput() && !net->ready());
}

void GameState::staticTick() {
    if (credits) credits();
    if (thisWaitTicks > 0) --thisWaitTicks;
    if (nextWaitTicks > 0) --nextWaitTicks;

    bool pending = thisId != nextId || sceneRestart;
    // With a cross-fade, the switch waits until the countdown reaches 1; without one, it happens
    // on the next static tick.
    if (pending && (nextWaitTicks <= 1 || !crossfadeApplies(thisId))) {
        if (nextId == SceneId::NONE) {
            if (run) {
                run = false;
                // Zeroed before onQuit so that a setNext from inside onQuit is not ignored; if
                // onQuit sets a target, the loop keeps running.
                nextWaitTicks = 0;
                if (onQuit) onQuit();
                if (nextId != SceneId::NONE) run = true;
            }
            return;
        }
        swapScene(nextId);
        // The new scene then fades in from dark unless fading does not apply to it.
        thisWaitTicks = crossfadeApplies(thisId) ? kCrossFadeTicks : 0;
        nextWaitTicks = 0;
    }

    if (menuCtrl) menuCtrl->tick();
    for (PlayerSlot& p : players) {
        if (p.ctrl) p.ctrl->tick();
    }
    if (sc) sc->doStaticTick(paused);
    for (const ObjectEntry& e : snapshot()) e.obj->staticTick();
}

void GameState::dynamicTick() {
    tickInput_ = TickInput{};
    tickInput_.paused = paused;
    // Each player's controller is polled lazily, on the first tickInput call for that player in
    // this tick; after the tick, calls return the stored input without polling.
    unpolled_ = {true, true};
    advance(true);
    unpolled_ = {false, false};
}

void GameState::dynamicTickSilently() {
    presenting_ = false;
    try {
        dynamicTick();
    } catch (...) {
        presenting_ = true;
        throw;
    }
    presenting_ = true;
}

void GameState::dynamicTick(const TickInput& input) {
    // Replayed input is used as given, capped at kMaxTickActions per player, with no polling and
    // presenting_ false, so nothing is heard, shaken or moved.
    tickInput_ = input;
    for (PlayerTickInput& p : tickInput_.players) {
        if (p.actions.size() > kMaxTickActions) p.actions.resize(kMaxTickActions);
    }
    unpolled_ = {false, false};
    presenting_ = false;
    try {
        advance(false);
    } catch (...) {
        presenting_ = true;
        throw;
    }
    presenting_ = true;
}

const PlayerTickInput& GameState::tickInput(int player) {
    const auto i = static_cast<size_t>(player);
    PlayerTickInput& in = tickInput_.players[i];
    if (!unpolled_[i]) return in;
    // A CLOSE event sets close and stops reading the rest of that poll; actions beyond
    // kMaxTickActions are dropped. player indexes the two slots and must be 0 or 1.
    unpolled_[i] = false;
    Controller* ctrl = players[i].ctrl.get();
    if (!ctrl) return in;
    ControllerEvents events;
    ctrl->poll(events);
    for (const ControllerEvent& e : events) {
        if (e.type == ControllerEvent::Type::CLOSE) {
            in.close = true;
            break;
        }
        if (in.actions.size() < kMaxTickActions) in.actions.push_back(e.action);
    }
    return in;
}

void GameState::advance(bool live) {
    const bool paused = tickInput_.paused;
    // Positions are snapshotted every tick, before the hit-pause check, even while the fight is
    // frozen.
    for (const ObjectEntry& e : snapshot()) e.obj->snapshotPosition();

    // During hit pause only intTick advances; tick, the shake counters and the slowdown timer all
    // stand still.
    if (hitPauseTicks > 0) {
        --hitPauseTicks;
        ++intTick;
        return;
    }

    if (!paused) {
        if (screenShakeHorizontal > 0) --screenShakeHorizontal;
        if (screenShakeVertical > 0) --screenShakeVertical;
    }
    int dx = 0, dy = 0;
    int h = screenShakeHorizontal, v = screenShakeVertical;
    if (live && presenting_ && (h > 0 || v > 0) && settings.screenShake) {
        dx = shakeOffset(h);
        dy = shakeOffset(v);
        if (settings.rumble) {
            // Objects may hand over large shake counts; pads take 0..1 for at most 10 s.
            int m = std::max(h, v);
            // For example, m = 6 gives strength 0.5, and with 28 ms ticks rumbles for 168 ms; m =
            // 24 is clamped to strength 1.
            double strength = std::clamp(m / 12.0, 0.0, 1.0);
            int ms = static_cast<int>(std::clamp(std::round(m * msPerDyntick()), 0.0, 10000.0));
            for (PlayerSlot& p : players) {
                if (p.ctrl) p.ctrl->rumble(strength, ms);
            }
        }
    }
    if (live) {
        // Called on every presenting live tick, with 0, 0 when no shake applies.
        if (services_.draw && presenting_) services_.draw->moveTarget(dx, dy);
        for (PlayerSlot& p : players) {
            if (p.ctrl) p.ctrl->dynamicTick();
        }
    }
    if (sc) {
        sc->doDynamicTick(paused);
        if (sc) {
            // Live ticks record whether the scene took input, so a replay uses the recorded polls
            // flag rather than asking the scene.
            if (live) tickInput_.polls = sc->takesInput();
            if (tickInput_.polls) sc->doInputPoll();
        }
    }

    if (!paused) {
        // The robots leave only with their scene: a fight without one cannot go on.
        removeEntries([this](const ObjectEntry& e) { return e.obj->isFinished() && !isRobot(e.obj->id()); });
        // liveObjects hands out shared pointers, which keep each object alive through the pass
        // even if it is removed from the list meanwhile.
        objectPass([this] { return liveObjects(); });
        if (live && presenting_ && services_.sound) {
            tracker.tick(
                msPerDyntick(),
                [this](ObjectId id) -> std::optional<double> {
                    // An object that is no longer in the list yields nullopt.
                    if (GameObject* o = findObject(id)) return o->trackX();
                    return std::nullopt;
                },
                *services_.sound);
        }
        ++tick;
    }

    // speedSlowdownTime counts down to -1, and -1 means no slowdown is running. Example:
    // slowdown(3, 5) keeps speed 5 for three advances and restores the previous speed in the
    // fourth.
    if (speedSlowdownTime == 0) speed = speedSlowdownPrevious;
    if (speedSlowdownTime >= 0) --speedSlowdownTime;
    ++intTick;
}

void GameState::slowdown(int ticks, int newSpeed) {
    // While a slowdown is running, a new request is ignored.
    if (speedSlowdownTime >= 0) return;
    speedSlowdownPrevious = speed;
    speedSlowdownTime = ticks;
    speed = std::clamp(newSpeed, 0, kMaxSpeed);
}

void GameState::hitPause() {
    hitPauseTicks = matchSettings.hitPause;
}

void GameState::setSpeed(int s) {
    speed = std::clamp(s, 0, kMaxSpeed);
}

// ---- palette and drawing ----

void GameState::paletteTransform() {
    PaletteTarget* pal = services_.palette;
    if (!pal) return;
    for (const ObjectEntry& e : snapshot()) e.obj->paletteTransformRegister(*pal);
    // Fading out, darkening rises toward 255 as nextWaitTicks falls; fading in, it drops with
    // thisWaitTicks. The fade-out wins when both counters run.
    if (nextWaitTicks > 0) {
        pal->enableDarkening(255 - nextWaitTicks * 255 / kCrossFadeTicks);
    } else if (thisWaitTicks > 0) {
        pal->enableDarkening(thisWaitTicks * 255 / kCrossFadeTicks);
    }
    if (sc) sc->paletteTransform();
}

void GameState::enablePaletteTransform(PaletteEffect effect) {
    if (services_.palette) services_.palette->enableTransform(std::move(effect));
}

void GameState::recomputePalette() {
    if (services_.palette) services_.palette->recompute();
}

bool GameState::isRobot(ObjectId id) const {
    // Id 0 is excluded, so an empty slot never marks the no-object id as a robot.
    return id != 0 && (players[0].harObjId == id || players[1].harObjId == id);
}

// Draw order: the scene, layer-0 objects, all shadows, robots behind, layer-1 objects, robots in
// front, layer-2 objects, then the scene overlay. Robots are skipped in the layer passes, so
// robotInFront alone decides whether a robot covers layer-1 objects.
void GameState::render() {
    DrawTarget* draw = services_.draw;
    if (!draw) return;
    int tag = kTagBackground;
    auto setTag = [&](int t) {
        tag = t;
        draw->setTag(t);
    };
    // HUD objects switch to the overlay tag and back, which is why the current tag is kept in tag.
    auto drawObject = [&](GameObject& o) {
        if (o.isHud()) {
            draw->setTag(kTagOverlay);
            o.render(*draw);
            draw->setTag(tag);
        } else {
            o.render(*draw);
        }
    };
    auto drawRobots = [&](bool front) {
        for (const PlayerSlot& p : players) {
            GameObject* robot = findObject(p.harObjId);
            if (robot && robot->robotInFront() == front) robot->render(*draw);
        }
    };

    if (isArenaId(thisId)) draw->setWideStyle(1);
    if (thisId == SceneId::CREDITS) draw->setFramebufferOption(kFramebufferNoRemaps, true);
    setTag(kTagBackground);
    if (sc) sc->doRender();
    std::vector<ObjectEntry> list = snapshot();
    setTag(kTagScenery);
    for (const ObjectEntry& e : list) {
        if (e.layer == 0 && !isRobot(e.obj->id())) drawObject(*e.obj);
    }
    for (const ObjectEntry& e : list) e.obj->renderShadow(*draw);
    setTag(kTagFighters);
    drawRobots(false);
    for (const ObjectEntry& e : list) {
        if (e.layer == 1 && !isRobot(e.obj->id())) drawObject(*e.obj);
    }
    setTag(kTagFighters);
    drawRobots(true);
    for (const ObjectEntry& e : list) {
        if (e.layer == 2 && !isRobot(e.obj->id())) drawObject(*e.obj);
    }
    setTag(kTagOverlay);
    if (sc) sc->renderOverlay();
    setTag(kTagScenery);
}

// ---- objects ----

bool GameState::addObject(std::shared_ptr<GameObject> obj, int layer, bool singleton, bool persistent) {
    if (!obj) return false;
    // Strings from files can spawn without end: further objects are dropped.
    if (objects.size() >= kMaxObjects) {
        // Logged once per game state.
        if (!objectCapLogged_) logLine("engine", "too many scene objects; further spawns are dropped");
        objectCapLogged_ = true;
        return false;
    }
    if (singleton) {
        // A singleton is refused when another singleton entry plays the same animation id;
        // non-singleton entries are not compared.
        int anim = obj->animationId();
        for (const ObjectEntry& e : objects) {
            if (e.singleton && e.obj->animationId() == anim) return false;
        }
    }
    objects.push_back({std::move(obj), layer, singleton, persistent});
    return true;
}

std::vector<std::shared_ptr<GameObject>> GameState::liveObjects() const {
    std::vector<std::shared_ptr<GameObject>> out;
    out.reserve(objects.size());
    for (const ObjectEntry& e : objects) out.push_back(e.obj);
    return out;
}

GameObject* GameState::findObject(ObjectId id) const {
    if (id == 0) return nullptr;
    for (const ObjectEntry& e : objects) {
        if (e.obj->id() == id) return e.obj.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameState::findObjects(const std::function<bool(const GameObject&)>& pred) const {
    std::vector<GameObject*> out;
    for (const ObjectEntry& e : objects) {
        if (pred(*e.obj)) out.push_back(e.obj.get());
    }
    return out;
}

void GameState::removeEntries(const std::function<bool(const ObjectEntry&)>& pred) {
    std::vector<ObjectEntry> removed;
    std::vector<ObjectEntry> kept;
    kept.reserve(objects.size());
    // Kept entries keep their order.
    for (ObjectEntry& e : objects) (pred(e) ? removed : kept).push_back(std::move(e));
    objects = std::move(kept);
    // Freed after the list no longer holds them, so a free hook sees a consistent list.
    for (ObjectEntry& e : removed) e.obj->free();
}

void GameState::delAnimation(int animId) {
    // A scene animation's end tag names an animation, and a robot's move may
    // share its number: the robots are never what it ends.
    auto it = std::find_if(objects.begin(), objects.end(), [&](const ObjectEntry& e) {
        return e.obj->animationId() == animId && !isRobot(e.obj->id());
    });
    if (it == objects.end()) return;
    ObjectId id = it->obj->id();
    removeEntries([id](const ObjectEntry& e) { return e.obj->id() == id; });
}

void GameState::delObject(ObjectId id) {
    removeEntries([id](const ObjectEntry& e) { return e.obj->id() == id; });
}

std::vector<GameObject*> GameState::getProjectiles() const {
    // Projectiles are the objects with the 32 bit set in their collision layers.
    return findObjects([](const GameObject& o) { return (o.collisionLayers() & 32) != 0; });
}

void GameState::clearObjects(int groupMask) {
    // Removes every object whose group shares a bit with groupMask, robots and persistent objects
    // included; a mask of 0 removes nothing.
    removeEntries([groupMask](const ObjectEntry& e) { return (e.obj->collisionGroup() & groupMask) != 0; });
}

bool GameState::harsAreAlive() const {
    for (const PlayerSlot& p : players) {
        GameObject* robot = findObject(p.harObjId);
        // False when either slot has no robot in the list; the negated comparison also counts a
        // NaN health as dead.
        if (!robot || !(robot->robotHealth() > 0)) return false;
    }
    return true;
}

// ---- players ----

bool GameState::isSingleplayer() const {
    return setup.computer[1];
}

bool GameState::isDemoplay() const {
    return setup.computer[0] && setup.computer[1];
}

bool GameState::isTournament() const {
    return players[0].chr != nullptr || (replay && replay->tournamentFight());
}

void GameState::menuPoll(std::vector<ControllerEvent>& events) {
    if (menuCtrl) menuCtrl->poll(events);
}

// ---- sound ----

void GameState::playSound(int id, const SoundParams& params) {
    // Ids outside 0..299 are ignored, as is every sound while silent, not presenting or without a
    // sound service; a handle of 0 is not tracked.
    if (id < 0 || id > 299 || silent || !presenting_ || !services_.sound) return;
    SoundHandle handle = services_.sound->playSound(id, params);
    if (handle == 0) return;
    double duration = services_.sound->soundDurationMs(id, params.pitch);
    tracker.add({handle, id, duration, duration, params.panning, params.panning, params.panningEnd,
                 params.hasPanningSweep, params.followObjectId});
}

void GameState::playMusic(const std::string& file) {
    if (services_.sound) services_.sound->playMusic(file);
}

void GameState::playMusicIfSilent(const std::string& file) {
    if (services_.sound && !services_.sound->music()) services_.sound->playMusic(file);
}

void GameState::stopMusic() {
    if (services_.sound) services_.sound->stopMusic();
}

void GameState::fadeOutSounds(int ms) {
    if (services_.sound) services_.sound->fadeOutSounds(ms);
}

void GameState::announce(const std::string& clip) {
    // Follows the same silent and presenting rules as playSound.
    if (!silent && presenting_ && services_.sound) services_.sound->announce(clip);
}

}  // namespace kst
