#pragma once
// The kit's palette plan and the way paintings become palette images.
//
//   0          black (transparent in sprites)
//   1..95      fighter ramps (six ramps of 16; the game fills them from the pilots)
//   96..167    the scenery of the scene, taken from its painting
//   168..175   the dark shade ramp that remap table 4 maps onto
//   176..191   metals, HUD bar borders and bevels, electric blues
//   192        text shadow
//   193..207   the fire ramp (sparks, glows, lettering)
//   208..223   the grey ramp
//   224..249   HUD bar fills, label colours, the dust ramp (232..239)
//   250..255   the fixed menu colours
#include <cstdint>
#include <vector>

#include "content/paint.h"
#include "core/palette.h"
#include "formats/sprite.h"

namespace kst::kit {

inline constexpr int kSceneryFirst = 96;
inline constexpr int kSceneryLast = 167;
inline constexpr int kSceneryCount = kSceneryLast - kSceneryFirst + 1;
inline constexpr int kShadeRamp = 168;  // 8 entries
inline constexpr int kFireFirst = 193;  // 15 entries to 207
inline constexpr int kFireLast = 207;
inline constexpr int kGreyFirst = 208;  // 16 entries to 223
inline constexpr int kDustFirst = 232;  // 8 entries to 239
inline constexpr int kTextShadow = 192;

// Named entries of the common block.
namespace pal {
inline constexpr uint8_t STEEL_DARK = 176, STEEL = 184, STEEL_LIGHT = 185, BORDER_DARK = 190;
inline constexpr uint8_t HEALTH_BEVEL_DARK = 180, HEALTH_BEVEL_LIGHT = 183, HEALTH_BLOCK = 246;
inline constexpr uint8_t ENDURANCE_BEVEL_DARK = 224, ENDURANCE_BEVEL_LIGHT = 226, ENDURANCE_BLOCK = 248;
inline constexpr uint8_t BAR_BACK = 249;
inline constexpr uint8_t ELECTRIC = 186, ELECTRIC_PALE = 187, WHITE = 191, GOLD = 227, RED = 240;
}  // namespace pal

// A palette with the fighter ramps, the common block and the fixed colours;
// the scenery entries are black until setScenery.
Palette commonPalette();
// Entries 96..167 from the colours (at most 72; missing ones stay as they are).
void setScenery(Palette& p, const std::vector<Rgb>& colors);

// Up to `count` colours that represent the painting (median cut), in the
// palette's 6-bit precision.
std::vector<Rgb> medianCut(const Canvas& c, int count);
// The same over the opaque pixels of several canvases together.
std::vector<Rgb> medianCut(const std::vector<const Canvas*>& canvases, int count);

// The 19 remap tables: 0..3 shadows of increasing depth, 4 the dark shade on
// 168..175, 5..8 glows, 9..12 red, green, blue and gold tints, 13 grey, 14 a
// heat look on the fire ramp, 15 a cold look, 16 a negative, 17 bright, 18 near black.
RemapTables buildRemaps(const Palette& p);

// Nearest palette entry among a set of candidates.
class Quantizer {
  public:
    Quantizer(const Palette& p, std::vector<int> candidates);
    uint8_t nearest(Color c) const;

  private:
    std::vector<int> idx_;
    std::vector<Rgb> rgb_;
};

std::vector<int> indexRange(int first, int last);
std::vector<int> joined(std::vector<int> a, const std::vector<int>& b);

// Ordered dithering of the whole canvas (a background: every pixel opaque).
std::vector<uint8_t> ditherOpaque(const Canvas& c, const Quantizer& q, double amplitude);
// A sprite image: pixels with alpha below one half become 0 (transparent).
std::vector<uint8_t> ditherSprite(const Canvas& c, const Quantizer& q, double amplitude);

// A sprite record over an index image (transparent 0), offset from the object's position.
Sprite makeSprite(const std::vector<uint8_t>& px, int w, int h, int posX, int posY);

}  // namespace kst::kit
