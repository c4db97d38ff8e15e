/*
 * Paints the effect sprites every fight shares and installs them, with their animation strings, in
 * fixed slots of a BK file. It also builds the kit's sound table and the small helpers scenes use
 * to assemble animations. Each painted effect is drawn in colour on a transparent canvas and then
 * dithered through a quantizer limited to the effect entries, so addFightAnimations builds that
 * quantizer from the scene's palette before painting anything. Lettering and round markers are
 * made directly in palette indices and skip quantizing. Every random scatter has a fixed seed, so
 * each build paints identical pixels.
 */
#include "content/scene_anims.h"

#include <algorithm>
#include <cmath>

#include "content/pixel_font.h"
#include "content/sound_ids.h"
#include "core/fdlibm.h"

namespace kst::kit {

namespace {

// Sound ids the kit's scenes play, as stored in the table (id + 1). The fight
// writes the voices itself (10, 16 and 23 + round); the scenery sounds keep
// clear of the ids the robots' tables use.
constexpr uint8_t stored(int id) {
    // Adding one means sound id 0 is stored as 1, so a 0 byte never names a sound. For example,
    // the first round's voice, id 22, is stored as 23.
    return static_cast<uint8_t>(id + 1);
}
// Only round 1's voice is stored here; the fight overwrites the round slot with the current
// round's voice.
constexpr uint8_t kRoundVoice = stored(sound::ROUND_FIRST), kReadyVoice = stored(sound::READY),
                  kFightVoice = stored(sound::FIGHT);
constexpr uint8_t kWallZap = stored(sound::WALL_ZAP), kZap = stored(sound::ARENA_ZAP),
                  kHiss = stored(sound::STEAM), kRumble = stored(sound::RUMBLE),
                  kCrowd = stored(sound::CROWD), kClang = stored(sound::FOUNDRY_CLANG);

// Lists every index from `from` to `to`, inclusive and ascending, to use as a lettering fill from
// the top row to the bottom; the list is empty when from > to.
std::vector<uint8_t> fireFill(int from, int to) {
    std::vector<uint8_t> v;
    for (int i = from; i <= to; ++i) v.push_back(static_cast<uint8_t>(i));
    return v;
}

// Lettering centred on the object's position.
Sprite letteringSprite(const Lettering& l) {
    // Integer halving puts the middle column on the object's x. With an odd width such as 45 the
    // offset is -22, so the extra column falls on the right.
    return makeSprite(l.px, l.w, l.h, -l.w / 2, -l.h / 2);
}

// Every announcement shares this outline and highlight and keeps LetterStyle's bold strokes and
// one-pixel spacing; only the size and the fill gradient differ between callers.
Lettering announcement(std::string_view text, int scale, std::vector<uint8_t> fill) {
    LetterStyle st;
    st.scale = scale;
    st.outline = kTextShadow;
    st.highlight = pal::WHITE;
    st.fill = std::move(fill);
    return drawLettering(text, st);
}

// A column of crackling light along a wall, brighter with `level` (0..4).
Sprite wallSpark(const Quantizer& q, const EffectLook& look, int level, bool right, uint32_t seed) {
    // Draws one frame of the wall flash on a 28 x 150 canvas: a glow hugging the wall edge, plus
    // random jagged arcs that crawl away from it. `right` mirrors everything onto the canvas's
    // right edge.
    Canvas c(28, 150);
    c.clearTransparent();
    Scatter sc(seed);
    // The glow strength is a = fall * vert * k * 1.6, and only pixels with a above 0.5 are
    // painted. At level 0, k is 0.25, so a peaks at 0.4 and only arcs appear. At level 1 the peak
    // is 0.70. At level 4, k is 1.01 and the peak is 1.62, so the wall's middle reaches the full
    // core colour.
    double k = 0.25 + 0.19 * level;
    // A soft sheet of light against the wall.
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            double fromWall = right ? (c.w - 1 - x) : x;
            // The glow reaches 6 + 3 * level pixels from the wall before fall drops to zero: 6
            // pixels at level 0, 18 at level 4; vert peaks at the canvas middle, y 75.
            double fall = 1 - fromWall / (6 + 3 * level);
            double vert = 1 - std::abs((y - 75.0) / 75.0);
            double a = fall * vert * k * 1.6;
            if (a > 0.5) c.blend(x, y, mix(look.spark, look.sparkCore, std::min(1.0, a - 0.5)), 1);
        }
    // Jagged arcs.
    int arcs = 2 + level;
    // Each level adds arcs (2 to 6) and segments per arc (10 to 18). An arc starts on the wall
    // column at a random height; each segment steps 0.5 to 2.5 pixels away from the wall and up to
    // 4 up or down. The first four segments use the core colour.
    for (int i = 0; i < arcs; ++i) {
        double x = right ? c.w - 2 : 1, y = sc.range(10, 140);
        for (int s = 0; s < 10 + 2 * level; ++s) {
            double nx = x + (right ? -1 : 1) * sc.range(0.5, 2.5), ny = y + sc.range(-4, 4);
            c.line(x, y, nx, ny, s < 4 ? look.sparkCore : look.spark, 1);
            x = nx;
            y = ny;
        }
    }
    // The object's position sits two pixels in from the wall edge (column 2 on the left sprite,
    // column 26 on the right) and at the vertical middle. Amplitude 0 is passed in place of
    // paintedSprite's default of 12.
    return paintedSprite(c, q, right ? -c.w + 2 : -2, -c.h / 2, 0);
}

// One frame of the hit flash: ten rays around a bright disc, larger, redder and fainter at each
// step. For steps 0 to 3, r is 8, 14, 20 and 26, and fade is 1, 0.78, 0.56 and 0.34.
Sprite impactBurst(const Quantizer& q, int step) {
    int r = 8 + step * 6;
    Canvas c(2 * r + 2, 2 * r + 2);
    c.clearTransparent();
    double cx = r + 1, cy = r + 1;
    double fade = 1 - step * 0.22;
    for (int i = 0; i < 10; ++i) {
        // Rays are a tenth of a turn apart, so the ten cover the full circle. The extra 0.3
        // radians per step turns the spokes from frame to frame.
        double ang = i * 0.6283185307179586 + step * 0.3;
        // Odd-numbered rays are 0.55 r long, so long and short rays alternate.
        double len = (i % 2 ? 0.55 : 1.0) * r;
        double ex = cx + fdlibm::cos(ang) * len, ey = cy + fdlibm::sin(ang) * len;
        // The colour runs from pale yellow at step 0 to orange at step 3 (step / 3 goes from 0 to
        // 1). Steps 0 and 1 draw rays two pixels wide.
        c.line(cx, cy, ex, ey, gradientAt({{0, rgb(255, 255, 220)}, {1, rgb(255, 120, 0)}}, step / 3.0), fade,
               step < 2 ? 2 : 1);
    }
    // The core never shrinks below radius 2. At step 0 it is 8 * 0.35 = 2.8; at step 3 it is 26 *
    // 0.35 * 0.34, about 3.1.
    c.fillDisc(cx, cy, std::max(2.0, r * 0.35 * fade), rgb(255, 250, 200), fade);
    // Centres the burst 55 pixels above the object's position, whatever the size of that step's
    // canvas.
    return paintedSprite(c, q, -(r + 1), -55 - (r + 1), 0);
}

// A small five-cornered rock for frame `rot`. The corners are a fifth of a turn apart, start rot
// eighths of a turn round and lie 3 to 5.2 pixels from the centre, so frames 0 to 3 turn through
// 0, 45, 90 and 135 degrees. Edge 0-1 gets a light line and edge 3-4 a dark one.
Sprite debrisChunk(const Quantizer& q, int rot, uint32_t seed) {
    Canvas c(11, 11);
    c.clearTransparent();
    Scatter sc(seed);
    std::vector<Point> pts;
    double a0 = rot * 0.7853981633974483;
    for (int i = 0; i < 5; ++i) {
        double ang = a0 + i * 1.2566370614359172;
        double rr = sc.range(3.0, 5.2);
        pts.push_back({5.5 + fdlibm::cos(ang) * rr, 5.5 + fdlibm::sin(ang) * rr});
    }
    c.fillPolygon(pts, rgb(110, 112, 124));
    c.line(pts[0].x, pts[0].y, pts[1].x, pts[1].y, rgb(200, 204, 216));
    c.line(pts[3].x, pts[3].y, pts[4].x, pts[4].y, rgb(48, 48, 60));
    return paintedSprite(c, q, -5, -5, 0);
}

Sprite dustPuff(const Quantizer& q, int step) {
    int rx = 8 + step * 5, ry = 4 + step * 3;
    Canvas c(2 * rx + 4, 2 * ry + 4);
    c.clearTransparent();
    Scatter sc(700 + step);
    for (int i = 0; i < 6 + step * 2; ++i) {
        // Blobs stay within 70% of the half-width across, and between 40% above and 50% below the
        // middle, which keeps the cloud low.
        double px = rx + 2 + sc.range(-rx * 0.7, rx * 0.7), py = ry + 2 + sc.range(-ry * 0.4, ry * 0.5);
        double rr = sc.range(2.5, 3.5 + step);
        c.fillDisc(px, py, rr, mix(rgb(210, 190, 160), rgb(130, 112, 90), sc.unit() * 0.6 + step * 0.1), 1);
    }
    // The offset puts the canvas's bottom edge on the object's position, so the puff sits on that
    // point and grows upward.
    return paintedSprite(c, q, -(rx + 2), -(2 * ry + 4), 6);
}

// A 7 x 7 disc built directly in palette indices, where d is the squared distance from (3,3).
// Pixels beyond 11 are transparent and 7 to 11 form the rim. A filled marker has a shadow rim,
// white where x + y < 5, kFireLast - 1 at the centre and its four neighbours, and gold elsewhere;
// an empty one has a steel rim around shadow. For example, (2,2) has d 2 and x + y 4, so it is
// white; (4,4) also has d 2, so it is gold.
Sprite roundMarker(bool filled) {
    constexpr int kSize = 7;
    std::vector<uint8_t> px(kSize * kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            double dx = x - 3, dy = y - 3, d = dx * dx + dy * dy;
            if (d > 11) continue;
            uint8_t v;
            if (d > 6) {
                v = filled ? kTextShadow : pal::STEEL;
            } else if (filled) {
                v = (x + y < 5) ? pal::WHITE : (d < 2 ? static_cast<uint8_t>(kFireLast - 1) : pal::GOLD);
            } else {
                v = kTextShadow;
            }
            px[y * kSize + x] = v;
        }
    return makeSprite(px, kSize, kSize, -3, -3);
}

}  // namespace

// The table is zero-initialised, so the nine slots set below are its only non-zero entries.
std::array<uint8_t, kSoundTableSize> kitSoundTable() {
    std::array<uint8_t, kSoundTableSize> t{};
    t[sound_slot::ROUND_VOICE] = kRoundVoice;
    t[sound_slot::READY_VOICE] = kReadyVoice;
    t[sound_slot::FIGHT_VOICE] = kFightVoice;
    t[sound_slot::WALL] = kWallZap;
    t[sound_slot::ZAP] = kZap;
    t[sound_slot::HISS] = kHiss;
    t[sound_slot::RUMBLE] = kRumble;
    t[sound_slot::CROWD] = kCrowd;
    t[sound_slot::CLANG] = kClang;
    return t;
}

// Fills only the body fields and narrows the start coordinates to int16_t; every other BkAnimation
// field keeps its default.
BkAnimation makeAnimation(std::string animString, int startX, int startY, std::vector<Sprite> sprites) {
    BkAnimation a;
    a.body.animString = std::move(animString);
    a.body.startX = static_cast<int16_t>(startX);
    a.body.startY = static_cast<int16_t>(startY);
    a.body.sprites = std::move(sprites);
    return a;
}

// Builds the same animation, then sets probability 1 and the repeat byte 255.
BkAnimation makeLoop(std::string animString, int startX, int startY, std::vector<Sprite> sprites) {
    BkAnimation a = makeAnimation(std::move(animString), startX, startY, std::move(sprites));
    a.probability = 1;
    a.repeat = 255;
    return a;
}

// Dithers first, then wraps the index pixels in a sprite of the canvas's size. The offsets give
// the top-left corner relative to the object.
Sprite paintedSprite(const Canvas& c, const Quantizer& q, int posX, int posY, double amplitude) {
    return makeSprite(ditherSprite(c, q, amplitude), c.w, c.h, posX, posY);
}

// The candidates are joined in this order: the scenery block, 176-179, six single entries, the
// fire block, fifteen greys starting one above kGreyFirst, and eight dust entries.
Quantizer effectQuantizer(const Palette& p) {
    std::vector<int> idx = indexRange(kSceneryFirst, kSceneryLast);
    idx = joined(idx, indexRange(176, 179));
    idx = joined(idx, {184, 185, 186, 187, 190, 191});
    idx = joined(idx, indexRange(kFireFirst, kFireLast));
    idx = joined(idx, indexRange(kGreyFirst + 1, kGreyFirst + 15));
    idx = joined(idx, indexRange(kDustFirst, kDustFirst + 7));
    return Quantizer(p, idx);
}

// Builds the quantizer once from the scene's palette and reuses it for every painted effect.
void addFightAnimations(BkFile& bk, const Palette& pal, const EffectLook& look) {
    const Quantizer q = effectQuantizer(pal);
    const std::vector<uint8_t> gold = fireFill(kFireFirst + 9, kFireLast - 1);
    const std::vector<uint8_t> hot = {207, 206, 205, 204, 203, 202, 201, 200, 199};
    const std::vector<uint8_t> cold = {187, 187, 186, 186, 189, 189, 231, 231};

    // "ROUND" and its number stand side by side above the fighters.
    Lettering round = announcement("ROUND", 3, gold);
    // Only the width of "1" is measured; each digit frame is centred in that slot. total = round.w
    // + 8 + numberW, and left = 160 - total / 2 centres the word and number together on x 160,
    // with each part anchored at its own centre.
    const int numberW = announcement("1", 3, gold).w;
    const int total = round.w + 8 + numberW;
    const int left = 160 - total / 2;
    // Over within 50 ticks, so that the call to fight comes as the round begins.
    const std::string fadeInOut = "bs0bf255A6-A36-bs255bf0A8";
    // The string opens with "s" and the slot number, giving "s3bs0...". Anim 6 shows only the
    // word; the number is anim 7.
    bk.anims[6] = makeAnimation("s" + std::to_string(sound_slot::ROUND_VOICE) + fadeInOut, left + round.w / 2,
                                64, {letteringSprite(round)});
    std::vector<Sprite> digits;
    // Frame k holds digit k + 1: seven frames for the seven round voices, ids 22 to 28.
    for (char d = '1'; d <= '7'; ++d)
        digits.push_back(letteringSprite(announcement(std::string(1, d), 3, gold)));
    bk.anims[7] = makeAnimation(fadeInOut, left + round.w + 8 + numberW / 2, 64, std::move(digits));

    // Both result messages use fadeInOut's shape with 50 in place of 36, and no sound slot is
    // prefixed.
    bk.anims[8] = makeAnimation("bs0bf255A6-A50-bs255bf0A8", 160, 64,
                                {letteringSprite(announcement("YOU LOSE", 3, cold))});
    bk.anims[9] = makeAnimation("bs0bf255A6-A50-bs255bf0A8", 160, 64,
                                {letteringSprite(announcement("YOU WIN", 3, gold))});
    // FIGHT! is drawn larger (scale 4), two pixels lower than the other announcements and with the
    // hot fill, and its string opens differently.
    bk.anims[10] = makeAnimation("s" + std::to_string(sound_slot::FIGHT_VOICE) + "bb2A4-A36-bs255bf0A8", 160,
                                 66, {letteringSprite(announcement("FIGHT!", 4, hot))});
    bk.anims[11] = makeAnimation("s" + std::to_string(sound_slot::READY_VOICE) + fadeInOut, 160, 64,
                                 {letteringSprite(announcement("READY", 3, gold))});

    // Walls: five sparks of rising strength; the fight flashes them with its own string.
    for (int w = 0; w < 2; ++w) {
        std::vector<Sprite> sparks;
        for (int level = 0; level < 5; ++level)
            sparks.push_back(wallSpark(q, look, level, w == 1, 31u * level + w));
        bk.anims[20 + w] =
            makeAnimation("s" + std::to_string(sound_slot::WALL) + "A1-B1-C2-D2-E3-D2-E2-C2-B2-A2",
                          w ? 300 : 20, 120, std::move(sparks));
    }

    std::vector<Sprite> burst;
    for (int step = 0; step < 4; ++step) burst.push_back(impactBurst(q, step));
    // Unlike the announcements, the burst starts at (0, 0).
    bk.anims[22] = makeAnimation("A2-B2-C3-D3", 0, 0, std::move(burst));

    // Debris arcs away from the wall: 24 to the right, 25 to the left.
    const std::string arc =
        "A2-{X}3y-5B2-{X}3y-4C2-{X}3y-3D2-{X}2y-2A2-{X}2y-1B2-{X}2C2-{X}2y+1D2-{X}2y+2A2-{X}2y+3B2-{X}1y+4C2-"
        "{X}1y+5D2-{X}1y+6A2-{X}1y+7B2-{X}1y+8C2-{X}1y+9D2";
    // k 0 makes anim 24 with x+ and k 1 makes anim 25 with x-. The chunk seeds 40 to 43 and 44 to
    // 47 make the two sets differ.
    for (int k = 0; k < 2; ++k) {
        std::string s = arc;
        std::string dir = k == 0 ? "x+" : "x-";
        // Each search starts again from the beginning and still ends, because "x+" and "x-" never
        // contain "{X}".
        for (size_t p = s.find("{X}"); p != std::string::npos; p = s.find("{X}")) s.replace(p, 3, dir);
        std::vector<Sprite> chunks;
        for (int rot = 0; rot < 4; ++rot) chunks.push_back(debrisChunk(q, rot, 40u + 4u * k + rot));
        bk.anims[24 + k] = makeAnimation(s, 0, 0, std::move(chunks));
    }

    std::vector<Sprite> dust;
    for (int step = 0; step < 4; ++step) dust.push_back(dustPuff(q, step));
    // Four frames, A to D, hold the growing puffs, from step 0 to step 3.
    bk.anims[26] = makeAnimation("A3-B3-bs255bf128C4-bs128bf0D4", 0, 0, std::move(dust));

    // Frame A is the filled marker and frame B the empty one.
    bk.anims[27] = makeAnimation("A1-B1", 0, 0, {roundMarker(true), roundMarker(false)});
}

}  // namespace kst::kit
