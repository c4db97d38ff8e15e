/*
 * Implements object construction, position helpers and the animation player that moves a script
 * cursor through an animation string's frames. Each tick, dynamicTickAdvance takes one player
 * step, and dynamicTickApply then runs the onDynamicTick hook and applies the frame's tags if that
 * step left pendingApply set; it repeats step and apply for each extra unit of stride. The phase
 * field goes from 0 (not started) to 1 (playing) to 2 (finished). Running off the end of a
 * non-repeating string sets phase 2 and calls onFinish, which may restart the player. Loading a
 * string resets the cursor and the per-animation counters.
 */
#include "fight/scene_object.h"

#include <cmath>

#include "core/fdlibm.h"
#include "core/numbers.h"
#include "core/palette_transforms.h"
#include "core/random.h"
#include "fight/object_world.h"
#include "formats/anim_cache.h"

namespace kst {

using num::trunc;

// Takes the next id from the world and stores the position as both start and current position;
// startX and startY later anchor mx/my spawns and x=/y= glides.
SceneObject::SceneObject(ObjectWorld& w, AnimationScriptCache& scripts, double x, double y, double vx,
                         double vy)
    : GameObject(w.allocateObjectId()), id(GameObject::id()), world(w), scripts_(scripts) {
    startX = posX = x;
    startY = posY = y;
    velX = vx;
    velY = vy;
}

SceneObject::SceneObject(ObjectWorld& w, AnimationScriptCache& scripts, ObjectId givenId)
    : GameObject(givenId), id(givenId), world(w), scripts_(scripts) {}

SceneObject::~SceneObject() = default;

// Both coordinates are cut to whole numbers by num::trunc, so any fractional part is dropped.
void SceneObject::setPos(double x, double y) {
    posX = static_cast<double>(trunc(x));
    posY = static_cast<double>(trunc(y));
}

double SceneObject::distance(const SceneObject& o) const {
    double dx = posX - o.posX, dy = posY - o.posY;
    return std::sqrt(dx * dx + dy * dy);
}

const AnimationSprite* SceneObject::shownSprite() const {
    if (!curAnimation || curSpriteId < 0) return nullptr;
    return curAnimation->getSprite(curSpriteId);
}

std::pair<int, int> SceneObject::size() const {
    const AnimationSprite* s = shownSprite();
    if (!s || !s->surface) return {0, 0};
    return {s->surface->w, s->surface->h};
}

// Smaller y is higher, so the object is airborne when it is above the floor line, when it is still
// rising (negative velY), or when the current frame sets UG.
bool SceneObject::isAirborne() const {
    return posY < kFloorY || velY < 0 || frameIsSet(AnimTag::UG);
}

SceneObject* SceneObject::enemy() const {
    return animationState.enemyObjId ? world.findObject(animationState.enemyObjId) : nullptr;
}

// The repeat flag is left unchanged, so a looping object keeps looping across string changes.
void SceneObject::resetPlayer() {
    auto& a = animationState;
    a.reader.reset();
    a.phase = 0;
    a.disableD = false;
    a.pendingApply = false;
    a.reverse = false;
    slideVelX = slideVelY = 0;
    slideTimer = 0;
    qCounter = qVal = canHit = 0;
}

void SceneObject::loadString(std::string_view text) {
    animationState.reader.load(scripts_.parse(text));
    resetPlayer();
}

// With no animation the cursor is emptied, so script() is null and both tick functions skip
// playing.
void SceneObject::setAnimation(const AnimationData* ani) {
    curAnimation = ani;
    if (!ani) {
        animationState.reader.load(nullptr);
        resetPlayer();
        return;
    }
    loadString(ani->animationString);
}

void SceneObject::setCustomString(std::string_view text) {
    loadString(text);
}

// Clearing the flag only moves a finished player back to playing; a player that has not started
// stays at phase 0.
void SceneObject::setFinished(bool finished) {
    auto& a = animationState;
    if (finished) {
        a.phase = 2;
    } else if (a.phase == 2) {
        a.phase = 1;
    }
}

// A negative tick counts back from the end: in a 40-tick script, -5 seeks tick 35. Seeking is
// ignored while the object is halted.
void SceneObject::setTickPos(int64_t t) {
    const AnimationScript* s = script();
    if (halt || !s) return;
    if (t < 0) t = s->totalTicks() + t;
    animationState.reader.seek(t);
}

int64_t SceneObject::playerLenTicks() const {
    const AnimationScript* s = script();
    return s ? s->totalTicks() : 0;
}

// Seeks to the start of the frame after the one holding the current tick and marks it entered, so
// the next apply handles it as a new frame.
void SceneObject::playerNextFrame() {
    const AnimationScript* s = script();
    if (!s) return;
    auto& r = animationState.reader;
    int idx = s->frameIndexAt(r.tick()) + 1;
    r.seek(s->tickPosAtFrame(idx));
    r.markEntered();
}

void SceneObject::playerGotoFrame(int index) {
    const AnimationScript* s = script();
    if (!s) return;
    auto& r = animationState.reader;
    r.seek(s->tickPosAtFrame(index));
    r.markEntered();
}

int SceneObject::playerLastFrameLetter() const {
    const AnimationScript* s = script();
    return s ? s->lastFrameSprite() : 0;
}

void SceneObject::playerInitSpawned() {
    auto& a = animationState;
    // Previous none: the first frame counts as entered when the player starts.
    a.reader.reset();
    a.reader.seek(1);
    a.phase = 0;
    // fromSpawn stops dynamicTickApply from taking the phase-0 step itself, so the first step
    // happens in the next dynamicTickAdvance; playerApply clears the flag.
    a.fromSpawn = true;
}

void SceneObject::disableAnimation(int animId, int ticks) {
    if (animationState.disable) animationState.disable(*this, animId, ticks);
}

// While spriteOverride is set, frames never change the sprite and the one from selectSprite stays.
// A null frame gives -1, which shownSprite treats as no sprite.
void SceneObject::showSprite(const AnimationFrame* f) {
    if (spriteOverride) return;
    curSpriteId = f ? f->sprite() : -1;
}

// On phase 0 the first call only shows the current frame and requests an apply, without moving.
// Later calls follow a D jump or advance one tick. Returns whether an apply is due.
bool SceneObject::playerStep() {
    auto& a = animationState;
    a.pendingApply = false;
    if (a.phase == 2) return false;
    auto& r = a.reader;
    if (a.phase == 0) {
        a.phase = 1;
        showSprite(r.frame());
        a.pendingApply = true;
        return true;
    }
    r.markPrevious();
    const AnimationFrame* f = r.frame();
    const AnimationScript* s = script();
    // D n with n >= 0 seeks tick n+1; a negative n counts back from the end, so d -10 in a 50-tick
    // script seeks tick 40. disableD skips the jump and the string plays on.
    if (f && f->has(AnimTag::D) && !a.disableD) {
        int n = f->get(AnimTag::D);
        r.seek(n >= 0 ? int64_t{n} + 1 : s->totalTicks() + n);
    } else {
        r.advance(a.reverse ? -1 : 1);
    }
    const AnimationFrame* next = r.frame();
    // No frame means the cursor has run off the string in the playing direction.
    if (!next) {
        if (a.repeat) {
            r.reset();
            a.phase = 1;
            next = r.frame();
        } else {
            a.phase = 2;
            // onFinish may restart the player, so the sprite is hidden only if the player is still
            // finished afterwards.
            if (onFinish) onFinish(*this);
            if (a.phase == 2) showSprite(nullptr);
            return false;
        }
    }
    // The sprite is set again only when the frame changed, so a sprite picked by selectSprite
    // during a frame stays in place.
    if (next != f) showSprite(next);
    a.pendingApply = true;
    return true;
}

void SceneObject::dynamicTickAdvance() {
    ++age;
    if (attachedToId) {
        if (SceneObject* o = world.findObject(attachedToId)) {
            posX = o->posX;
            posY = o->posY;
            direction = o->direction;
        }
    }
    // A haltTicks of 1 drops to 0 and ends the halt on this tick, so the step below runs on the
    // same tick.
    if (haltTicks > 0) {
        --haltTicks;
        halt = haltTicks > 0;
    }
    if (script() && !halt) playerStep();
}

void SceneObject::dynamicTickApply() {
    if (onDynamicTick) onDynamicTick(*this);
    auto& ss = spriteState;
    if (ss.screenShakeHorizontal || ss.screenShakeVertical) {
        // Frame shake values are sent at 4 pixels per unit and then cleared, so each request fires
        // once.
        world.shakeScreen(4 * ss.screenShakeHorizontal, 4 * ss.screenShakeVertical);
        ss.screenShakeHorizontal = ss.screenShakeVertical = 0;
    }
    if (!script()) return;
    auto& a = animationState;
    // A player that has never stepped and was not spawned steps here, so a newly set animation
    // applies its first frame on the same tick.
    if (a.phase == 0 && !halt && !a.fromSpawn) playerStep();
    if (!a.pendingApply) return;
    playerApply();
    // A stride of n plays n steps per tick, each one applied. The loop stops on halt, when the
    // script is gone, or when a step has nothing to apply.
    for (int i = 1; i < stride; ++i) {
        if (halt || !script()) break;
        playerStep();
        if (!a.pendingApply) break;
        playerApply();
    }
}

// Places the object from the game tick and orbVal using sums of sines and cosines: x stays within
// 160±130 and y within 60±60. k (8 to 15, from orbVal's low three bits) sets the speed.
void SceneObject::applyWander() {
    const double o = orbVal;
    const double k = static_cast<double>((orbVal & 7) + 8);
    const double t = static_cast<double>(world.gameTick());
    const double a = std::abs(4 * o) + t;
    const double b = std::abs(2 * o) + t;
    posX =
        fdlibm::sin(a * 0.003574533 * k + 3 * o) * 65 + 160 + fdlibm::cos(b * 0.004974533 * k + 4 * o) * 65;
    posY = fdlibm::cos(b * 0.005874533 * k + 6 * o) * 30 + 60 + fdlibm::sin(a * 0.004174533 * k + 3 * o) * 30;
}

void SceneObject::collide(GameObject& other) {
    // Collisions with objects that are not SceneObjects are ignored.
    if (auto* o = dynamic_cast<SceneObject*>(&other)) collide(*o);
}

void SceneObject::free() {
    // onFree runs before the animation is dropped, so the hook still sees it.
    if (onFree) onFree(*this);
    curAnimation = nullptr;
    animationState.reader.load(nullptr);
}

}  // namespace kst
