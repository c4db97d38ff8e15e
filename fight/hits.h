#pragma once
// Hits between fighters, projectiles and hazards: the pixel test, blocking,
// damage and stun, throws and reactions.
#include "fight/fighter.h"

namespace kst {

struct BkInfo;

// A scene animation started by the arena (hazards, walls, dust, announcements).
class SceneAnimationRecord : public ObjectUserdata {
  public:
    UserdataKind kind() const override { return UserdataKind::SCENE; }
    int animId = 0;
    const BkInfo* info = nullptr;
};

struct Contact {
    int x = 0, y = 0;
};

// The hit points of `a`'s shown sprite against `v`'s pixels. Attacks only hit
// indices below 96; `anyOpaque` counts every opaque pixel (the hazard chain test).
bool pixelTest(const SceneObject& a, const SceneObject& v, bool anyOpaque, Contact* contact);

// The onCollide of fighters.
void fighterCollide(SceneObject& f, SceneObject& other);
// A attacks V; returns whether a throw landed.
bool fighterAttack(SceneObject& a, SceneObject& v, bool reentry);
void projectileHit(SceneObject& p, SceneObject& v);
void hazardHit(SceneObject& h, SceneObject& v);

bool invulnerableTo(const FighterRecord& v, int category);
bool throwProof(const FighterRecord& v);
bool canBlock(const FighterRecord& v, int category);
bool withinReach(const FighterRecord& a, const FighterMove& m);

// Shared with the fighter's own upkeep (the landing of a throw).
void emitFx(const FighterRecord& r, FxType type, double x, double y, double power, int dir, int player);
bool godMode(const FighterRecord& r);
// The knock-out consequences of a hit that leaves health at 0.
void knockedOut(FighterRecord& v, int slow);

}  // namespace kst
