/*
 * Applies a frame's tags to the object. playerApply runs on every applied tick and handles facing,
 * motion, wall limits and slides. entryWork runs only on the tick a frame is entered and handles
 * spawns, music, sound, drawing tags, glides, scale and effects. Entering a frame resets
 * SpriteState before any tag is read, so drawing values last one frame. Some entry tags hand
 * control to the FighterLink (bj switches the move, bm starts a walk) and return at once, leaving
 * the rest of the frame unapplied.
 */
#include "fight/scene_object.h"

#include <algorithm>
#include <cmath>

#include "core/fdlibm.h"
#include "core/numbers.h"
#include "core/palette_transforms.h"
#include "core/random.h"
#include "fight/object_world.h"

namespace kst {

using num::trunc;

namespace {

// Spawns per m tag: a string asking for more is bounded (mi comes from files).
constexpr int kMaxSpawnsPerFrame = 32;

// A 6-bit palette level widened to 8 bits.
int widenLevel(int n) {
    // The value moves up two bits and its top two bits fill the low bits: 63 becomes 255 and 32
    // becomes 130.
    return ((n << 2) | ((n & 48) >> 4)) & 255;
}

}  // namespace

void SceneObject::playerApply() {
    auto& a = animationState;
    a.pendingApply = false;
    // A spawned player started: later ticks step it like any other.
    a.fromSpawn = false;
    const AnimationFrame* fp = a.reader.frame();
    if (!fp) return;
    const AnimationFrame& f = *fp;
    SceneObject* en = enemy();

    // Bit 32 of mp reverses the frame's x/y displacement below.
    const int mp = f.get(AnimTag::MP) & 255;
    // E without AM snaps the object onto the enemy, facing the opposite way, and stops its own
    // velocity.
    if (f.has(AnimTag::E) && !f.has(AnimTag::AM) && en) {
        velX = velY = 0;
        posX = en->posX;
        posY = en->posY;
        direction = -en->direction;
    }
    // The enemy's crossupProtection is set again on every apply, so a frame without AG clears it.
    if (en) en->crossupProtection = f.has(AnimTag::AG);
    if (f.has(AnimTag::AR)) direction = -direction;
    wallCollision = false;

    // Minus tags take priority over plus tags. x moves follow facing, so x- 3 while facing -1
    // gives dx +3.
    double dy = f.has(AnimTag::Y_MINUS) ? -f.get(AnimTag::Y_MINUS) : f.get(AnimTag::Y_PLUS);
    double dx =
        f.has(AnimTag::X_MINUS) ? -f.get(AnimTag::X_MINUS) * direction : f.get(AnimTag::X_PLUS) * direction;

    // frameChanged is true only on the first apply after the cursor reached a new frame.
    const bool entered = a.reader.frameChanged();
    a.enteredFrame = entered;
    if (entered) {
        spriteState = SpriteState{};
        if (f.has(AnimTag::AC)) direction = posX > kArenaMiddle ? -1 : 1;
        hitPixelsDisabled = f.has(AnimTag::N);
        // bj gives the move switch to the fighter and abandons the rest of this apply.
        if (f.has(AnimTag::BJ) && fighter) {
            fighter->switchAnimation(*this, f.get(AnimTag::BJ));
            return;
        }
        if (f.has(AnimTag::MC)) objectFlags |= 4;
        if (f.has(AnimTag::UD)) objectFlags |= 1;
        if (f.has(AnimTag::UZ)) objectFlags |= 2;
        if (f.has(AnimTag::CP) && shouldHitpause) {
            shouldHitpause = false;
            world.hitPause();
        }
        // Tags are read in order: each mu disables the animation named by the latest mm before it,
        // for mu's value in ticks, and a mu with no mm before it is ignored. In animation 9 the
        // enemy's animations are disabled instead of this object's.
        if (f.has(AnimTag::MU)) {
            int remembered = -1;
            bool viaEnemy = curAnimation && curAnimation->id == 9;
            for (const AnimationTag& t : f.tags()) {
                if (t.key == AnimTag::MM) {
                    remembered = t.value;
                } else if (t.key == AnimTag::MU && remembered >= 0) {
                    SceneObject* target = viaEnemy ? en : this;
                    if (target) target->disableAnimation(remembered, t.value);
                }
            }
        }
        // With am and e, the target is the enemy's x minus dx, kept between the walls. With cf,
        // the target is the wall the enemy faces minus |dx| (enemy facing +1, dx 30 gives 270).
        // Either way dx is zeroed. bm 10 with a target more than 5 pixels away starts a walk and
        // resets the phase, so the frame is played again afterwards.
        if (f.has(AnimTag::BM) && en) {
            double target = -1;
            if (f.has(AnimTag::AM) && f.has(AnimTag::E)) {
                target = std::clamp(en->posX - dx, double{kWallLeft}, double{kWallRight});
                direction = en->posX < posX ? -1 : 1;
            } else if (f.has(AnimTag::CF)) {
                target = (en->direction > 0 ? kWallRight : kWallLeft) - std::abs(dx) * en->direction;
                direction = target < posX ? -1 : 1;
                a.shadowCornerHack = true;
            }
            dx = 0;
            if (f.get(AnimTag::BM) == 10 && target > 0 && std::abs(target - posX) > 5 && fighter) {
                fighter->walkTo(*this, target);
                a.phase = 0;
                return;
            }
        }
    }

    // h stops the controllable velocity as well as the normal velocity.
    if (f.has(AnimTag::H)) velX = velY = cvelX = cvelY = 0;
    if (f.has(AnimTag::G)) {
        velY = 0;
        posY = kFloorY;
    }
    // Held 4, 7 or 1 means left and 6, 9 or 3 means right. Turning also negates velX and dx.
    if (f.has(AnimTag::AD) && fighter) {
        int held = fighter->heldDigit();
        int want = (held == 4 || held == 7 || held == 1) ? -1 : (held == 6 || held == 9 || held == 3) ? 1 : 0;
        if (want != 0 && want != direction) {
            direction = want;
            velX = -velX;
            dx = -dx;
        }
    }
    // Held 6 or 4 places the object a random distance within 30 pixels of that wall. With no such
    // direction held, the object jumps to 40 pixels past the enemy on the enemy's other side.
    if (f.has(AnimTag::AT)) {
        int held = fighter ? fighter->heldDigit() : 5;
        if (held == 6) {
            posX = kWallRight - static_cast<double>(world.rand().nextInt(30));
        } else if (held == 4) {
            posX = kWallLeft + static_cast<double>(world.rand().nextInt(30));
        } else if (en) {
            posX = posX > en->posX ? en->posX - 40 : en->posX + 40;
        }
    }
    // With v, the displacement becomes velocity, with both axes scaled by
    // horizontalVelocityModifier. Without v the object moves at once; a fighter without ab stops
    // at the walls, and with e the enemy is pushed back by the overshoot.
    if (dx != 0 || dy != 0) {
        double s = (mp & 32) ? -1 : 1;
        if (f.has(AnimTag::V)) {
            velX = dx * s * horizontalVelocityModifier;
            velY = dy * horizontalVelocityModifier;
        } else {
            posX += dx * s;
            if (!f.has(AnimTag::AB) && group == group::FIGHTER) {
                if (posX < kWallLeft) {
                    double push = kWallLeft - posX;
                    posX = kWallLeft;
                    if (f.has(AnimTag::E) && en) en->posX += push;
                    wallCollision = true;
                } else if (posX > kWallRight) {
                    double push = posX - kWallRight;
                    posX = kWallRight;
                    if (f.has(AnimTag::E) && en) en->posX -= push;
                    wallCollision = true;
                }
            }
            posY += dy;
        }
    }
    // Slides come from x=/y= glides and add one step per tick until slideTimer runs out.
    if (slideTimer > 0) {
        posX += slideVelX;
        posY += slideVelY;
        --slideTimer;
    }
    if (group == group::FIGHTER && en && !f.has(AnimTag::AB)) {
        posX = std::clamp(posX, double{kWallLeft}, double{kWallRight});
    }
    // When entryWork ends early (smo 0), the wander, bu, cg and timer steps are skipped for this
    // apply.
    if (entered && !entryWork(f, en)) return;
    if (f.has(AnimTag::AS)) {
        applyWander();
        velX = velY = 0;
    }
    // With upward velocity, velX is chosen so that x reaches 160 after twice the upward speed in
    // ticks: posX 100 with velY -5 gives velX 6. Otherwise x is set to 160 directly.
    if (f.has(AnimTag::BU)) {
        if (velY < 0) {
            velX = (kArenaMiddle - posX) / (-2 * velY);
        } else {
            posX = kArenaMiddle;
        }
    }
    if (f.has(AnimTag::CG)) {
        // In the air the frame's d loop holds the landing pose; on the floor
        // the loop ends and the fighter stands.
        if (posY < kFloorY) {
            a.disableD = false;
        } else {
            a.disableD = true;
            posY = kFloorY;
            velY = 0;
            if (fighter) fighter->land(*this);
        }
    }
    // The sprite timer that drives fades does not count while an active d loop holds the frame.
    if (!(f.has(AnimTag::D) && !a.disableD)) ++spriteState.timer;
}

bool SceneObject::entryWork(const AnimationFrame& f, SceneObject* en) {
    auto& a = animationState;
    if (f.has(AnimTag::M) && a.spawn) {
        // mi is clamped to 0..32; a count of 0 spawns nothing.
        int count = f.has(AnimTag::MI) ? f.get(AnimTag::MI) : 1;
        count = std::clamp(count, 0, kMaxSpawnsPerFrame);
        // mx is facing-relative from the start position. Without mx or my, that coordinate is 0
        // and not the start position.
        double x = f.has(AnimTag::MX) ? startX + f.get(AnimTag::MX) * direction : 0;
        double y = f.has(AnimTag::MY) ? startY + f.get(AnimTag::MY) : 0;
        double vx = 0, vy = 0;
        // The ma angle, in radians, gives a unit direction vector rounded to float precision.
        if (f.has(AnimTag::MA)) {
            double angle = f.get(AnimTag::MA);
            vx = num::f32(fdlibm::cos(angle));
            vy = num::f32(fdlibm::sin(angle));
        }
        double gravity = f.has(AnimTag::MG) ? f.get(AnimTag::MG) : 0;
        for (int i = 0; i < count; ++i) {
            // A margin wider than half the screen would give a negative span: no spread.
            if (f.has(AnimTag::MRX)) {
                // The spread width is 320 minus twice the margin, with mm overriding the margin on
                // both axes. For example, mrx 40 without mm gives x = nextInt(240) + 40.
                int m = f.has(AnimTag::MM) ? f.get(AnimTag::MM) : f.get(AnimTag::MRX);
                x = static_cast<double>(world.rand().nextInt(std::max(0, 320 - 2 * m))) + f.get(AnimTag::MRX);
            }
            if (f.has(AnimTag::MRY)) {
                int m = f.has(AnimTag::MM) ? f.get(AnimTag::MM) : f.get(AnimTag::MRY);
                y = static_cast<double>(world.rand().nextInt(std::max(0, 320 - 2 * m))) + f.get(AnimTag::MRY);
            }
            SpawnRequest req;
            req.animId = f.get(AnimTag::M);
            req.x = static_cast<int>(trunc(x));
            req.y = static_cast<int>(trunc(y));
            req.vx = vx;
            req.vy = vy;
            req.flags = f.get(AnimTag::MP) & 255;
            req.ms = f.has(AnimTag::MS);
            req.gravity = gravity;
            a.spawn(*this, req);
        }
    }
    // md passes its value to the destroy hook installed by the object's creator.
    if (f.has(AnimTag::MD) && a.destroy) a.destroy(*this, f.get(AnimTag::MD));
    if (f.has(AnimTag::SMO)) {
        // smo 0 stops the music and ends entry work at once, so sound, drawing tags, effects and
        // the sprite change are skipped for this frame. Any other value plays that music index.
        int n = f.get(AnimTag::SMO);
        if (n == 0) {
            world.stopMusic();
            return false;
        }
        world.playMusicIndex(n);
    }
    if (f.has(AnimTag::SMF)) world.stopMusic();
    if (f.has(AnimTag::S) && soundTranslationTable) playFrameSound(f, en);
    readDrawingTags(f);
    // ua makes the enemy fighter play this move's reaction string, starting at this object's
    // current tick so the two stay in step.
    if (f.has(AnimTag::UA) && en && en->fighter && fighter && curAnimation) {
        if (const std::string* footer = fighter->moveFooter(curAnimation->id)) {
            en->fighter->followThrow(*en, *footer, a.reader.tick());
        }
    }
    if (f.has(AnimTag::Y)) yPercent = f.get(AnimTag::Y) / 100.0;
    const AnimationScript* s = script();
    const uint32_t tick = a.reader.tick();
    // x= and y= cancel all velocity and any running slide before gliding.
    if (f.has(AnimTag::X_EQ) || f.has(AnimTag::Y_EQ)) {
        velX = velY = 0;
        slideVelX = slideVelY = 0;
        slideTimer = 0;
    }
    // The position is set to origin + value * dir. If a later frame has the same tag, the object
    // slides there linearly until that frame starts. For example, startX 100 with x= 10 now and x=
    // 40 fifteen ticks later gives posX 110 and slideVel 2 for 15 ticks. Both axes share
    // slideTimer, so the y glide's timer wins.
    auto glide = [&](AnimTag tag, double origin, double dir, double& pos, double& slideVel) {
        pos = origin + f.get(tag) * dir;
        int idx = s->nextFrameWithTag(tag, tick);
        if (idx < 0) return;
        double target = origin + s->frame(idx)->get(tag) * dir;
        int64_t ticks = s->starts()[idx] - static_cast<int64_t>(tick);
        if (target != pos && ticks > 0) {
            slideVel = (target - pos) / static_cast<double>(ticks);
            slideTimer = static_cast<int>(std::min<int64_t>(ticks, INT32_MAX));
        }
    };
    if (f.has(AnimTag::X_EQ)) glide(AnimTag::X_EQ, startX, direction, posX, slideVelX);
    if (f.has(AnimTag::Y_EQ)) glide(AnimTag::Y_EQ, startY, 1, posY, slideVelY);
    if (f.has(AnimTag::Q)) {
        qVal = f.get(AnimTag::Q);
        // canHit is set only when the frame's q value is above the current qCounter.
        if (qVal > qCounter) canHit = 1;
    }
    // Frame effects are replaced on every entered frame. Each tag adds a distinct bit, so the sum
    // works like a bitwise OR.
    frameVideoEffects = (f.has(AnimTag::BT) ? effect::DARK_TINT : 0) +
                        (f.has(AnimTag::BR) ? effect::GLOW : 0) + (f.has(AnimTag::UB) ? effect::TRAIL : 0) +
                        (f.has(AnimTag::BG) ? effect::ADDITIVE : 0);
    showSprite(&f);
    // Flip and duration are taken from the frame only when a sprite is shown. Without a sprite the
    // duration stays 0, so fades stop and opacity uses blendFinish, unless spritelessPaletteFx is
    // set.
    spriteState.flipmode = 0;
    if (shownSprite()) {
        spriteState.duration = f.tickLen();
        if (f.has(AnimTag::R)) spriteState.flipmode ^= 1;
        if (f.has(AnimTag::F)) spriteState.flipmode ^= 2;
    } else if (spritelessPaletteFx) {
        spriteState.duration = f.tickLen();
    }
    return true;
}

void SceneObject::playFrameSound(const AnimationFrame& f, SceneObject* en) {
    int slot = f.get(AnimTag::S);
    // The table has 30 slots; any other slot plays nothing.
    if (slot < 0 || slot >= static_cast<int>(soundTranslationTable->size())) return;
    // Table entries count from 1; an entry of 0 means the slot plays no sound.
    int soundId = (*soundTranslationTable)[slot] - 1;
    if (soundId < 0) return;
    // A t sound plays only when the enemy is in animation 9, 5 or 6, when the world is in hit
    // pause, or when a non-fighter object's enemy fighter is in stasis.
    if (f.has(AnimTag::T)) {
        bool enemyReacting = false;
        if (en && en->curAnimation) {
            int ea = en->curAnimation->id;
            enemyReacting = ea == 9 || ea == 5 || ea == 6;
        }
        bool enemyFrozen = !fighter && en && en->fighter && en->fighter->inStasis();
        if (!enemyReacting && !world.inHitPause() && !enemyFrozen) return;
    }
    SoundParams p;
    // Volume is twice l, capped at 127. Without sb, panning follows x around the centre: x 240
    // gives 50.
    p.volume = f.has(AnimTag::L) ? static_cast<int>(num::clamp(int64_t{2} * f.get(AnimTag::L), 0, 127)) : 127;
    p.panning = f.has(AnimTag::SB) ? static_cast<int>(num::clamp(int64_t{f.get(AnimTag::SB)}, -100, 100))
                                   : static_cast<int>(num::clamp(trunc((posX - 160) * 100 / 160), -100, 100));
    p.pitch = f.get(AnimTag::SF);
    p.priority = f.has(AnimTag::SP) ? f.get(AnimTag::SP) : 10;
    // sc 0 stops duplicate sounds; values 1 to 3 choose channels 0 to 2, with larger values
    // clamped to 2.
    if (f.has(AnimTag::SC)) {
        int c = f.get(AnimTag::SC);
        if (c == 0) {
            p.stopDuplicate = true;
        } else {
            p.channel = std::clamp(c - 1, 0, 2);
        }
    }
    p.skipDuplicate = f.has(AnimTag::SD);
    // Sound ids 0 to 9, and any sound with sa, follow this object's position.
    if (f.has(AnimTag::SA) || soundId <= 9) p.followObjectId = id;
    if (f.has(AnimTag::SL) || f.has(AnimTag::SE)) {
        p.hasPanningSweep = true;
        p.panningEnd = static_cast<int>(
            num::clamp(int64_t{f.has(AnimTag::SL) ? f.get(AnimTag::SL) : f.get(AnimTag::SE)}, -100, 100));
    }
    world.playSound(soundId, p);
}

void SceneObject::readDrawingTags(const AnimationFrame& f) {
    auto& ss = spriteState;
    auto& a = animationState;
    // Palette entries and levels come from files: kept inside the palette.
    auto entry = [](int v) { return std::clamp(v, 0, 255); };
    if (f.has(AnimTag::BB)) ss.screenShakeVertical = f.get(AnimTag::BB);
    if (f.has(AnimTag::BF)) ss.blendFinish = entry(f.get(AnimTag::BF));
    if (f.has(AnimTag::BL)) ss.screenShakeHorizontal = f.get(AnimTag::BL);
    if (f.has(AnimTag::BS)) ss.blendStart = entry(f.get(AnimTag::BS));
    if (f.has(AnimTag::BPD)) ss.palRefIndex = entry(f.get(AnimTag::BPD));
    if (f.has(AnimTag::BPN)) ss.palEntryCount = std::clamp(f.get(AnimTag::BPN), 0, 256);
    if (f.has(AnimTag::BPS)) ss.palStartIndex = entry(f.get(AnimTag::BPS));
    if (f.has(AnimTag::BPF)) {
        // bpf picks the fighter's palette range instead of bps/bpn: entries 1 to 47 for player 0
        // and 48 to 95 for anyone else.
        bool firstPlayer = fighter && fighter->playerId() == 0;
        ss.palStartIndex = firstPlayer ? 1 : 48;
        ss.palEntryCount = firstPlayer ? 47 : 48;
    }
    // bpp sets both ends and bpb sets only the start, so bpb on the same frame overrides the
    // start.
    if (f.has(AnimTag::BPP)) ss.palBegin = ss.palEnd = widenLevel(f.get(AnimTag::BPP));
    if (f.has(AnimTag::BPB)) ss.palBegin = widenLevel(f.get(AnimTag::BPB));
    if (f.has(AnimTag::BZ)) ss.palTint = true;
    if (f.has(AnimTag::BPO)) ss.palTricksOff = true;
    if (f.has(AnimTag::BD)) ss.bdFlag = true;
    // ba sets palette copies that last the whole animation, because they are stored in the
    // animation state and not in the per-frame sprite state.
    if (f.has(AnimTag::BA)) {
        a.palCopyCount = std::clamp(f.get(AnimTag::BA), 0, 3);
        a.palCopyStart = entry(f.get(AnimTag::BI));
        a.palCopyEntries = std::clamp(f.get(AnimTag::BC), 0, 256);
    }
    if (f.has(AnimTag::BY)) castShadow = false;
    if (f.has(AnimTag::BW)) castShadow = true;
    // The o corrections are read on every entered frame, whether or not the frame has these tags.
    ss.oCorrectionX = f.get(AnimTag::OX);
    ss.oCorrectionY = f.get(AnimTag::OY);
    // bo 0 also turns the shadow off, through setShadowCorrectionY.
    if (f.has(AnimTag::BO)) setShadowCorrectionY(f.get(AnimTag::BO));
}

}  // namespace kst
