#pragma once
// The animation body shared by scene animations and fighter moves: start
// position, packed hit points, the animation string with its variants, sprites.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/sprite.h"

namespace kst {

class BinaryReader;
class BinaryWriter;

// One packed hit point: x and y are signed 10-bit values, nullValue and
// frameId 6 bits each.
struct HitPoint {
    int x = 0;
    int y = 0;
    int nullValue = 0;
    int frameId = 0;
    bool operator==(const HitPoint&) const = default;
};

uint32_t packHitPoint(const HitPoint& p);
HitPoint unpackHitPoint(uint32_t v);

struct AnimationBody {
    int16_t startX = 0;
    int16_t startY = 0;
    uint32_t nullValue = 0;
    std::vector<HitPoint> coords;
    std::string animString;
    std::vector<std::string> extraStrings;
    std::vector<Sprite> sprites;
    bool operator==(const AnimationBody&) const = default;
};

// String limits of a reader (a length at or above the limit is refused).
struct ReadLimits {
    size_t animString = 1024;
    size_t extraString = 512;
    size_t footer = 512;
    bool limitCoords = true;  // at most 256 hit points
};
inline constexpr ReadLimits kStrictLimits{};
// What the mod tools read with.
inline constexpr ReadLimits kRelaxedLimits{65536, 65536, 65536, false};

inline constexpr size_t kMaxHitPoints = 256;
inline constexpr size_t kMaxSprites = 255;
inline constexpr size_t kMaxAnimString = 1023;
inline constexpr size_t kMaxVariants = 10;
inline constexpr size_t kMaxVariantString = 511;
inline constexpr size_t kMaxFooterString = 510;

AnimationBody readAnimationBody(BinaryReader& r, const ReadLimits& limits);
// Throws with the bare reason ("{n} sprites (255 at most)"); callers name the animation.
void writeAnimationBody(BinaryWriter& w, const AnimationBody& body);

// Pixels the sprites of a file would take once decoded, counting shared
// sprites once; refuses totals above kMaxFileSpritePixels. Follows the
// surfaces' own sharing: a borrower whose lender has no picture is decoded at
// its own size and counts.
class SpritePixelBudget {
  public:
    void add(const AnimationBody& body);

  private:
    uint64_t total_ = 0;
    std::array<bool, 256> lent_{};
};

}  // namespace kst
