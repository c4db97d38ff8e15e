/*
 * Turns the object's shown sprite, per-frame sprite state and effect bits into draw calls and
 * palette transforms. render and renderShadow place the sprite using the object position plus the
 * interpolation offset, the sprite's own origin and the frame's o corrections, and mirror it when
 * the object faces left; opacity gives the alpha for both. paletteTransformRegister turns the
 * frame's palette tags into closures that the palette runs later. The closures capture their
 * values by copy, so later frame changes do not alter a transform that is already registered.
 */
#include "fight/scene_object.h"

#include <algorithm>
#include <cmath>

#include "core/draw_target.h"
#include "core/numbers.h"
#include "core/palette_transforms.h"
#include "fight/object_world.h"

namespace kst {

using num::trunc;

// The offset draws the object between its snapshot and its current position: alpha 0 draws at the
// snapshot and alpha 1 at the current position. For example, after a 10-pixel move right, alpha
// 0.25 gives an offset of -7.5. A move of more than 40 pixels on either axis is drawn without
// interpolation.
void SceneObject::setInterpolationOffset(double alpha) {
    interpOffsetX = interpOffsetY = 0;
    if (alpha < 0 || alpha > 1 || !hasSnapshot) return;
    double mx = posX - prevPosX, my = posY - prevPosY;
    if (std::abs(mx) > 40 || std::abs(my) > 40) return;
    interpOffsetX = -(1 - alpha) * mx;
    interpOffsetY = -(1 - alpha) * my;
}

// Fades linearly from blendStart to blendFinish over the frame's duration: 255 to 0 over 10 ticks
// gives 153 at timer 4. When the frame has no duration, only blendFinish is used.
int SceneObject::opacity() const {
    const auto& ss = spriteState;
    if (ss.duration > 0) {
        return static_cast<int>(
            num::clamp(trunc(ss.blendStart +
                             static_cast<double>(ss.blendFinish - ss.blendStart) * ss.timer / ss.duration),
                       int64_t{0}, int64_t{255}));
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
    // Facing left toggles the horizontal mirror bit, so an r-mirrored frame on a left-facing
    // object is drawn unmirrored.
    if (direction < 0) flip ^= 1;
    int dy;
    // A vertically mirrored sprite is placed by its far edge: the origin offset is subtracted and
    // so is the scaled height. Animation id 1 is raised a further 120 pixels.
    if (flip & 2) {
        dy = static_cast<int>(trunc(y - (sp->posY - ss.oCorrectionY) * yPercent - h));
        if (curAnimation && curAnimation->id == 1) dy -= 120;
    } else {
        dy = static_cast<int>(trunc(y + (sp->posY + ss.oCorrectionY) * yPercent));
    }
    // Horizontal mirroring works the same way: x 100, sprite posX 10 and width 30 give dx 60
    // instead of 110.
    int dx = (flip & 1) ? static_cast<int>(trunc(x - (sp->posX + ss.oCorrectionX) * xPercent - w))
                        : static_cast<int>(trunc(x + (sp->posX + ss.oCorrectionX) * xPercent));
    int op = opacity();
    int remapOffset = 0, remapRounds = 0, options = 0;
    // Only the first matching effect applies, in this order: glow, trail ghost, dark tint or
    // stasis, additive. For a trail ghost, opacity becomes a remap offset (255 gives 2, 0 gives
    // -1) and the sprite is drawn opaque.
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
    // Option 8 is added only to the dark-tint draw (option 1) of an object with the FIGHTER
    // effect.
    if ((options & 1) && hasEffect(effect::FIGHTER)) options |= 8;
    dl.drawFull(surf, dx, dy, w, h, remapOffset, remapRounds, palOffset, palLimit, op, flip, options);
}

// The shadow uses the sprite at a quarter of its height, placed from the floor line instead of the
// object's y, with only the horizontal mirror and fixed options.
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
    // Any custom transform is registered first, before the frame's own palette effect.
    if (paletteTransform) vga.enableTransform(paletteTransform);
    const auto& ss = spriteState;
    const auto& a = animationState;
    // With bpo the ranged blend is replaced: up to three copies of entries start..start+entries
    // are written one after another, right after the source range. For example, start 16 and 8
    // entries with 2 copies fill 24-31 and 32-39. Each channel is raised by (target - v) * level,
    // and a negative difference changes nothing. The target is 0, or 80/164/255 per copy when bd
    // is set. Writing stops past entry 255.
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
    // The ranged effect needs a duration. level goes from palBegin to palEnd over the frame, the
    // range is clipped at entry 256, and bz chooses tinting over blending toward the reference
    // entry.
    if (ss.palEntryCount > 0 && ss.duration > 0) {
        int level = static_cast<int>(num::clamp(
            trunc(ss.palBegin + static_cast<double>(ss.palEnd - ss.palBegin) * ss.timer / ss.duration),
            int64_t{0}, int64_t{255}));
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
