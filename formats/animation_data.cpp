/*
 * Turns an AnimationBody into playable AnimationData: hit points keep their position and frame and
 * lose their null value, and each sprite gets a surface. SpriteSurfaces holds one file's surfaces
 * by sprite index, so borrowing sprites reuse the lender's surface. It has to see a lender before
 * its borrowers, which buildAnimationData does by taking sprites in order.
 */
#include "formats/animation_data.h"

namespace kst {

const AnimationSprite* AnimationData::getSprite(int position) const {
    // Returns null for any position out of range, negatives included.
    if (position < 0 || position >= spriteCount()) return nullptr;
    return &sprites[static_cast<size_t>(position)];
}

void AnimationData::fixupCoordinates(int dx, int dy) {
    for (auto& s : sprites) {
        s.posX += dx;
        s.posY += dy;
    }
    for (auto& c : collisionCoords) {
        c.x += dx;
        c.y += dy;
    }
}

AnimationData AnimationData::fromSingle(std::shared_ptr<Surface> surface, int x, int y) {
    AnimationData a;
    a.id = -1;
    a.startX = x;
    a.startY = y;
    a.animationString = "A9999999999";
    // The single sprite has id 0 and offset (0, 0).
    a.sprites.push_back({0, 0, 0, std::move(surface)});
    return a;
}

std::shared_ptr<Surface> SpriteSurfaces::surfaceFor(const Sprite& s, int animationId, int position) {
    // A zero-size sprite gets no surface and is not recorded as a lender.
    if (s.width == 0 || s.height == 0) return nullptr;
    // A borrower whose index has no lender yet falls through and is decoded at its own size.
    if (s.missing > 0) {
        auto it = byIndex_.find(s.index);
        if (it != byIndex_.end()) return it->second;
    }
    std::shared_ptr<Surface> surface = surfaceFromSprite(s);
    // A surface carries the key of the sprite that decoded it, so borrowers show their lender's
    // key.
    surface->source = {"sprite", file_ + "/" + std::to_string(animationId) + "/" + std::to_string(position)};
    // Index 0 never lends. A later lender with the same index replaces the earlier entry.
    if (s.missing == 0 && s.index != 0) byIndex_[s.index] = surface;
    return surface;
}

AnimationData buildAnimationData(const AnimationBody& body, int id, SpriteSurfaces& surfaces) {
    AnimationData a;
    a.id = id;
    a.startX = body.startX;
    a.startY = body.startY;
    a.animationString = body.animString;
    a.extraStrings = body.extraStrings;
    a.collisionCoords.reserve(body.coords.size());
    for (const auto& p : body.coords) a.collisionCoords.push_back({p.x, p.y, p.frameId});
    a.sprites.reserve(body.sprites.size());
    for (size_t i = 0; i < body.sprites.size(); ++i) {
        const Sprite& s = body.sprites[i];
        a.sprites.push_back(
            {static_cast<int>(i), s.posX, s.posY, surfaces.surfaceFor(s, id, static_cast<int>(i))});
    }
    return a;
}

}  // namespace kst
