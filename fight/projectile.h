#pragma once
// Projectiles a fighter spawns with m, their motion, their end rule, and the
// controllable velocity of cx and cy.
#include <memory>

#include "fight/scene_object.h"
#include "formats/fighter.h"

namespace kst {

class ProjectileRecord : public ObjectUserdata {
  public:
    UserdataKind kind() const override { return UserdataKind::PROJECTILE; }
    int playerId = 0;  // the owner
    std::shared_ptr<const FighterData> afData;
    bool wallBounce = false;
    bool groundFreeze = false;
    bool invincible = false;
    bool hasHit = false;
    uint32_t parentId = 0;
    uint32_t ownerId = 0;  // the owner's fighter object
};

// What a projectile takes from the fighter that spawns it.
struct ProjectileOwner {
    SceneObject* fighter = nullptr;  // the owning fighter's object
    std::shared_ptr<const FighterData> afData;
    int playerId = 0;
    int robotId = 0;
    bool finishing = false;  // owner in SCRAP or DESTRUCTION: the projectile cannot be stopped
    int enemySideBit = 0;    // layer bit of the enemy fighter (4 or 8)
};

// Creates and adds a projectile for a spawn request; none when the move is missing.
SceneObject* spawnProjectile(SceneObject& spawner, const SpawnRequest& req, const ProjectileOwner& owner);

// Motion and end rule, installed as the projectile's onMove and onFinish.
void projectileMove(SceneObject& p);
void projectileEndRule(SceneObject& p);

// cx / cy: the held direction (screen digit for projectiles, facing-relative
// for fighters) accelerates the controllable velocity; without cx it is zeroed.
void applyControllableVelocity(SceneObject& o, int heldDigit, bool isProjectile);

// Debris and sparks: bounce off walls and floor, come to rest and stay.
void debrisMove(SceneObject& d);

}  // namespace kst
