/*
 * Adapts the shared GameState to the ObjectWorld interface that scene objects use, with each
 * method forwarding to the state's id counter, object list, random sources, tick and hit-pause
 * counters, screen shake, sound or music. Music requests are dropped unless the state is
 * presenting. Lookups and listings keep only entries whose object is a SceneObject, so other
 * object types in the state's list are never returned.
 */
#include "fight/game_world.h"

#include <array>

#include "core/game_state.h"
#include "fight/scene_object.h"

namespace kst {

namespace {
constexpr std::array<const char*, 7> kSmoMusic{"END.PSM",    "MENU.PSM",   "ARENA0.PSM", "ARENA1.PSM",
                                               "ARENA2.PSM", "ARENA3.PSM", "ARENA4.PSM"};
}  // namespace

const char* musicForIndex(int index) {
    // Indices outside 1..7 fall back to the first entry, so 1 and 9 give the same module, while 3
    // reads slot 2.
    if (index < 1 || index > 7) return kSmoMusic[0];
    return kSmoMusic[static_cast<size_t>(index - 1)];
}

GameWorld::GameWorld(GameState& gs) : gs_(gs) {}

bool GameWorld::presenting() const {
    return gs_.presenting();
}

Scene* GameWorld::scene() {
    return gs_.sc.get();
}

uint32_t GameWorld::allocateObjectId() {
    return gs_.newObjectId();
}

SceneObject* GameWorld::findObject(uint32_t id) {
    // Null both for an unknown id and for an object that is not a SceneObject.
    return dynamic_cast<SceneObject*>(gs_.findObject(id));
}

bool GameWorld::addObject(std::shared_ptr<SceneObject> obj, int layer, bool singleton) {
    return gs_.addObject(std::move(obj), layer, singleton, false);
}

std::vector<SceneObject*> GameWorld::objects() {
    std::vector<SceneObject*> out;
    out.reserve(gs_.objects.size());
    for (const ObjectEntry& e : gs_.objects) {
        if (auto* o = dynamic_cast<SceneObject*>(e.obj.get())) out.push_back(o);
    }
    return out;
}

Random& GameWorld::rand() {
    return gs_.rand;
}

Random& GameWorld::visualRand() {
    return gs_.visualRand;
}

uint32_t GameWorld::gameTick() const {
    return static_cast<uint32_t>(gs_.tick);
}

bool GameWorld::inHitPause() const {
    return gs_.hitPauseTicks > 0;
}

void GameWorld::hitPause() {
    gs_.hitPause();
}

void GameWorld::shakeScreen(int horizontalTicks, int verticalTicks) {
    // A non-positive count leaves that running shake untouched, so (0, 4) only restarts the
    // vertical shake.
    if (horizontalTicks > 0) gs_.screenShakeHorizontal = horizontalTicks;
    if (verticalTicks > 0) gs_.screenShakeVertical = verticalTicks;
}

void GameWorld::playSound(int id, const SoundParams& params) {
    gs_.playSound(id, params);
}

void GameWorld::playMusicIndex(int index) {
    if (!gs_.presenting()) return;
    // Zero or negative indices stop the music instead of looking up a module.
    if (index <= 0) {
        gs_.stopMusic();
        return;
    }
    gs_.playMusic(musicForIndex(index));
}

void GameWorld::stopMusic() {
    if (gs_.presenting()) gs_.stopMusic();
}

bool GameWorld::isArena() const {
    return isArenaId(gs_.thisId);
}

}  // namespace kst
