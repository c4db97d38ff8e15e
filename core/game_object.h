#pragma once
// What the game state needs of a scene object. Fighters, projectiles and scene
// animations implement it; the game state steps, pairs, draws and frees them
// through these calls only, and refers to them by id.
#include <cstdint>

namespace kst {

class DrawTarget;
class PaletteTarget;

// Unique per game state, from 1; 0 stands for no object.
using ObjectId = uint32_t;

class GameObject {
  public:
    explicit GameObject(ObjectId id) : id_(id) {}
    virtual ~GameObject() = default;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }

    // Collision classes: who may collide with whom, and the overlapping bit mask.
    virtual int collisionGroup() const = 0;
    virtual int collisionLayers() const = 0;
    // The animation being played, -1 for none.
    virtual int animationId() const = 0;
    virtual bool isFinished() const = 0;
    // The horizontal position, for sounds that follow the object.
    virtual double trackX() const = 0;
    // Interface objects draw under the overlay tag.
    virtual bool isHud() const = 0;

    virtual void snapshotPosition() = 0;
    virtual void staticTick() = 0;
    virtual void dynamicTickAdvance() = 0;
    virtual void move() = 0;
    virtual void collide(GameObject& other) = 0;
    virtual void dynamicTickApply() = 0;
    virtual void paletteTransformRegister(PaletteTarget& palette) = 0;
    virtual void render(DrawTarget& draw) = 0;
    virtual void renderShadow(DrawTarget& draw) = 0;
    // Releases what the object holds; called once when it leaves the list.
    virtual void free() = 0;

    // Asked only of the objects the player slots name as their robots.
    // In front: executing a move or defeated, so the attacker covers the defender.
    virtual bool robotInFront() const { return false; }
    virtual double robotHealth() const { return 0.0; }

  private:
    ObjectId id_;
};

}  // namespace kst
