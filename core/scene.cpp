/*
 * Scene base behaviour. The constructor loads the BK and installs its palette. init starts the
 * ambient animations through the object factory and hands them to the game state. The do* drivers
 * wrap the virtual hooks with the bookkeeping the game state needs each tick. A missing palette
 * target, draw target or factory is tolerated when spawning and rendering, but a missing loader or
 * BK throws, as does a missing factory once an animation is to start.
 */
#include "core/scene.h"

#include <vector>

#include "core/controller.h"
#include "core/error.h"
#include "core/game_state.h"

namespace kst {

namespace {

std::string bkFileOf(SceneId id, const std::optional<std::string>& given) {
    // An explicit file wins even for ids with no table entry, such as TRN_CUTSCENE.
    if (given) return *given;
    if (auto file = bkFileFor(id)) return *file;
    throw Error("No BK file for scene " + std::to_string(sceneValue(id)));
}

}  // namespace

Scene::Scene(GameState& gs, SceneId id, std::optional<std::string> bkFile) : gs(gs), id(id) {
    std::string file = bkFileOf(id, bkFile);
    const BkLoader& loader = gs.services().bkLoader;
    if (!loader) throw Error("No BK file for scene " + std::to_string(sceneValue(id)));
    bk = loader(file);
    if (!bk) throw Error("No BK file for scene " + std::to_string(sceneValue(id)));
    if (PaletteTarget* pal = gs.services().palette) {
        pal->setBasePalette(bk->palette(0));
        pal->setRemaps(bk->remaps(0));
        pal->applyMenuColors();
        // Entry 0 is forced to black after the menu colours, whatever the BK's palette holds
        // there.
        pal->setBaseIndex(0, 0, 0, 0);
    }
}

void Scene::init() {
    for (int animId : bk->animationIds()) {
        StartupChoice choice = startup(animId);
        if (!choice.start) continue;
        SceneObjectFactory* factory = gs.services().objectFactory;
        if (!factory) throw Error("Scene objects cannot be built here");
        std::shared_ptr<GameObject> obj = factory->createSceneAnimation(*this, animId, choice.repeat);
        // A factory may decline an animation; it is then skipped without error.
        if (!obj) continue;
        startupObject(animId, *obj);
        int layer = prioOverride(animId);
        gs.addObject(std::move(obj), layer == -1 ? 0 : layer, false, false);
    }
    // Cleared after the animations are built, so any event queued during startupObject is dropped.
    tickTimer.clear();
}

void Scene::spawnObject(const GameObject& parent, int animId, int x, int y, double vx, double vy, int flags) {
    if (!bk->hasAnimation(animId)) return;
    SceneObjectFactory* factory = gs.services().objectFactory;
    if (!factory) return;
    std::shared_ptr<GameObject> obj = factory->createSpawned(*this, parent, animId, x, y, vx, vy, flags);
    if (obj) gs.addObject(std::move(obj), 0, false, false);
}

void Scene::destroyAnimation(int animId) {
    gs.delAnimation(animId);
}

StartupChoice Scene::startup(int) {
    return {};
}

int Scene::prioOverride(int) {
    return -1;
}

void Scene::startupObject(int, GameObject&) {}
void Scene::staticTick(bool) {}
void Scene::dynamicTick(bool) {}

bool Scene::pointer(int, int, int) {
    return false;
}

bool Scene::keyEvent(int, int) {
    return false;
}

void Scene::netStatus(NetSession&) {}

void Scene::netStalledInput() {
    std::vector<ControllerEvent> events;
    gs.menuPoll(events);
    for (const ControllerEvent& e : events) {
        // Only an escape action leaves the session; every other polled event is discarded.
        if (e.type == ControllerEvent::Type::ACTION && e.action == action::ESCAPE) {
            gs.leaveNet();
            return;
        }
    }
}

void Scene::doStaticTick(bool paused) {
    // Counted before the hook runs. The counter reaches 25 on the 25th call, after which
    // takesInput no longer gates a non-arena scene.
    ++staticTicksSinceStart;
    staticTick(paused);
    // The stalled-input check needs a session, a late peer and a scene that would take input this
    // tick.
    if (gs.net && gs.net->late() && takesInput()) netStalledInput();
}

void Scene::doDynamicTick(bool paused) {
    // Timer events run before the scene's own dynamic hook and are not run at all while paused.
    if (!paused) tickTimer.run([this](int event) { timerEvent(event); });
    dynamicTick(paused);
}

// The game state runs the poll only on ticks the scene takes input, as the
// tick's record says.
void Scene::doInputPoll() {
    NetSession* net = gs.net.get();
    // The step is bracketed around the poll. endStep is skipped when the poll replaced or dropped
    // the session.
    if (net) net->beginStep();
    inputPoll();
    // The session may have been left during the poll.
    if (gs.net.get() == net && net) net->endStep();
}

bool Scene::takesInput() const {
    if (!isArena() && staticTicksSinceStart < kInputGateStaticTicks) return false;
    // Input is also refused whenever gs.thisId differs from gs.nextId, arenas included.
    return gs.thisId == gs.nextId;
}

void Scene::doRender() {
    // The background is drawn at the origin before the subclass's render, so render draws on top
    // of it.
    if (DrawTarget* draw = gs.services().draw) draw->draw(bk->background(), 0, 0);
    render();
}

const Palette& Scene::palette() const {
    // Always the BK's palette 0, the same one the constructor installed.
    return bk->palette(0);
}

}  // namespace kst
