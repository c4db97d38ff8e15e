#pragma once
// The fighter: a scene object whose record and callbacks are the fighter logic
// (input, physics, per-tick bookkeeping, animation end, hits).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/match_settings.h"
#include "fight/fight_context.h"
#include "fight/fighter_stats.h"
#include "fight/fx_event.h"
#include "fight/input_history.h"
#include "fight/move_search.h"
#include "fight/scene_object.h"
#include "formats/fighter.h"

namespace kst {

struct BkInfo;

enum class FighterState : int {
    NONE = 0,
    STANDING = 1,
    WALKTO = 2,
    WALKFROM = 3,
    CROUCHING = 4,
    CROUCHBLOCK = 5,
    JUMPING = 6,
    RECOIL = 7,
    STANDING_UP = 8,
    STUNNED = 9,
    BLOCKSTUN = 10,
    VICTORY = 11,
    DEFEAT = 12,
    SCRAP = 13,
    DESTRUCTION = 14,
    WALLDAMAGE = 15,
    DONE = 16,
};

enum class FighterEventType : int {
    JUMP = 0,
    AIR_TURN = 1,
    WALK = 2,
    AIR_ATTACK_DONE = 3,
    ATTACK = 4,
    ENEMY_BLOCK = 5,
    ENEMY_BLOCK_PROJECTILE = 6,
    BLOCK = 7,
    BLOCK_PROJECTILE = 8,
    LAND_HIT = 9,
    LAND_HIT_PROJECTILE = 10,
    TAKE_HIT = 11,
    TAKE_HIT_PROJECTILE = 12,
    HAZARD_HIT = 13,
    ENEMY_HAZARD_HIT = 14,
    STUN = 15,
    ENEMY_STUN = 16,
    RECOVER = 17,
    HIT_WALL = 18,
    LAND = 19,
    DEFEAT = 20,
    SCRAP = 21,
    DESTRUCTION = 22,
    DONE = 23,
};

struct FighterEvent {
    FighterEventType type = FighterEventType::JUMP;
    int playerId = 0;
    const FighterMove* move = nullptr;
    int direction = 0;
    int wall = 0;
    const BkInfo* info = nullptr;
};

// Fixed move slots the engine plays by number.
namespace har_move {
inline constexpr int JUMP = 1;
inline constexpr int GET_UP = 2;
inline constexpr int STUNNED = 3;
inline constexpr int CROUCH = 4;
inline constexpr int BLOCK = 5;
inline constexpr int CROUCH_BLOCK = 6;
inline constexpr int OIL = 7;
inline constexpr int BLOCK_SPARK = 8;
inline constexpr int HIT_REACTION = 9;
inline constexpr int WALK = 10;
inline constexpr int STAND = 11;
inline constexpr int VICTORY_POSE = 48;
inline constexpr int KNOCKED_OUT = 49;
}  // namespace har_move

class FighterRecord : public ObjectUserdata, public FighterLink, public MoveAvailability {
  public:
    UserdataKind kind() const override { return UserdataKind::FIGHTER; }

    SceneObject* obj = nullptr;  // the record lives inside its object
    PilotStats pilot;

    int id = 0;  // robot id
    int player = 0;
    int pilotId = 0;
    std::shared_ptr<FighterData> afData;  // this fighter's own copy
    bool wayDown = false;

    FighterState state = FighterState::STANDING;
    int executingMove = 0;
    int close = 0;

    int damageDone = 0, damageReceived = 0;
    int lastDamageValue = 0, lastStunValue = 0, lastHitRawDamage = 0;
    int inStasisTicks = 0;
    int throwDuration = 0;
    int blockDuration = 0;
    int isGrabbed = 0;
    bool cornerpushVelApplied = false, cornerpushEnabled = false;
    std::vector<int> rehits;
    bool rehitCombo = false;
    int airAttacked = 0;

    int isWallhugging = 0;
    int height = 55;

    InputHistory input;
    int heldScreenDigit = 5;  // the raw held direction of the last value

    FighterStats stats;
    double health = 0;
    int healthMax = 1;
    int endurance = 0;
    int enduranceMax = 1;
    int stunFactor = 0;
    int stunTimer = 0;

    int pPalRef = 0, pHarSwitch = 0;
    int pFadeOutTicks = 0, pFadeOutTicksLeft = 0, pFadeInTicks = 0, pFadeInTicksLeft = 0,
        pSustainTicksLeft = 0;
    int pColorFn = 0;

    double walkDestination = -1;
    int walkDoneAnim = 0;
    uint32_t walkDoneTick = 0;

    int customDefeatAnimation = 0;
    std::vector<std::function<void(const FighterEvent&)>> hooks;
    std::function<void(const FighterEvent&)> controllerHook;
    std::map<int, int> disabledAnimations;
    // Trail ghost pictures by move and sprite.
    std::map<std::pair<int, int>, std::shared_ptr<AnimationData>> trailCache;
    MoveTable moves;  // what recognition reads; disabled moves carry "!"

    // FighterLink
    int playerId() const override { return player; }
    void switchAnimation(SceneObject& self, int move) override;
    void walkTo(SceneObject& self, double targetX) override;
    void land(SceneObject& self) override;
    void followThrow(SceneObject& self, const std::string& footer, uint32_t tick) override;
    bool inStasis() const override { return inStasisTicks > 0; }
    int heldDigit() const override { return heldScreenDigit; }
    const std::string* moveFooter(int moveId) const override;
    bool inFront() const override { return isExecuting(); }
    double healthValue() const override { return health; }

    // MoveAvailability
    bool available(int moveId) const override;

    const FighterMove* move(int moveId) const { return afData ? afMove(*afData, moveId) : nullptr; }
    const FighterMove* currentMove() const;
    int animationId() const { return obj && obj->curAnimation ? obj->curAnimation->id : -1; }
    SceneObject* enemyObject() const { return obj ? obj->enemy() : nullptr; }
    FighterRecord* enemy() const;
    void emit(FighterEventType type, const FighterMove* move = nullptr, int direction = 0, int wall = 0,
              const BkInfo* info = nullptr);

    // Queries.
    int healthPercent() const;
    bool isExecuting() const;
    bool isIdle() const;
    bool isCrouching() const {
        return state == FighterState::CROUCHING || state == FighterState::CROUCHBLOCK;
    }
    bool isWalking() const { return state == FighterState::WALKTO || state == FighterState::WALKFROM; }
    bool alive() const { return health > 0; }
    bool bothAlive() const;
    bool stunned() const { return endurance < 0 || endurance >= enduranceMax; }
};

struct FighterSetup {
    std::shared_ptr<const FighterData> data;  // copied: each fighter gets its own
    int robotId = 0;
    int pilotId = 0;
    int player = 0;
    int facing = 1;
    bool wayDown = false;
    PilotStats pilot;
    double x = 110, y = kFloorY;
};

// Builds a fighter object (not yet added to the game).
std::shared_ptr<SceneObject> createFighter(ObjectWorld& world, AnimationScriptCache& scripts,
                                           const FighterSetup& setup);

FighterRecord* fighterOf(SceneObject* o);
const FighterRecord* fighterOf(const SceneObject* o);

// The m tag of a fighter or of its projectiles: a projectile, or debris for the shared effect moves.
void fighterSpawn(FighterRecord& r, SceneObject& spawner, const SpawnRequest& req);
// The fighter's projectiles playing animId end.
void fighterDestroy(FighterRecord& r, int animId);

// Resets a fighter for a new round.
void resetFighter(SceneObject& o);
// Changes a fighter's move; runs one object tick at once so the first frame applies.
void harSetAnimation(SceneObject& o, int moveId, bool repeat, int stride = 1);
void harFaceEnemy(SceneObject& o);
// One input value.
int harAct(SceneObject& o, int value);
void harMove(SceneObject& o);
void harDynamicTick(SceneObject& o);
void harFinished(SceneObject& o);
void harLandingDust(SceneObject& o, double power, bool withSound);
// The one-colour picture of a fighter's sprite that its trail leaves behind; none without that sprite.
std::shared_ptr<AnimationData> trailGhostAnimation(FighterRecord& r, int animId, int sprite);

// Arena rules run every tick before hits.
void closeCheck(SceneObject& a, SceneObject& b);
void pushApart(SceneObject& p0, SceneObject& p1);

}  // namespace kst
