#include "fight/scene_object.h"

#include <algorithm>
#include <cmath>

#include "core/draw_target.h"
#include "core/fdlibm.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/palette_transforms.h"
#include "core/random.h"
#include "fight/object_world.h"
#include "formats/anim_cache.h"

namespace kst {

using num::trunc;

namespace {

// Spawns per m tag: a string asking for more is bounded (mi comes from files).
constexpr int kMaxSpawnsPerFrame = 32;

int clampInt(int64_t v, int lo, int hi) {
    return static_cast<int>(std::clamp<int64_t>(v, lo, hi));
}

// A 6-bit palette level widened to 8 bits.
int widenLevel(int n) {
    return ((n << 2) | ((n & 48) >> 4)) & 255;
}

}  // namespace

SceneObject::SceneObject(ObjectWorld& w, AnimationScriptCache& scripts, double x, double y, double vx,
                         double vy)
    : GameObject(w.allocateObjectId()), id(GameObject::id()), world(w), scripts_(scripts) {
    startX = posX = x;
    startY = posY = y;
    velX = vx;
    velY = vy;
}

SceneObject::~SceneObject() = default;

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

bool SceneObject::isAirborne() const {
    return posY < kFloorY || velY < 0 || frameIsSet(AnimTag::UG);
}

SceneObject* SceneObject::enemy() const {
    return animationState.enemyObjId ? world.findObject(animationState.enemyObjId) : nullptr;
}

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

void SceneObject::setFinished(bool finished) {
    auto& a = animationState;
    if (finished) {
        a.phase = 2;
    } else if (a.phase == 2) {
        a.phase = 1;
    }
}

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
    a.fromSpawn = true;
}

void SceneObject::disableAnimation(int animId, int ticks) {
    if (animationState.disable) animationState.disable(*this, animId, ticks);
}

void SceneObject::showSprite(const AnimationFrame* f) {
    if (spriteOverride) return;
    curSpriteId = f ? f->sprite() : -1;
}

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
    if (f && f->has(AnimTag::D) && !a.disableD) {
        int n = f->get(AnimTag::D);
        r.seek(n >= 0 ? int64_t{n} + 1 : s->totalTicks() + n);
    } else {
        r.advance(a.reverse ? -1 : 1);
    }
    const AnimationFrame* next = r.frame();
    if (!next) {
        if (a.repeat) {
            r.reset();
            a.phase = 1;
            next = r.frame();
        } else {
            a.phase = 2;
            if (onFinish) onFinish(*this);
            if (a.phase == 2) showSprite(nullptr);
            return false;
        }
    }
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
        world.shakeScreen(4 * ss.screenShakeHorizontal, 4 * ss.screenShakeVertical);
        ss.screenShakeHorizontal = ss.screenShakeVertical = 0;
    }
    if (!script()) return;
    auto& a = animationState;
    if (a.phase == 0 && !halt && !a.fromSpawn) playerStep();
    if (!a.pendingApply) return;
    playerApply();
    for (int i = 1; i < stride; ++i) {
        if (halt || !script()) break;
        playerStep();
        if (!a.pendingApply) break;
        playerApply();
    }
}

void SceneObject::playerApply() {
    auto& a = animationState;
    a.pendingApply = false;
    // A spawned player started: later ticks step it like any other.
    a.fromSpawn = false;
    const AnimationFrame* fp = a.reader.frame();
    if (!fp) return;
    const AnimationFrame& f = *fp;
    SceneObject* en = enemy();

    const int mp = f.get(AnimTag::MP) & 255;
    if (f.has(AnimTag::E) && !f.has(AnimTag::AM) && en) {
        velX = velY = 0;
        posX = en->posX;
        posY = en->posY;
        direction = -en->direction;
    }
    if (en) en->crossupProtection = f.has(AnimTag::AG);
    if (f.has(AnimTag::AR)) direction = -direction;
    wallCollision = false;

    double dy = f.has(AnimTag::Y_MINUS) ? -f.get(AnimTag::Y_MINUS) : f.get(AnimTag::Y_PLUS);
    double dx =
        f.has(AnimTag::X_MINUS) ? -f.get(AnimTag::X_MINUS) * direction : f.get(AnimTag::X_PLUS) * direction;

    const bool entered = a.reader.frameChanged();
    a.enteredFrame = entered;
    if (entered) {
        spriteState = SpriteState{};
        if (f.has(AnimTag::AC)) direction = posX > kArenaMiddle ? -1 : 1;
        hitPixelsDisabled = f.has(AnimTag::N);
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

    if (f.has(AnimTag::H)) velX = velY = cvelX = cvelY = 0;
    if (f.has(AnimTag::G)) {
        velY = 0;
        posY = kFloorY;
    }
    if (f.has(AnimTag::AD) && fighter) {
        int held = fighter->heldDigit();
        int want = (held == 4 || held == 7 || held == 1) ? -1 : (held == 6 || held == 9 || held == 3) ? 1 : 0;
        if (want != 0 && want != direction) {
            direction = want;
            velX = -velX;
            dx = -dx;
        }
    }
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
    if (slideTimer > 0) {
        posX += slideVelX;
        posY += slideVelY;
        --slideTimer;
    }
    if (group == group::FIGHTER && en && !f.has(AnimTag::AB)) {
        posX = std::clamp(posX, double{kWallLeft}, double{kWallRight});
    }
    if (entered && !entryWork(f, en)) return;
    if (f.has(AnimTag::AS)) {
        applyWander();
        velX = velY = 0;
    }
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
    if (!(f.has(AnimTag::D) && !a.disableD)) ++spriteState.timer;
}

bool SceneObject::entryWork(const AnimationFrame& f, SceneObject* en) {
    auto& a = animationState;
    if (f.has(AnimTag::M) && a.spawn) {
        int count = f.has(AnimTag::MI) ? f.get(AnimTag::MI) : 1;
        count = std::clamp(count, 0, kMaxSpawnsPerFrame);
        double x = f.has(AnimTag::MX) ? startX + f.get(AnimTag::MX) * direction : 0;
        double y = f.has(AnimTag::MY) ? startY + f.get(AnimTag::MY) : 0;
        double vx = 0, vy = 0;
        if (f.has(AnimTag::MA)) {
            double angle = f.get(AnimTag::MA);
            vx = num::f32(fdlibm::cos(angle));
            vy = num::f32(fdlibm::sin(angle));
        }
        double gravity = f.has(AnimTag::MG) ? f.get(AnimTag::MG) : 0;
        for (int i = 0; i < count; ++i) {
            // A margin wider than half the screen would give a negative span: no spread.
            if (f.has(AnimTag::MRX)) {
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
    if (f.has(AnimTag::MD) && a.destroy) a.destroy(*this, f.get(AnimTag::MD));
    if (f.has(AnimTag::SMO)) {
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
    if (f.has(AnimTag::UA) && en && en->fighter && fighter && curAnimation) {
        if (const std::string* footer = fighter->moveFooter(curAnimation->id)) {
            en->fighter->followThrow(*en, *footer, a.reader.tick());
        }
    }
    if (f.has(AnimTag::Y)) yPercent = f.get(AnimTag::Y) / 100.0;
    const AnimationScript* s = script();
    const uint32_t tick = a.reader.tick();
    if (f.has(AnimTag::X_EQ) || f.has(AnimTag::Y_EQ)) {
        velX = velY = 0;
        slideVelX = slideVelY = 0;
        slideTimer = 0;
    }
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
        if (qVal > qCounter) canHit = 1;
    }
    frameVideoEffects = (f.has(AnimTag::BT) ? effect::DARK_TINT : 0) +
                        (f.has(AnimTag::BR) ? effect::GLOW : 0) + (f.has(AnimTag::UB) ? effect::TRAIL : 0) +
                        (f.has(AnimTag::BG) ? effect::ADDITIVE : 0);
    showSprite(&f);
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
    int soundId = (*soundTranslationTable)[slot] - 1;
    if (soundId < 0) return;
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
    p.volume = f.has(AnimTag::L) ? clampInt(int64_t{2} * f.get(AnimTag::L), 0, 127) : 127;
    p.panning = f.has(AnimTag::SB) ? clampInt(f.get(AnimTag::SB), -100, 100)
                                   : clampInt(trunc((posX - 160) * 100 / 160), -100, 100);
    p.pitch = f.get(AnimTag::SF);
    p.priority = f.has(AnimTag::SP) ? f.get(AnimTag::SP) : 10;
    if (f.has(AnimTag::SC)) {
        int c = f.get(AnimTag::SC);
        if (c == 0) {
            p.stopDuplicate = true;
        } else {
            p.channel = std::clamp(c - 1, 0, 2);
        }
    }
    p.skipDuplicate = f.has(AnimTag::SD);
    if (f.has(AnimTag::SA) || soundId <= 9) p.followObjectId = id;
    if (f.has(AnimTag::SL) || f.has(AnimTag::SE)) {
        p.hasPanningSweep = true;
        p.panningEnd = clampInt(f.has(AnimTag::SL) ? f.get(AnimTag::SL) : f.get(AnimTag::SE), -100, 100);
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
        bool firstPlayer = fighter && fighter->playerId() == 0;
        ss.palStartIndex = firstPlayer ? 1 : 48;
        ss.palEntryCount = firstPlayer ? 47 : 48;
    }
    if (f.has(AnimTag::BPP)) ss.palBegin = ss.palEnd = widenLevel(f.get(AnimTag::BPP));
    if (f.has(AnimTag::BPB)) ss.palBegin = widenLevel(f.get(AnimTag::BPB));
    if (f.has(AnimTag::BZ)) ss.palTint = true;
    if (f.has(AnimTag::BPO)) ss.palTricksOff = true;
    if (f.has(AnimTag::BD)) ss.bdFlag = true;
    if (f.has(AnimTag::BA)) {
        a.palCopyCount = std::clamp(f.get(AnimTag::BA), 0, 3);
        a.palCopyStart = entry(f.get(AnimTag::BI));
        a.palCopyEntries = std::clamp(f.get(AnimTag::BC), 0, 256);
    }
    if (f.has(AnimTag::BY)) castShadow = false;
    if (f.has(AnimTag::BW)) castShadow = true;
    ss.oCorrectionX = f.get(AnimTag::OX);
    ss.oCorrectionY = f.get(AnimTag::OY);
    if (f.has(AnimTag::BO)) setShadowCorrectionY(f.get(AnimTag::BO));
}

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
    if (auto* o = dynamic_cast<SceneObject*>(&other)) collide(*o);
}

void SceneObject::free() {
    if (onFree) onFree(*this);
    curAnimation = nullptr;
    animationState.reader.load(nullptr);
}

void SceneObject::setInterpolationOffset(double alpha) {
    interpOffsetX = interpOffsetY = 0;
    if (alpha < 0 || alpha > 1 || !hasSnapshot) return;
    double mx = posX - prevPosX, my = posY - prevPosY;
    if (std::abs(mx) > 40 || std::abs(my) > 40) return;
    interpOffsetX = -(1 - alpha) * mx;
    interpOffsetY = -(1 - alpha) * my;
}

int SceneObject::opacity() const {
    const auto& ss = spriteState;
    if (ss.duration > 0) {
        return clampInt(trunc(ss.blendStart +
                              static_cast<double>(ss.blendFinish - ss.blendStart) * ss.timer / ss.duration),
                        0, 255);
    }
    return ss.blendFinish;
}

void SceneObject::render(DrawTarget& dl) {
    const AnimationSprite* sp = shownSprite();
    if (!sp || !sp->surface) return;
    const Surface& surf = *sp->surface;
    const auto& ss = spriteState;
    const double x = posX + interpOffsetX, y = posY + interpOffsetY;
    int w = static_cast<int>(trunc(surf.w * xPercent));
    int h = static_cast<int>(trunc(surf.h * yPercent));
    int flip = ss.flipmode;
    if (direction < 0) flip ^= 1;
    int dy;
    if (flip & 2) {
        dy = static_cast<int>(trunc(y - (sp->posY - ss.oCorrectionY) * yPercent - h));
        if (curAnimation && curAnimation->id == 1) dy -= 120;
    } else {
        dy = static_cast<int>(trunc(y + (sp->posY + ss.oCorrectionY) * yPercent));
    }
    int dx = (flip & 1) ? static_cast<int>(trunc(x - (sp->posX + ss.oCorrectionX) * xPercent - w))
                        : static_cast<int>(trunc(x + (sp->posX + ss.oCorrectionX) * xPercent));
    int op = opacity();
    int remapOffset = 0, remapRounds = 0, options = 0;
    if (hasEffect(effect::GLOW)) {
        remapOffset = 3;
        remapRounds = hasEffect(effect::SPAWN_GLOW) ? 10 : 1;
    } else if (hasEffect(effect::TRAIL_GHOST)) {
        remapOffset = std::clamp((op * 4) >> 8, 0, 3) - 1;
        remapRounds = hasEffect(effect::SPAWN_GLOW) ? 10 : 1;
        op = 255;
    } else if (hasEffect(effect::DARK_TINT | effect::STASIS)) {
        remapOffset = 5;
        options = 1 | 16;
    } else if (hasEffect(effect::ADDITIVE)) {
        options = 4;
    }
    if ((options & 1) && hasEffect(effect::FIGHTER)) options |= 8;
    dl.drawFull(surf, dx, dy, w, h, remapOffset, remapRounds, palOffset, palLimit, op, flip, options);
}

void SceneObject::renderShadow(DrawTarget& dl) {
    if (!castShadow) return;
    const AnimationSprite* sp = shownSprite();
    if (!sp || !sp->surface) return;
    const Surface& surf = *sp->surface;
    const auto& ss = spriteState;
    // Shadows follow the interpolated x but stay on the floor.
    const double x = posX + interpOffsetX;
    int w = static_cast<int>(trunc(surf.w * xPercent));
    int h = static_cast<int>(trunc(surf.h * yPercent / 4));
    int flip = ss.flipmode;
    if (direction < 0) flip ^= 1;
    int dx = (flip & 1) ? static_cast<int>(trunc(x - (sp->posX + ss.oCorrectionX) * xPercent - w))
                        : static_cast<int>(trunc(x + (sp->posX + ss.oCorrectionX) * xPercent));
    int dy =
        static_cast<int>(trunc(kFloorY + (sp->posY + ss.oCorrectionY + oShadowCorrection) * yPercent / 4));
    dl.drawFull(surf, dx, dy, w, h, -1, 1, 0, 0, opacity(), flip & 1, 2);
}

void SceneObject::paletteTransformRegister(PaletteTarget& vga) {
    if (paletteTransform) vga.enableTransform(paletteTransform);
    const auto& ss = spriteState;
    const auto& a = animationState;
    if (ss.palTricksOff) {
        double progress = ss.duration ? static_cast<double>(ss.timer) / ss.duration : 0;
        double level = (ss.palBegin + (ss.palEnd - ss.palBegin) * progress) / 255;
        int copies = std::min(a.palCopyCount, 3);
        int start = a.palCopyStart, entries = a.palCopyEntries;
        bool grey = ss.bdFlag;
        if (copies <= 0 || entries <= 0) return;
        vga.enableTransform([=](Palette& p) {
            static constexpr int kGrey[] = {80, 164, 255};
            int dst = start + entries;
            for (int k = 0; k < copies; ++k) {
                int target = grey ? kGrey[k] : 0;
                for (int j = start; j < start + entries && j < 256; ++j) {
                    if (dst > 255) return;
                    Rgb c = p.get(j);
                    auto ch = [&](uint8_t v) {
                        double moved = std::clamp((target - v) * level, 0.0, 255.0);
                        return static_cast<uint8_t>(std::clamp<int64_t>(trunc(moved + v), 0, 255));
                    };
                    p.set(dst++, ch(c.r), ch(c.g), ch(c.b));
                }
            }
        });
        return;
    }
    if (ss.palEntryCount > 0 && ss.duration > 0) {
        int level = clampInt(
            trunc(ss.palBegin + static_cast<double>(ss.palEnd - ss.palBegin) * ss.timer / ss.duration), 0,
            255);
        int from = ss.palStartIndex, to = std::min(256, ss.palStartIndex + ss.palEntryCount);
        int ref = ss.palRefIndex;
        bool tint = ss.palTint;
        vga.enableTransform([=](Palette& p) {
            if (tint) {
                tintTowardEntry(p, from, to, ref, level);
            } else {
                blendTowardEntry(p, from, to, ref, level);
            }
        });
    }
}

}  // namespace kst
