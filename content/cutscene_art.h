#pragma once
// What the kit's cut-scene files share (INTRO.BK, CREDITS.BK, END.BK, END1.BK,
// END2.BK): one palette chosen for the painting and every sprite together,
// fixed inks for lettering, text set in the kit's bitmap fonts, and the
// generator's robots drawn large.
//
// Palette plan of a cut-scene:
//   1..95              robot ramps (the scene's own robots; in the endings
//                      three ramps of 32, where a tournament puts the
//                      player's colours)
//   96..167, 182..247  the art: a median cut over the painting and its sprites
//   168..175           the dark shade ramp that remap table 4 maps onto
//   176..181           inks for lettering
//   248                the ending text colour; 249 as in the common palette
//   250..255           the fixed menu colours
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/art.h"
#include "content/kit_palette.h"
#include "content/paint.h"
#include "content/pixel_font.h"
#include "formats/bk.h"
#include "gen/definition.h"
#include "gen/pose_solver.h"
#include "gen/raster.h"
#include "text/bitmap_font.h"

namespace kst::kit {

namespace ink {
inline constexpr uint8_t WHITE = 176, CREAM = 177, GOLD = 178, AMBER = 179, STEEL = 180, SHADOW = 181;
// The scenes draw their texts in these (the endings; 253 is a fixed colour).
inline constexpr uint8_t ENDING_TEXT = 248;
}  // namespace ink

// The common palette with the inks and the ending text colour; the art
// entries are black until an ArtBoard fills them.
Palette cutscenePalette();

// A sprite painted in full colour with fixed indices laid over it (0 lets the
// painting show), its top-left corner at (posX, posY) from the object.
struct ArtSprite {
    Canvas paint;
    std::vector<uint8_t> overlay;  // paint.w x paint.h, or empty
    int posX = 0, posY = 0;
    double dither = 8;

    ArtSprite(int w, int h, int x, int y) : paint(w, h), posX(x), posY(y) { paint.clearTransparent(); }
    uint8_t& at(int x, int y);  // the overlay, made on first use
    // Lays an index image (0 transparent) over the sprite with its corner at (x, y).
    void stamp(const std::vector<uint8_t>& px, int w, int h, int x, int y);
    void stamp(const Lettering& l, int x, int y) { stamp(l.px, l.w, l.h, x, y); }
};

// The same sprite turned left to right about the object's position.
ArtSprite mirrored(const ArtSprite& s);

// A perspective floor (see perspectiveFloor) painted only from row `fromY`
// down, so that the vanishing line can sit behind what stands on the floor.
void floorFrom(Canvas& c, int fromY, int horizon, double vanishX,
               const std::function<Color(double u, double v, int x, int y)>& shader);

// Lays a sprite into a painting (its painted pixels) and the painting's
// overlay of fixed indices (320 x 200), the object standing at (x, y).
void paintInto(Canvas& bg, std::vector<uint8_t>& overlay, const ArtSprite& s, int x, int y);

// Collects a scene's painting and sprites, then picks one palette for all of
// them and dithers each into it.
class ArtBoard {
  public:
    // `base` holds every entry outside the art (cutscenePalette, plus the robot ramps).
    ArtBoard(Canvas background, Palette base);

    // Fixed indices over the painting (0 lets it show).
    std::vector<uint8_t>& backgroundOverlay() { return bgOverlay_; }
    int add(ArtSprite s);

    // Chooses the art colours and dithers everything; call once, after the last add.
    void finish();

    const Palette& palette() const { return palette_; }
    const std::vector<uint8_t>& background() const { return background_; }
    Sprite sprite(int handle) const { return sprites_.at(static_cast<size_t>(handle)); }
    std::vector<Sprite> sprites(const std::vector<int>& handles) const;
    // The art entries' colours, for painting that has to match them.
    Quantizer quantizer() const;

  private:
    Canvas bg_;
    std::vector<uint8_t> bgOverlay_;
    Palette palette_;
    std::vector<ArtSprite> pending_;
    std::vector<uint8_t> background_;
    std::vector<Sprite> sprites_;
};

// The art entries in palette order.
std::vector<int> artEntries();

// Slots of the cut-scenes' sound table.
namespace cut_sound {
inline constexpr int STEP = 1;   // a robot's foot coming down
inline constexpr int SLAM = 2;   // something heavy hitting the floor
inline constexpr int ZAP = 3;    // lightning
inline constexpr int CROWD = 4;  // the stands cheering
inline constexpr int BURST = 5;  // a firework
}  // namespace cut_sound

// A BK file of a cut-scene from a finished board: the board's palette and
// background, the kit's remap tables and the cut-scenes' sound table; no
// animations yet.
BkFile cutsceneBk(uint32_t fileId, const ArtBoard& board);

// Text in a bitmap font, each line centred in `width` pixels (0: the widest
// line's width), `gap` pixels between lines; ink `fill`, with a shadow one
// pixel right and down when `shadow` is not 0.
Lettering setText(const BitmapFont& font, const std::vector<std::string>& lines, int width, uint8_t fill,
                  uint8_t shadow, int gap = 3);
int textWidth(const BitmapFont& font, std::string_view line);

// A robot of the generator (the kit's robots use its built-in definitions)
// in the pose `pose` gives for its rig, drawn at `scale` and turned `turn`
// degrees (0 faces right). Its ramps use indices 1..47.
gen::Picture robotPicture(const gen::RobotDefinition& def,
                          const std::function<gen::Pose(const gen::Rig&)>& pose, double scale,
                          double turn = 0);

// How a robot's ramp indices land in a palette: the fighter layout of player
// 1 or 2 (ramps of 16), or the three ramps of 32 the endings use.
enum class RampLayout { PLAYER1, PLAYER2, STRETCHED };

// The picture as a sprite with its feet on the object's position: ramps as
// fixed indices in `layout`, the generator's effect colours painted.
ArtSprite robotSprite(const gen::Picture& pic, RampLayout layout);

// Entries 1..95 of a palette for robots painted in `layout` with ALTPALS
// ramps c0, c1, c2 (and d0, d1, d2 for player 2).
void setRobotRamps(Palette& p, RampLayout layout, int c0, int c1, int c2);

}  // namespace kst::kit
