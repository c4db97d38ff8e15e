#pragma once
// The playable form of an animation body: sprites as surfaces, hit points
// unpacked. Scene animations and fighter moves are built the same way.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/surface.h"
#include "formats/animation_body.h"

namespace kst {

struct CollisionCoord {
    int x = 0;
    int y = 0;
    int frameIndex = 0;
    bool operator==(const CollisionCoord&) const = default;
};

struct AnimationSprite {
    int id = 0;  // position in the animation
    int posX = 0;
    int posY = 0;
    std::shared_ptr<Surface> surface;  // none for a sprite of width or height 0
};

struct AnimationData {
    int id = 0;
    int startX = 0;
    int startY = 0;
    std::string animationString;
    std::vector<std::string> extraStrings;
    std::vector<CollisionCoord> collisionCoords;
    std::vector<AnimationSprite> sprites;

    const AnimationSprite* getSprite(int position) const;
    int spriteCount() const { return static_cast<int>(sprites.size()); }
    // Moves every sprite offset and every hit point.
    void fixupCoordinates(int dx, int dy);
    // An animation of one sprite: id -1, start (x, y), string "A9999999999".
    static AnimationData fromSingle(std::shared_ptr<Surface> surface, int x, int y);
};

// The surfaces made for one file, so that sprites sharing an index share one surface.
class SpriteSurfaces {
  public:
    explicit SpriteSurfaces(std::string file) : file_(std::move(file)) {}
    // key "{file}/{animationId}/{position}"
    std::shared_ptr<Surface> surfaceFor(const Sprite& s, int animationId, int position);

  private:
    std::string file_;
    std::map<int, std::shared_ptr<Surface>> byIndex_;
};

AnimationData buildAnimationData(const AnimationBody& body, int id, SpriteSurfaces& surfaces);

}  // namespace kst
