#pragma once
// Everything that moves or animates in a scene: fighters, projectiles, scenery,
// hazards, debris, sparks and trail ghosts. An object plays one animation string
// at a time through its own cursor, applies the current frame's tags, and leaves
// the rest of its behaviour to callbacks its creator installs.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/game_object.h"
#include "core/palette_target.h"
#include "core/vga.h"
#include "formats/anim_reader.h"
#include "formats/animation_data.h"

namespace kst {

class AnimationScriptCache;
class DrawTarget;
class ObjectWorld;
class SceneObject;

// Effect bits (hasEffect tests the union of frame and animation effects).
namespace effect {
inline constexpr int TRAIL_GHOST = 1;
inline constexpr int DARK_TINT = 2;
inline constexpr int POSITION_TINT = 4;
inline constexpr int STASIS = 8;
inline constexpr int SPAWN_GLOW = 16;
inline constexpr int GLOW = 32;
inline constexpr int TRAIL = 64;
inline constexpr int ADDITIVE = 128;
inline constexpr int FIGHTER = 256;
}  // namespace effect

// Collision classes.
namespace group {
inline constexpr int DEFAULT = 1;
inline constexpr int FIGHTER = 2;
inline constexpr int DEBRIS = 4;
inline constexpr int PROJECTILE = 8;
inline constexpr int HAZARD = 16;
inline constexpr int ANNOUNCEMENT = 32;
}  // namespace group

namespace layer {
inline constexpr int DEFAULT = 1;
inline constexpr int FIGHTERS = 2;
inline constexpr int PLAYER0 = 4;
inline constexpr int PLAYER1 = 8;
inline constexpr int DEBRIS = 16;
inline constexpr int PROJECTILE = 32;
inline constexpr int SCENERY = 64;
}  // namespace layer

inline constexpr int kFloorY = 190;
inline constexpr int kWallLeft = 20;
inline constexpr int kWallRight = 300;
inline constexpr int kArenaMiddle = 160;

// Per-frame drawing state, reset on entering every frame.
struct SpriteState {
    int flipmode = 0;  // 1 horizontal mirror, 2 vertical mirror
    int timer = 0;
    int duration = 0;
    int screenShakeHorizontal = 0, screenShakeVertical = 0;
    int oCorrectionX = 0, oCorrectionY = 0;
    int blendStart = 255, blendFinish = 255;
    int palRefIndex = 0, palEntryCount = 0, palStartIndex = 0, palBegin = 0, palEnd = 0;
    bool palTint = false;
    bool palTricksOff = false;
    bool bdFlag = false;
};

// What a spawn hook receives (the m tag and its companions).
struct SpawnRequest {
    int animId = 0;
    int x = 0, y = 0;
    double vx = 0, vy = 0;
    int flags = 0;  // mp
    bool ms = false;
    double gravity = 0;
};

struct AnimationState {
    bool enteredFrame = false;
    ScriptReader reader;
    int phase = 0;  // 0 not started, 1 playing, 2 finished
    bool repeat = false;
    bool reverse = false;
    bool disableD = false;
    bool shadowCornerHack = false;
    bool pendingApply = false;
    bool fromSpawn = false;
    int palCopyEntries = 0, palCopyStart = 0, palCopyCount = 0;
    uint32_t enemyObjId = 0;
    std::function<void(SceneObject&, const SpawnRequest&)> spawn;
    std::function<void(SceneObject&, int)> destroy;
    std::function<void(SceneObject&, int animId, int ticks)> disable;
};

// What an object is. The kind binds the object's behaviour when it is made and
// again when a saved match brings it back; objects of no kind (viewers, tests)
// bring their own and never enter a saved match.
enum class ObjectKind : uint8_t {
    NONE = 0,
    FIGHTER = 1,
    PROJECTILE = 2,
    DEBRIS = 3,  // oil and armour pieces that bounce and settle
    SPARK = 4,   // a block spark: plays in place
    SCENE_ANIMATION = 5,
    HAZARD = 6,
    ANNOUNCEMENT = 7,
    ROUND_MARKER = 8,
    TRAIL_GHOST = 9,
};
inline constexpr int kLastObjectKind = 9;

// What an object's owner record is.
enum class UserdataKind { NONE, FIGHTER, PROJECTILE, SCENE, TRAIL_GHOST };

class ObjectUserdata {
  public:
    virtual ~ObjectUserdata() = default;
    virtual UserdataKind kind() const = 0;
};

// What the animation player asks of the fighter that owns an object (or of the
// enemy fighter). Fighters install it; other objects have none.
class FighterLink {
  public:
    virtual ~FighterLink() = default;
    virtual int playerId() const = 0;
    // Switches to move n (bj), turning to face the enemy for n = 2.
    virtual void switchAnimation(SceneObject& self, int move) = 0;
    // Starts a walk to x before the current animation goes on (bm 10).
    virtual void walkTo(SceneObject& self, double targetX) = 0;
    // The cg landing: the fighter stands.
    virtual void land(SceneObject& self) = 0;
    // ua: the victim plays the thrower's reaction string in step with it.
    virtual void followThrow(SceneObject& self, const std::string& footer, uint32_t tick) = 0;
    virtual bool inStasis() const = 0;
    // The raw held direction as a screen digit (5 for none).
    virtual int heldDigit() const = 0;
    // The move's reaction string, for ua.
    virtual const std::string* moveFooter(int moveId) const = 0;
    // Drawing order: an attacking fighter covers the defender.
    virtual bool inFront() const = 0;
    virtual double healthValue() const = 0;
};

class SceneObject : public GameObject {
  public:
    SceneObject(ObjectWorld& world, AnimationScriptCache& scripts, double x, double y, double vx = 0,
                double vy = 0);
    // An object that takes a given id (a saved match brought back) rather than the next one.
    SceneObject(ObjectWorld& world, AnimationScriptCache& scripts, ObjectId givenId);
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const uint32_t id;
    ObjectWorld& world;
    ObjectKind kind = ObjectKind::NONE;

    double startX = 0, startY = 0;
    double posX = 0, posY = 0;
    bool hasSnapshot = false;
    double prevPosX = 0, prevPosY = 0;
    double velX = 0, velY = 0;
    double cvelX = 0, cvelY = 0;
    double horizontalVelocityModifier = 1, verticalVelocityModifier = 1;
    int direction = 1;
    int group = group::DEFAULT;
    int layers = layer::DEFAULT;
    bool wallCollision = false;
    bool hitPixelsDisabled = false;
    bool crossupProtection = false;
    bool shouldHitpause = false;
    int qCounter = 0, qVal = 0, canHit = 0;
    int orbVal = 0;
    double xPercent = 1, yPercent = 1;
    double gravity = 0;
    int frameVideoEffects = 0, animationVideoEffects = 0;
    int objectFlags = 0;
    const AnimationData* curAnimation = nullptr;
    int curSpriteId = -1;
    const std::array<uint8_t, 30>* soundTranslationTable = nullptr;
    bool spriteOverride = false;
    uint32_t attachedToId = 0;
    int palOffset = 0, palLimit = 255;
    bool halt = false;
    int haltTicks = 0;
    int stride = 1;
    bool castShadow = false;
    int oShadowCorrection = 0;
    bool hudLayer = false;
    bool spritelessPaletteFx = false;
    SpriteState spriteState;
    AnimationState animationState;
    double slideVelX = 0, slideVelY = 0;
    int slideTimer = 0;
    uint32_t age = 0;
    std::shared_ptr<ObjectUserdata> userdata;
    FighterLink* fighter = nullptr;  // set on fighters
    double interpOffsetX = 0, interpOffsetY = 0;

    std::function<void(SceneObject&)> onFree;
    std::function<int(SceneObject&, int)> onAct;
    std::function<void(SceneObject&)> onStaticTick;
    std::function<void(SceneObject&)> onDynamicTick;
    std::function<void(SceneObject&, SceneObject&)> onCollide;
    std::function<void(SceneObject&)> onFinish;
    std::function<void(SceneObject&)> onMove;
    PaletteEffect paletteTransform;

    // Position.
    int px() const { return static_cast<int>(posX); }
    int py() const { return static_cast<int>(posY); }
    void setPos(double x, double y);
    void setVel(double vx, double vy) {
        velX = vx;
        velY = vy;
    }
    double distance(const SceneObject& other) const;
    // The shown sprite's width and height, or 0 and 0.
    std::pair<int, int> size() const;
    bool isAirborne() const;
    void attachTo(uint32_t other) { attachedToId = other; }

    // Effects.
    bool hasEffect(int bits) const { return ((frameVideoEffects | animationVideoEffects) & bits) != 0; }
    void addAnimationEffects(int bits) { animationVideoEffects |= bits; }
    void delAnimationEffects(int bits) { animationVideoEffects &= ~bits; }
    void setAnimationEffects(int bits) { animationVideoEffects = bits; }

    // Player control.
    void setAnimation(const AnimationData* ani);
    // Plays another string over the same sprites.
    void setCustomString(std::string_view text);
    void setRepeat(bool on) { animationState.repeat = on; }
    bool getRepeat() const { return animationState.repeat; }
    bool isFinished() const override { return animationState.phase == 2; }
    void setFinished(bool finished);
    void setPlaybackDirection(int forward) { animationState.reverse = forward == 0; }
    void setStride(int s) { stride = s < 1 ? 1 : s; }
    void setHalt(bool on) { halt = on; }
    void setHaltTicks(int n) {
        haltTicks = n;
        halt = haltTicks > 0;
    }
    void setTickPos(int64_t t);
    void disableRewindTag(bool on) { animationState.disableD = on; }
    bool isRewindTagDisabled() const { return animationState.disableD; }
    void setSpriteOverride(bool on) { spriteOverride = on; }
    void selectSprite(int sprite) { curSpriteId = sprite; }
    void setShadowCorrectionY(int y) {
        oShadowCorrection = y;
        if (y == 0) castShadow = false;
    }
    bool frameIsSet(AnimTag tag) const { return animationState.reader.isSet(tag); }
    int frameGet(AnimTag tag) const { return animationState.reader.get(tag); }
    const AnimationFrame* currentFrame() const { return animationState.reader.frame(); }
    int64_t playerLenTicks() const;
    uint32_t playerCurrentTick() const { return animationState.reader.tick(); }
    void playerNextFrame();
    void playerGotoFrame(int index);
    int playerLastFrameLetter() const;
    // A spawned object starts at tick 1 with its first frame counted as entered.
    void playerInitSpawned();
    void disableAnimation(int animId, int ticks);
    const AnimationScript* script() const { return animationState.reader.script().get(); }
    AnimationScriptCache& scripts() const { return scripts_; }

    // Ticks.
    void dynamicTickAdvance() override;
    void dynamicTickApply() override;
    void dynamicTick() {
        dynamicTickAdvance();
        dynamicTickApply();
    }
    void staticTick() override {
        if (onStaticTick) onStaticTick(*this);
    }
    void move() override {
        if (onMove) onMove(*this);
    }
    void collide(SceneObject& other) {
        if (onCollide) onCollide(*this, other);
    }
    void collide(GameObject& other) override;
    int act(int input) { return onAct ? onAct(*this, input) : 0; }
    void free() override;

    // What the game state asks of every object.
    int collisionGroup() const override { return group; }
    int collisionLayers() const override { return layers; }
    int animationId() const override { return curAnimation ? curAnimation->id : -1; }
    double trackX() const override { return posX; }
    bool isHud() const override { return hudLayer; }
    bool robotInFront() const override { return fighter && fighter->inFront(); }
    double robotHealth() const override { return fighter ? fighter->healthValue() : 0.0; }

    // Drawing.
    void snapshotPosition() override {
        prevPosX = posX;
        prevPosY = posY;
        hasSnapshot = true;
    }
    // Interpolation between the snapshot and the position (alpha 0..1, -1 none).
    void setInterpolationOffset(double alpha);
    int opacity() const;
    void render(DrawTarget& dl) override;
    void renderShadow(DrawTarget& dl) override;
    // Registers this frame's palette effect with the palette state.
    void paletteTransformRegister(PaletteTarget& palette) override;

    // The shown sprite, or none.
    const AnimationSprite* shownSprite() const;
    SceneObject* enemy() const;

  protected:
    AnimationScriptCache& scripts_;

  private:
    bool playerStep();
    void playerApply();
    // Returns false when the apply ends early (music stop by smo 0).
    bool entryWork(const AnimationFrame& f, SceneObject* enemyObj);
    void playFrameSound(const AnimationFrame& f, SceneObject* enemyObj);
    void readDrawingTags(const AnimationFrame& f);
    void showSprite(const AnimationFrame* f);
    void resetPlayer();
    void loadString(std::string_view text);
    void applyWander();
};

}  // namespace kst
