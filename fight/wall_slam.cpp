/*
 * Handles a fighter striking an arena wall. A fast enough hit on a recoiling or defeated fighter
 * breaks the wall: the fighter enters WALLDAMAGE and is pinned to that wall, with debris, a sound,
 * a screen shake and an effect event. Otherwise a wall animation that deals no hazard damage only
 * flashes.
 */
#include "fight/wall_slam.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/random.h"
#include "fight/object_world.h"
#include "formats/bk_scene.h"

namespace kst {

using num::trunc;

namespace {

constexpr const char* kWallSlamString = "hQ1-hQ7-x-3Q5-x-2L5-x-2M900";
constexpr const char* kWallFlashString = "brwA1-brwB1-brwD1-brwE0-brwD4-brwC2-brwB2-brwA2";

}  // namespace

void wallSlam(SceneObject& vo, int wall) {
    FighterRecord* vp = fighterOf(&vo);
    if (!vp || !vo.world.inFight()) return;
    FighterRecord& v = *vp;
    ObjectWorld& world = vo.world;
    SceneObject* eo = vo.enemy();
    const bool enemyCw = eo && eo->frameIsSet(AnimTag::CW);
    // A CW-tagged enemy frame forces the slam, even on a grabbed or high fighter, at a fixed speed
    // of 7.
    if (!enemyCw && (v.isGrabbed || vo.posY >= 180)) return;
    double s = enemyCw ? 7 : std::abs(vo.velX) / vo.horizontalVelocityModifier;
    // Slow contacts of speed 2 or less do nothing at all, not even the flash.
    if (s <= 2) return;
    double tolerance = (world.arenaIndex() == 2 && world.match().hazards) ? 5 : 7;
    // The extra half rounds the speed up. With tolerance 7, a speed of 6.6 passes and 6.4 does
    // not, and the forced 7 always passes.
    if (s + 0.5 > tolerance && (v.state == FighterState::RECOIL || v.state == FighterState::DEFEAT)) {
        v.state = FighterState::WALLDAMAGE;
        if (vo.posY >= kFloorY) vo.posY -= 10;
        world.spawnSceneAnimation(20 + wall, 0, 0, 0, true);
        if (SceneObject* a = world.spawnSceneAnimation(22, vo.posX, vo.posY, 2, false)) a->attachTo(vo.id);
        Random& rnd = vo.world.visualRand();
        int pieces = 3 + static_cast<int>(rnd.nextInt(2));
        int spriteH = vo.size().second;
        for (int k = 0; k < pieces; ++k) {
            int anim = 24 + static_cast<int>(rnd.nextInt(2));
            double y = vo.posY - spriteH + (static_cast<double>(rnd.nextInt(20)) - 10) + 25 * k;
            world.spawnSceneAnimation(anim, vo.posX, y, 1, false);
        }
        SoundParams p;
        // Panning follows x: at 320 it is 50 minus 25, so 25, clamped to -100..100.
        p.panning = static_cast<int>(std::clamp<int64_t>(trunc(vo.posX * 100 / 640) - 25, -100, 100));
        vo.world.playSound(36, p);
        harSetAnimation(vo, har_move::HIT_REACTION, false);
        vo.setCustomString(kWallSlamString);
        vo.setRepeat(false);
        vo.world.shakeScreen(static_cast<int>(trunc(3 * std::abs(vo.velX))), 0);
        world.emitFx({FxType::WALL_SLAM, wall ? 300.0 : 20.0, vo.posY - 40, 5 * s, wall ? 1 : -1, v.player,
                      world.sceneId()});
        vo.posX = wall ? 298 : 22;
        vo.direction = wall ? 1 : -1;
        return;
    }
    const BkInfo* w = world.sceneAnimation(20 + wall);
    if (w && w->hazardDamage == 0) {
        if (SceneObject* flash = world.spawnSceneAnimation(20 + wall, 0, 0, 0, true)) {
            flash->setCustomString(kWallFlashString);
            flash->setRepeat(false);
        }
    }
}

}  // namespace kst
