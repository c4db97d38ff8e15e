/*
 * Spawns debris for a hit on a fighter: oil drops that scale with the hit's strength, and up to
 * three armour pieces for the hardest hits. Each piece is a non-repeating scene object with a
 * random velocity, added to the victim's world. All randomness comes from the world's visual
 * generator.
 */
#include "fight/debris.h"

#include "core/random.h"
#include "fight/object_kinds.h"
#include "fight/object_world.h"
#include "fight/projectile.h"

namespace kst {

void debrisBurst(SceneObject& vo, int strength, double x, double y) {
    FighterRecord* vp = fighterOf(&vo);
    // Only fighters shed debris; any other object returns without a burst.
    if (!vp) return;
    FighterRecord& v = *vp;
    Random& rnd = vo.world.visualRand();
    const FighterRecord* e = v.enemy();
    const bool destruction =
        v.state == FighterState::DESTRUCTION || (e && e->state == FighterState::DESTRUCTION);
    auto velocity = [&](double& vx, double& vy) {
        double u1 = rnd.nextFloat() * 4 - 2, u2 = rnd.nextFloat() * 4 - 2;
        if (destruction) {
            vx = -10 * u1;
            vy = 10 * u2;
        } else {
            // One in four normal pieces flies against the victim's facing: u1 = 1.5 facing 1 gives
            // vx 6, or -6 when flipped.
            double flip = rnd.nextInt(4) == 0 ? -1 : 1;
            vx = u1 * 4 * vo.direction * flip;
            vy = 3 * u2;
        }
    };
    auto piece = [&](const FighterMove* mv, double gravity, bool big) {
        if (!mv) return;
        auto d = std::make_shared<SceneObject>(vo.world, vo.scripts(), x, y);
        d->setAnimation(&mv->ani);
        // Pieces play their move once: a looping drop would never leave the
        // scene and hits would pile them up to the object cap.
        d->setRepeat(false);
        velocity(d->velX, d->velY);
        d->gravity = gravity;
        d->layers = layer::DEBRIS;
        d->group = big ? group::DEBRIS : group::DEFAULT;
        if (big) {
            d->palOffset = vo.palOffset;
            d->palLimit = vo.palLimit;
            d->castShadow = true;
        }
        d->kind = ObjectKind::DEBRIS;
        bindBehaviour(*d);
        vo.world.addObject(std::move(d), 2);
    };
    // One oil drop per three points of strength, rounded down, so strength 10 gives 3 drops.
    for (int i = 0; i < strength / 3; ++i) {
        piece(v.move(har_move::OIL), (rnd.nextInt(30) + 40) / 100.0, false);
    }
    // Armour starts at strength 12: 12–13 give one piece, 14–15 give two, 16 and up give three,
    // each of move 12, 13 or 14 at random.
    int big = strength >= 16 ? 3 : strength >= 14 ? 2 : strength >= 12 ? 1 : 0;
    for (int i = 0; i < big; ++i) piece(v.move(12 + static_cast<int>(rnd.nextInt(3))), 1, true);
}

}  // namespace kst
