// The ending, in three scene files.
//   END.BK   the night of the final: the stadium, the podium and the trophy;
//            animation 1 turns the spotlights on it; camera flashes,
//            fireworks and confetti come and go. The text runs along the top.
//   END1.BK  the hall of champions: the pilot's portrait in a gold frame
//            (animation 3, one sprite per pilot id), a ribbon rising under it
//            (animation 1) and the pilot's own emblem turning beside it
//            (animation 10 + pilot id). The text runs along the bottom.
//   END2.BK  the morning after: dawn over the city from the arena's roof, a
//            robot in the player's colours looking at the sun rising
//            (animation 1), a flag on the roof (animation 11), birds and an
//            airship passing.
// Animations with a probability above 1 are the scenery the scene starts at
// random; the others are started by the scene or by another animation.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/cutscene_art.h"
#include "content/cutscenes.h"
#include "content/fonts_kit.h"
#include "content/pilot_portraits.h"
#include "content/scene_anims.h"
#include "core/fdlibm.h"
#include "gen/builtin_robots.h"
#include "gen/pose_library.h"

namespace kst::kit {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kPilots = 10;

// Joins animation steps with "-" between them and none before the first: {"A8", "B8"} gives
// "A8-B8", and an empty list gives an empty string.
std::string join(const std::vector<std::string>& frames) {
    std::string s;
    for (const std::string& f : frames) s += (s.empty() ? "" : "-") + f;
    return s;
}

// Scenery the scene starts at random: 1 chance in `probability` each tick.
BkAnimation scenery(std::string animString, int x, int y, std::vector<Sprite> sprites, int probability) {
    BkAnimation a = makeAnimation(std::move(animString), x, y, std::move(sprites));
    // The chance is stored in 16 bits, so it must stay below 65536; the largest this file passes
    // is 2500.
    a.probability = static_cast<uint16_t>(probability);
    return a;
}

// A camera flash: a white star that blooms and fades.
ArtSprite flash(int step) {
    // The star's radius grows 3 pixels a step: steps 0, 1 and 2 give r = 3, 6 and 9, in sprites 7,
    // 13 and 19 pixels square, centred on the object by the (-r, -r) offset.
    const int r = 3 + 3 * step;
    ArtSprite s(2 * r + 1, 2 * r + 1, -r, -r);
    // k fades the star by step (1, 0.7, 0.4). It shrinks the core disc, never below radius 1, and
    // trims the rays.
    const double k = 1 - step * 0.3;
    s.paint.fillDisc(r + 0.5, r + 0.5, std::max(1.0, r * 0.35 * k), rgb(255, 255, 255));
    for (int d = -r; d <= r; ++d) {
        // Ray strength a falls linearly from 1 at the centre. Pixels where a*k < 0.3 are skipped,
        // so on step 2 (r = 9, k = 0.4) only the pixels with |d| <= 2 remain.
        const double a = 1 - std::abs(d) / static_cast<double>(r + 1);
        if (a * k < 0.3) continue;
        s.paint.blend(r + d, r, rgb(240, 244, 255), 1);
        // The vertical ray keeps only |d| < 0.6 r, so it is shorter than the horizontal one.
        if (std::abs(d) < r * 0.6) s.paint.blend(r, r + d, rgb(240, 244, 255), 1);
    }
    // A dither of 0 in place of the default 8. The other small sparkle sprites below set it the
    // same way.
    s.dither = 0;
    return s;
}

// A firework: sparks thrown out in a ring that falls and fades.
ArtSprite firework(int step, Color hot, Color cool, uint32_t seed) {
    // 48 x 48 with the object at its centre, so the burst is placed by its middle.
    ArtSprite s(48, 48, -24, -24);
    Scatter sc(seed);
    // The ring's radius grows 5 pixels a step: 4, 9, 14, 19 and 24 for steps 0 to 4.
    const double r = 4 + step * 5;
    for (int k = 0; k < 22; ++k) {
        // There are 22 sparks, evenly spaced with up to 0.1 radian of jitter. The seed is the same
        // on every call, so on steps 0 to 3 each spark k keeps its angle and radius factor from
        // frame to frame.
        const double a = 2 * kPi * k / 22 + sc.range(-0.1, 0.1);
        const double rr = r * sc.range(0.8, 1.05);
        // The ring sinks by 0.4 * step²: 0, 0.4, 1.6, 3.6 and 6.4 pixels. It falls faster as it
        // fades.
        const double x = 24 + fdlibm::cos(a) * rr, y = 24 + fdlibm::sin(a) * rr + step * step * 0.4;
        // The colour moves from hot to cool by step / 4, so it is wholly cool on the last step.
        const Color c = mix(hot, cool, step / 4.0);
        // On the last step about half of the sparks are dropped, so the burst thins out as it
        // ends.
        if (step == 4 && sc.unit() < 0.5) continue;
        // Each spark is a streak drawn back toward the centre, 2 + step pixels long.
        s.paint.line(x, y, x - fdlibm::cos(a) * (2 + step), y - fdlibm::sin(a) * (2 + step), c);
    }
    // A bright core shows only on the first frame, at the moment of the burst.
    if (step == 0) s.paint.fillDisc(24, 24, 3, rgb(255, 255, 230));
    s.dither = 0;
    return s;
}

// Confetti fluttering down: `step` moves it along.
ArtSprite confetti(int step) {
    // The object sits at the top middle of the 120 x 110 sprite, so the confetti falls below its
    // position.
    ArtSprite s(120, 110, -60, 0);
    // The seed is fixed, so each call sees the same 40 pieces. Only `step` moves them down.
    Scatter sc(1501);
    const Color colors[5] = {rgb(255, 60, 60), rgb(255, 210, 40), rgb(60, 160, 255), rgb(80, 220, 120),
                             rgb(255, 255, 255)};
    for (int k = 0; k < 40; ++k) {
        // A piece starts between rows -40 and 10 and falls 9 * speed pixels a step. With speed 1
        // it has dropped 99 pixels by step 11.
        const double x0 = sc.range(2, 118), speed = sc.range(0.6, 1.2),
                     y = sc.range(-40, 10) + step * 9 * speed;
        // The sine sways each piece up to 3 pixels sideways as it falls, in a different phase for
        // each k.
        const double x = x0 + 3 * fdlibm::sin(y / 9 + k);
        // Pieces above the top or below row 108 are skipped, so they enter and leave the sprite
        // over the frames.
        if (y < 0 || y > 108) continue;
        const Color c = colors[k % 5];
        // On alternate steps a piece is a 2 x 1 flat strip or a darker 1 x 2 edge, which gives the
        // flutter.
        if ((k + step) % 2) {
            s.paint.fillRect(x, y, x + 2, y + 1, c);
        } else {
            s.paint.fillRect(x, y, x + 1, y + 2, scale(c, 0.75));
        }
    }
    s.dither = 0;
    return s;
}

// ---------------------------------------------------------------- END.BK

constexpr int kPodiumX = 160;

Canvas paintStadium() {
    // The stadium is painted back to front, with each later layer drawn over the earlier ones:
    // sky, stands, roof rigs, barrier, floor, podium, trophy.
    Canvas c(320, 200);
    c.vgradient(0, 66, {{0, rgb(4, 4, 12)}, {0.6, rgb(12, 12, 32)}, {1, rgb(34, 24, 56)}});
    // Stars sit between rows 24 and 59, where the hash passes 0.997, which is about 3 pixels in
    // 1000.
    for (int y = 24; y < 60; ++y)
        for (int x = 0; x < c.w; ++x)
            if (hash01(x, y, 1509) > 0.997) c.blend(x, y, rgb(200, 200, 230));
    // The stands, tier on tier of the crowd in the dark.
    constexpr int kStands = 62;
    for (int y = kStands; y < 122; ++y) {
        // The stands fill rows 62 to 121 and darken toward the bottom. t reaches 59/60 on the last
        // row.
        const double t = (y - kStands) / 60.0;
        for (int x = 0; x < c.w; ++x) c.blend(x, y, mix(rgb(22, 16, 34), rgb(12, 10, 20), t));
    }
    Scatter sc(1511);
    // There are nine rows of spectators on rows 67 to 115, 6 apart. Heads grow and spacing widens
    // row by row, so the nearer rows look larger.
    for (int row = 0; row < 9; ++row) {
        const int y = kStands + 5 + row * 6;
        const double size = 1.2 + row * 0.1;
        for (double x = sc.range(0, 3); x < c.w; x += 2.8 + row * 0.15) {
            const Color shirt = mix(rgb(36, 28, 54), rgb(80, 56, 84), sc.unit());
            c.fillEllipse(x, y + 2, size * 1.3, size * 1.4, scale(shirt, 0.6 + 0.04 * row));
            c.fillDisc(x, y - size, size, mix(rgb(56, 42, 54), rgb(110, 84, 80), sc.unit()));
            if (sc.unit() < 0.06) c.line(x + 1, y - 2, x + 2, y - 5, rgb(100, 80, 80));  // arms up
        }
        // A dark strip under each row separates it from the next.
        c.fillRect(0, y + 3.5, c.w, y + 4.2, rgb(10, 8, 16));
    }
    // The roof's edge over the stands and its light rigs.
    c.fillRect(0, kStands - 4, c.w, kStands, rgb(30, 28, 44));
    for (int side : {0, 1}) {
        // The rigs stand at x 38 and 282. spotlights() starts its beams from the same two x
        // positions, so the two must change together.
        const double x = side ? 282 : 38;
        c.fillRect(x - 24, kStands - 10, x + 24, kStands - 4, rgb(40, 40, 56));
        for (int k = 0; k < 6; ++k) {
            // Six lamps sit 8 pixels apart, from x - 20 to x + 20, on row 55, just above the
            // beams' top at row 56.
            c.fillDisc(x - 20 + 8 * k, kStands - 7, 2.2, rgb(255, 250, 230));
            c.glow(x - 20 + 8 * k, kStands - 7, 10, rgb(200, 200, 255), 0.25);
        }
    }
    // The barrier and the arena floor.
    c.fillRect(0, 118, c.w, 124, rgb(60, 20, 30));
    // Red panels every 40 pixels run along the barrier, which covers rows 118 to 123.
    for (int x = 0; x < c.w; x += 40) c.fillRect(x + 4, 119, x + 30, 123, rgb(150, 40, 50));
    // The floor is painted from row 124 but its horizon is at 112, so the vanishing line stays
    // hidden behind the barrier.
    floorFrom(c, 124, 112, 160, [](double u, double v, int x, int y) {
        // Grid lines are darkened wherever u / 3 or 2v lies near a whole number.
        const double d = std::min(gridDistance(u / 3), gridDistance(v * 2));
        Color base = mix(rgb(30, 40, 60), rgb(46, 56, 80), valueNoise(u, v * 5, 1521));
        if (d < 0.03) base = scale(base, 0.7);
        // A pool of light is centred on (160, 170), 110 pixels wide and 30 tall on each side. At
        // its centre it goes halfway to a pale blue.
        const double dx = (x - kPodiumX) / 110.0, dy = (y - 170) / 30.0;
        return mix(base, rgb(110, 110, 150), std::max(0.0, 1 - dx * dx - dy * dy) * 0.5);
    });
    // The podium: first in the middle, second to the left, third to the right.
    auto block = [&](double x0, double x1, double top, Color face) {
        c.fillRect(x0, top, x1, 172, face);
        c.fillRect(x0, top, x1, top + 3, mix(face, rgb(255, 255, 255), 0.35));
        c.fillRect(x1 - 3, top + 3, x1, 172, scale(face, 0.7));
    };
    // The second step spans x 96 to 136 with top 144, and the third spans 184 to 224 with top 150.
    // endFile centres their numbers at x 116 and 204 to match.
    block(96, 136, 144, rgb(150, 154, 170));
    block(184, 224, 150, rgb(150, 110, 80));
    // The first step, the tallest with top 132, sits between the other two at x 136 to 184,
    // centred on kPodiumX.
    block(136, 184, 132, rgb(210, 170, 60));
    c.fillEllipse(kPodiumX, 173, 72, 4, rgb(10, 10, 16), 0.6);
    // The trophy on the top step.
    const Color gold = rgb(230, 180, 50);
    // The trophy fills rows 96 to 131 and stands on the first step's top at 132.
    for (int y = 96; y < 132; ++y)
        for (int x = 140; x < 181; ++x) {
            const double dx = x + 0.5 - kPodiumX;
            double half;
            if (y < 112) {
                // The cup narrows from a half width of 13 at row 96 to 9 at row 111.
                half = 9 + (112 - y) * 0.25;  // the cup
            } else if (y < 122) {
                half = 3;  // the stem
            } else {
                half = 8;  // the base
            }
            if (std::abs(dx) > half) continue;
            // k runs from 1.25 at the left edge to 0.55 at the right, so the gold is lit from the
            // left. The 1.3 cap keeps brighter values from going past it.
            const double k = 0.55 + 0.7 * (1 - (dx + half) / (2 * half));
            c.blend(x, y, scale(gold, std::min(1.3, k)));
        }
    // The handles are twelve points on each side. They bulge out to 17 pixels from the centre
    // halfway down rows 99 to 108.
    for (int side : {-1, 1})
        for (int k = 0; k < 12; ++k) {
            const double a = kPi * k / 11;
            c.blend(static_cast<int>(kPodiumX + side * (12 + 5 * fdlibm::sin(a))),
                    static_cast<int>(99 + 9 * k / 11.0), scale(gold, 0.9));
        }
    c.glow(kPodiumX, 104, 26, rgb(255, 220, 120), 0.3);
    return c;
}

// The spotlights from both rigs on the podium.
ArtSprite spotlights() {
    // The sprite is 320 wide with offset -160. Drawn from an object at x 160, its pixel columns
    // match the painting's, so the rig positions below are screen coordinates.
    ArtSprite s(320, 150, -160, 0);
    for (int side : {0, 1}) {
        const double x0 = side ? 282 : 38, tx = kPodiumX + (side ? 22 : -22);
        // Each beam runs from its lamp, 8 pixels wide at row 56, to 60 pixels wide at row 148. It
        // is aimed 22 pixels to either side of the podium's centre.
        s.paint.fillPolygon({{x0 - 4, 56}, {x0 + 4, 56}, {tx + 30, 148}, {tx - 30, 148}}, rgb(255, 255, 255));
    }
    // Pixels covered at least half by the beams are recoloured from warm white at the top to cool
    // at the bottom (y / 150).
    for (int y = 0; y < s.paint.h; ++y)
        for (int x = 0; x < s.paint.w; ++x)
            if (s.paint.alpha(x, y) >= 0.5)
                s.paint.blend(x, y, mix(rgb(255, 250, 230), rgb(190, 190, 230), y / 150.0));
    s.dither = 4;
    return s;
}

// There are two frames: a small cross (r = 4) on step 0 and a larger one (r = 7) on step 1.
ArtSprite trophyGlint(int step) {
    ArtSprite s(15, 15, -7, -7);
    const double r = step == 1 ? 7 : 4;
    s.paint.line(7.5 - r, 7.5, 7.5 + r, 7.5, rgb(255, 255, 240));
    s.paint.line(7.5, 7.5 - r, 7.5, 7.5 + r, rgb(255, 255, 240));
    s.paint.fillDisc(7.5, 7.5, 1.2, rgb(255, 255, 255));
    s.dither = 0;
    return s;
}

std::vector<uint8_t> endFile() {
    // The ramps are set the same way as in the other two endings.
    ArtBoard art(paintStadium(), [] {
        Palette p = cutscenePalette();
        setRobotRamps(p, RampLayout::STRETCHED, 0, 1, 3);
        return p;
    }());
    // The podium's numbers.
    for (int n = 1; n <= 3; ++n) {
        LetterStyle st;
        st.scale = 2;
        st.outline = ink::SHADOW;
        st.fill = {ink::WHITE, ink::CREAM};
        const Lettering l = drawLettering(std::to_string(n), st);
        // Each number is centred on its step (x 160, 116 and 204) and placed 10, 8 and 7 pixels
        // below the step's top.
        const int x = (n == 1   ? kPodiumX
                       : n == 2 ? 116
                                : 204) -
                      l.w / 2,
                  y = n == 1   ? 142
                      : n == 2 ? 152
                               : 157;
        // Only non-zero lettering pixels are written, so the painting shows between the strokes.
        // The row stride 320 is the overlay's width.
        for (int yy = 0; yy < l.h; ++yy)
            for (int xx = 0; xx < l.w; ++xx)
                if (uint8_t v = l.px[static_cast<size_t>(yy) * l.w + xx])
                    art.backgroundOverlay()[(y + yy) * 320 + x + xx] = v;
    }
    // Handles are indices in order of add, and each group's frames are added in step order. The
    // frame letters A, B, C, ... in the strings below pick them in that order.
    const int beams = art.add(spotlights());
    std::vector<int> glints, flashes, fireA, fireB, paper;
    for (int k = 0; k < 2; ++k) glints.push_back(art.add(trophyGlint(k)));
    for (int k = 0; k < 3; ++k) flashes.push_back(art.add(flash(k)));
    for (int k = 0; k < 5; ++k) {
        fireA.push_back(art.add(firework(k, rgb(255, 240, 160), rgb(255, 60, 40), 1531)));
        fireB.push_back(art.add(firework(k, rgb(200, 255, 255), rgb(60, 120, 255), 1533)));
    }
    for (int k = 0; k < 12; ++k) paper.push_back(art.add(confetti(k)));
    // The palette is chosen only here, after every sprite has been added. The handles are used
    // only after this.
    art.finish();

    BkFile bk = cutsceneBk(6, art);
    // 1: the spotlights come up, then stay; the trophy glints (9) under them.
    bk.anims[1] = makeAnimation(
        "s" + std::to_string(cut_sound::CROWD) + "bs0bf90A60-m9bs90bf90A1-bs90bf90A600-bs90bf90d61A1", 160, 0,
        {art.sprite(beams)});
    // The glint sits 6 pixels right of the trophy's axis, on the cup.
    bk.anims[9] = makeLoop("A90-B3-A3-Z200", kPodiumX + 6, 101, art.sprites(glints));
    const std::string pop = "A2-B3-C3";
    // There are four flash spots in the stands, each with its own chance (40, 55, 70, 85), so they
    // fire out of step.
    const int crowd[4][2] = {{40, 84}, {120, 72}, {214, 96}, {286, 78}};
    for (int k = 0; k < 4; ++k)
        bk.anims[2 + k] = scenery(pop, crowd[k][0], crowd[k][1], art.sprites(flashes), 40 + 15 * k);
    // The five firework frames A to E are held for longer and longer.
    const std::string burst = "A4-B5-C6-D8-bs255bf0E14";
    bk.anims[6] =
        scenery("s" + std::to_string(cut_sound::BURST) + "l24" + burst, 88, 38, art.sprites(fireA), 400);
    bk.anims[7] =
        scenery("s" + std::to_string(cut_sound::BURST) + "l20" + burst, 236, 34, art.sprites(fireB), 550);
    std::vector<std::string> fall;
    // The confetti's 12 frames, A to L, are held 8 ticks each, 96 ticks in all.
    for (int k = 0; k < 12; ++k) fall.push_back(std::string(1, static_cast<char>('A' + k)) + "8");
    bk.anims[8] = scenery(join(fall), kPodiumX, 40, art.sprites(paper), 600);
    return writeBk(bk);
}

// ---------------------------------------------------------------- END1.BK

constexpr int kFrameX = 160, kFrameY = 72;
// The emblem's centre must match the medallion painted in paintHall and the position of animations
// 10 to 19.
constexpr int kEmblemX = 258, kEmblemY = 72;
constexpr int kTrophyX = 62;
// The wall meets the wooden panels at this row. The text runs over the panels below it.
constexpr int kWainscot = 148;

Canvas paintHall() {
    Canvas c(320, 200);
    // A velvet wall in folds, lit from above the frame.
    for (int y = 0; y < kWainscot; ++y)
        for (int x = 0; x < c.w; ++x) {
            // Folds are a sine across x whose phase noise shifts slowly over the wall.
            const double fold = 0.5 + 0.5 * fdlibm::sin(x * 0.35 + 2 * valueNoise(x / 30.0, y / 60.0, 1601));
            Color v = mix(rgb(40, 8, 18), rgb(96, 20, 36), fold * 0.8);
            // The light is an ellipse centred at (160, 50) with radii 120 and 110. It scales the
            // velvet from 0.45 at the dark edges up to 1.35 at its centre.
            const double dx = (x - kFrameX) / 120.0, dy = (y - 50) / 110.0;
            const double light = std::max(0.0, 1 - dx * dx - dy * dy);
            c.blend(x, y, scale(v, 0.45 + 0.9 * light));
        }
    // Dark wooden panels below, where the text runs.
    for (int y = kWainscot; y < 200; ++y)
        for (int x = 0; x < c.w; ++x) {
            const double grain = valueNoise(x / 40.0, y / 2.0, 1603);
            Color wood = mix(rgb(28, 16, 10), rgb(46, 28, 18), grain);
            // Every 80th column is darker, as a seam between panels.
            if (x % 80 == 0) wood = scale(wood, 0.6);
            c.blend(x, y, wood);
        }
    c.fillRect(0, kWainscot, c.w, kWainscot + 3, rgb(120, 84, 40));
    // The gold frame.
    const int fx0 = kFrameX - kPortraitW / 2 - 10, fx1 = kFrameX + kPortraitW / 2 + 10;
    const int fy0 = kFrameY - kPortraitH / 2 - 10, fy1 = kFrameY + kPortraitH / 2 + 10;
    // The drop shadow is offset 3 right and 4 down.
    c.fillRect(fx0 + 3, fy0 + 4, fx1 + 3, fy1 + 4, rgb(10, 2, 6), 0.7);
    for (int y = fy0; y < fy1; ++y)
        for (int x = fx0; x < fx1; ++x) {
            // edge is the distance to the nearest outer side. Pixels 10 or more inside are left
            // alone for the portrait sprite to cover.
            const int edge = std::min({x - fx0, fx1 - 1 - x, y - fy0, fy1 - 1 - y});
            if (edge >= 10) continue;
            // Bevelled: light on the top and left faces, a bead in the middle.
            const bool topLeft = (x - fx0) + (y - fy0) < (fx1 - x) + (fy1 - y);
            // Across the 10-pixel band the profile is 0.7 on rings 0, 1, 8 and 9, 1.25 on the bead
            // at 4 and 5, and 1.0 elsewhere.
            double k = edge < 2 || edge > 7 ? 0.7 : edge == 4 || edge == 5 ? 1.25 : 1.0;
            k *= topLeft ? 1.1 : 0.75;
            c.blend(x, y, scale(rgb(220, 170, 60), k));
        }
    // The medallion for the emblem.
    c.fillDisc(kEmblemX + 2, kEmblemY + 3, 23, rgb(10, 2, 6), 0.6);
    c.fillDisc(kEmblemX, kEmblemY, 23, rgb(150, 100, 50));
    c.fillDisc(kEmblemX - 1, kEmblemY - 1, 21, rgb(200, 150, 70));
    c.fillDisc(kEmblemX, kEmblemY, 19, rgb(24, 20, 30));
    c.glow(kEmblemX - 8, kEmblemY - 8, 10, rgb(120, 110, 150), 0.3);
    // The trophy on its pedestal.
    c.fillRect(kTrophyX - 18, 104, kTrophyX + 18, kWainscot, rgb(60, 30, 30));
    c.fillRect(kTrophyX - 20, 100, kTrophyX + 20, 106, rgb(90, 50, 40));
    c.fillRect(kTrophyX + 12, 106, kTrophyX + 18, kWainscot, rgb(40, 20, 22));
    for (int y = 60; y < 100; ++y)
        for (int x = kTrophyX - 16; x <= kTrophyX + 16; ++x) {
            const double dx = x + 0.5 - kTrophyX;
            // The cup narrows from a half width of 14 at row 60 to 8 at row 79. The stem has a
            // half width of 2.5 on rows 80 to 91 and the base 7. It is lit from the left as in the
            // stadium.
            const double half = y < 80 ? 8 + (80 - y) * 0.3 : y < 92 ? 2.5 : 7;
            if (std::abs(dx) > half) continue;
            c.blend(x, y, scale(rgb(230, 180, 60), 0.5 + 0.8 * (1 - (dx + half) / (2 * half))));
        }
    c.glow(kTrophyX, 70, 22, rgb(255, 200, 100), 0.2);
    // The light falling from above the frame.
    c.glowEllipse(kFrameX, 0, 70, 30, rgb(255, 230, 190), 0.35);
    return c;
}

// The ribbon under the portrait.
ArtSprite ribbon() {
    // The ribbon is sized from its text: 36 pixels wider than "CHAMPION", 16 tall, plus 4 rows so
    // the tails can hang 2 pixels below the band.
    const BitmapFont font = kitBigFont();
    const Lettering text = setText(font, {"CHAMPION"}, 0, ink::CREAM, ink::SHADOW);
    const double w = text.w + 36, h = 16;
    ArtSprite s(static_cast<int>(w), static_cast<int>(h) + 4, -static_cast<int>(w) / 2,
                -static_cast<int>(h) / 2);
    const Color red = rgb(170, 24, 36);
    // The left tail is a notched polygon over x 0 to 10, drawn 2 pixels lower. The right tail
    // mirrors it. The band drawn next covers their inner parts from x 7.
    s.paint.fillPolygon({{0, 2}, {10, 2}, {10, h + 2}, {0, h + 2}, {5, h / 2.0 + 2}}, scale(red, 0.7));
    s.paint.fillPolygon({{w - 10.0, 2}, {w, 2}, {w - 5.0, h / 2.0 + 2}, {w, h + 2.0}, {w - 10.0, h + 2.0}},
                        scale(red, 0.6));
    s.paint.fillRect(7, 0, w - 7, h, red);
    s.paint.fillRect(7, 0, w - 7, 2, mix(red, rgb(255, 200, 200), 0.4));
    s.paint.fillRect(7, h - 2, w - 7, h, scale(red, 0.7));
    // The text is centred on the band, one pixel down.
    s.stamp(text, (static_cast<int>(w) - text.w) / 2, (static_cast<int>(h) - text.h) / 2 + 1);
    s.dither = 0;
    return s;
}

// A single pixel with a dim frame (step 0) and a bright one (step 1), so a mote twinkles as it
// drifts.
ArtSprite mote(int step) {
    ArtSprite s(3, 3, -1, -1);
    s.paint.blend(1, 1, step == 1 ? rgb(255, 240, 200) : rgb(200, 180, 150));
    s.dither = 0;
    return s;
}

std::vector<uint8_t> end1File() {
    ArtBoard art(paintHall(), [] {
        Palette p = cutscenePalette();
        setRobotRamps(p, RampLayout::STRETCHED, 0, 1, 3);
        return p;
    }());
    std::vector<int> portraits;
    // Portraits are added first, in pilot order, so portraits[p] is pilot p's face.
    for (int p = 0; p < kPilots; ++p) portraits.push_back(art.add(pilotPortrait(p)));
    std::vector<std::vector<int>> emblemFrames;
    std::vector<std::string> emblemStrings;
    for (int p = 0; p < kPilots; ++p) {
        Emblem e = pilotEmblem(p);
        std::vector<int> handles;
        // The frames are moved out of e, which is not used again after its string is copied.
        for (ArtSprite& f : e.frames) handles.push_back(art.add(std::move(f)));
        emblemFrames.push_back(handles);
        emblemStrings.push_back(e.animString);
    }
    const int band = art.add(ribbon());
    std::vector<int> flashes, glints, motes;
    for (int k = 0; k < 3; ++k) flashes.push_back(art.add(flash(k)));
    for (int k = 0; k < 2; ++k) glints.push_back(art.add(trophyGlint(k)));
    for (int k = 0; k < 2; ++k) motes.push_back(art.add(mote(k)));
    art.finish();

    BkFile bk = cutsceneBk(6, art);
    // 1: the ribbon rises into place under the frame and stays.
    bk.anims[1] = makeAnimation("y=24bs0bf255A50-y=0A400-d50A1", kFrameX, kFrameY + kPortraitH / 2 + 14,
                                {art.sprite(band)});
    // 3: one portrait per pilot id; the scene holds it on the pilot's.
    std::vector<std::string> faces;
    // Frames A to J are held 100 ticks each. Letter 'A' + p is the p-th portrait added.
    for (int p = 0; p < kPilots; ++p) faces.push_back(std::string(1, static_cast<char>('A' + p)) + "100");
    bk.anims[3] = makeAnimation(join(faces), kFrameX, kFrameY, art.sprites(portraits));
    // Animations 10 to 19 each carry one pilot's own emblem string and frames, all at the
    // medallion.
    for (int p = 0; p < kPilots; ++p)
        bk.anims[10 + p] = makeAnimation(emblemStrings[static_cast<size_t>(p)], kEmblemX, kEmblemY,
                                         art.sprites(emblemFrames[static_cast<size_t>(p)]));
    // Two flash spots sit at the room's left and right edges, each with its own chance.
    bk.anims[4] = scenery("A2-B3-C3", 16, 122, art.sprites(flashes), 260);
    bk.anims[5] = scenery("A2-B3-C3", 306, 116, art.sprites(flashes), 330);
    // The trophy glint sits at (56, 68), near the top of the cup.
    bk.anims[6] = scenery("A3-B3-A3", kTrophyX - 6, 68, art.sprites(glints), 150);
    // y+1 before each frame moves the mote down a pixel per frame. The two motes differ in start,
    // order and chance.
    bk.anims[7] = scenery("y+1A12-y+1B12-y+1A12-y+1bs255bf0B12", kFrameX - 40, 6, art.sprites(motes), 90);
    bk.anims[8] = scenery("y+1B14-y+1A14-y+1B14-y+1bs255bf0A14", kFrameX + 36, 10, art.sprites(motes), 110);
    return writeBk(bk);
}

// ---------------------------------------------------------------- END2.BK

constexpr int kRoof = 156;
// Buildings rise from this row. The sky gradient reaches its last colour here.
constexpr int kSkyline = 124;
constexpr int kSunX = 232;
constexpr int kRobotX = 84;
// There are fourteen sun frames, each 4 pixels higher than the last: lift 0, 4, ..., 52.
constexpr int kSunSteps = 14;

// The skyline's top edge at each column (the sun rises behind it).
std::vector<int> skylineTops() {
    // Every column starts at kSkyline. Columns in the gaps between buildings keep that value.
    std::vector<int> top(320, kSkyline);
    Scatter sc(1701);
    int x = 0;
    while (x < 320) {
        const int w = 8 + sc.below(18), h = 6 + sc.below(36);
        // One building in six draws a 10-pixel spire on its middle column.
        const int spire = sc.below(6) == 0 ? 10 : 0;
        // The min stops the last building at column 320.
        for (int k = x; k < std::min(320, x + w); ++k) {
            top[static_cast<size_t>(k)] = kSkyline - h;
            if (spire && k == x + w / 2) top[static_cast<size_t>(k)] -= spire;
        }
        // The next building starts after this one's width plus a small random gap.
        x += w + sc.below(3);
    }
    return top;
}

Color dawnSky(int y) {
    // The sky runs from deep blue at the top to orange at the skyline: y / 124 reaches 1 at row
    // 124.
    return gradientAt({{0, rgb(30, 36, 88)},
                       {0.45, rgb(110, 80, 140)},
                       {0.75, rgb(230, 120, 110)},
                       {1, rgb(255, 190, 110)}},
                      y / static_cast<double>(kSkyline));
}

Canvas paintDawn(const std::vector<int>& tops) {
    Canvas c(320, 200);
    for (int y = 0; y <= kSkyline; ++y)
        for (int x = 0; x < c.w; ++x) {
            Color v = dawnSky(y);
            const double n = fbm(x / 60.0, y / 12.0, 1703, 4);
            // Clouds appear only where the noise passes 0.55 and only above row 100, blended in by
            // (n - 0.55) * 2.
            if (n > 0.55 && y < 100)
                v = mix(v, mix(rgb(255, 170, 140), rgb(120, 70, 110), y / 100.0), (n - 0.55) * 2);
            c.blend(x, y, v);
        }
    // The glow is centred on the sun's column at the horizon, behind the city painted next.
    c.glow(kSunX, kSkyline, 110, rgb(255, 170, 80), 0.45);
    // The city against the light, a few windows still lit.
    for (int x = 0; x < c.w; ++x)
        for (int y = tops[static_cast<size_t>(x)]; y < kRoof; ++y) {
            // Haze lightens each building over its first 40 rows below its own top.
            const double haze = std::max(0.0, 1 - (y - tops[static_cast<size_t>(x)]) / 40.0);
            c.blend(x, y, mix(rgb(50, 34, 64), rgb(110, 70, 90), 0.5 * haze));
            // Windows sit on a sparse grid (x % 3 == 1, y % 4 == 2), about 7 in 100 of them lit,
            // and never within 2 rows of the roofline.
            if (y > tops[static_cast<size_t>(x)] + 2 && x % 3 == 1 && y % 4 == 2 && hash01(x, y, 1705) < 0.07)
                c.blend(x, y, rgb(255, 210, 140));
        }
    // The roof in the foreground: a parapet, vents and a mast.
    for (int y = kRoof; y < 200; ++y)
        for (int x = 0; x < c.w; ++x) {
            Color v = mix(rgb(36, 28, 40), rgb(20, 16, 24), (y - kRoof) / 44.0);
            v = scale(v, 0.9 + 0.2 * valueNoise(x / 8.0, y / 3.0, 1707));
            c.blend(x, y, v);
        }
    // The parapet covers rows 152 to 155, with a lit top row.
    c.fillRect(0, kRoof - 4, c.w, kRoof, rgb(60, 44, 58));
    c.fillRect(0, kRoof - 4, c.w, kRoof - 3, rgb(170, 110, 100));
    // A vent block covers x 176 to 200, rows 136 to 152, with four dark slats.
    c.fillRect(176, kRoof - 20, 200, kRoof - 4, rgb(40, 30, 44));
    c.fillRect(176, kRoof - 20, 200, kRoof - 18, rgb(150, 100, 100));
    for (int k = 0; k < 4; ++k) c.line(179 + 6 * k, kRoof - 16, 179 + 6 * k, kRoof - 6, rgb(24, 18, 28));
    // The mast spans x 286 to 288 from row 96. The flag's animation 11 hangs at (289, 97), just
    // right of it.
    c.fillRect(286, 96, 289, kRoof - 4, rgb(50, 40, 54));
    c.line(288, 96, 288, kRoof - 4, rgb(190, 130, 110));
    return c;
}

// The sun behind the skyline, `lift` pixels above the horizon.
ArtSprite sun(const std::vector<int>& tops, int lift) {
    constexpr int r = 14;
    // lift 0 puts the sun's centre 4 pixels below the horizon. lift 52 puts it at row 76.
    const double cy = kSkyline + 4 - lift;
    // Drawn from an object on the top edge of the screen.
    ArtSprite s(2 * r + 2, 2 * r + 2, -r - 1, static_cast<int>(cy) - r - 1);
    for (int y = 0; y < s.paint.h; ++y)
        for (int x = 0; x < s.paint.w; ++x) {
            const double dx = x - r - 0.5, dy = y - r - 0.5;
            const double d = std::sqrt(dx * dx + dy * dy) / r;
            // sx and sy are the pixel's screen position.
            const int sx = kSunX - r - 1 + x, sy = static_cast<int>(cy) - r - 1 + y;
            // Pixels at or below the skyline top of their column are left out. The sun sprite is
            // drawn over the painting, so each frame holds its own occlusion by the buildings.
            if (d > 1 || sx < 0 || sx >= 320 || sy >= tops[static_cast<size_t>(sx)]) continue;
            // The colour runs from near white at the centre to orange at the rim, by d².
            s.paint.blend(x, y, mix(rgb(255, 250, 220), rgb(255, 200, 110), d * d));
        }
    s.dither = 2;
    return s;
}

ArtSprite flag(int step) {
    ArtSprite s(30, 20, 0, 0);
    const Color red = rgb(190, 30, 40);
    for (int x = 0; x < 28; ++x) {
        // The wave grows with x / 28, so the hoist edge at x 0 stays still. Each step moves the
        // phase a quarter turn, so four frames make one cycle.
        const double wave = 2 * fdlibm::sin(x * 0.35 - step * kPi / 2) * (x / 28.0);
        const double k = 0.75 + 0.25 * fdlibm::cos(x * 0.35 - step * kPi / 2);
        for (int y = 0; y < 14; ++y) {
            // The flag is red with a gold stripe on rows 6 and 7.
            Color v = y > 5 && y < 8 ? rgb(250, 210, 70) : red;
            s.paint.blend(x, static_cast<int>(y + 2 + wave), scale(v, k));
        }
    }
    s.dither = 2;
    return s;
}

ArtSprite bird(int step, int count, uint32_t seed) {
    ArtSprite s(40, 20, -20, -10);
    Scatter sc(seed);
    for (int k = 0; k < count; ++k) {
        // The seed is the same each call, so the birds keep their places. Only the wings change
        // between steps.
        const double x = sc.range(4, 36), y = sc.range(3, 17);
        // Wings point up or down by (step + k) % 2, so neighbours flap out of phase.
        const double wing = ((step + k) % 2) ? -2 : 1.5;
        const Color c = rgb(40, 26, 40);
        s.paint.line(x - 3, y + wing, x, y, c);
        s.paint.line(x, y, x + 3, y + wing, c);
    }
    s.dither = 0;
    return s;
}

// An envelope with a highlight, a gondola beneath, a tail fin on the left and one lit window.
ArtSprite airship() {
    ArtSprite s(44, 16, -22, -8);
    s.paint.fillEllipse(22, 6, 20, 5.5, rgb(90, 70, 100));
    s.paint.fillEllipse(20, 4.5, 16, 2.5, rgb(190, 140, 150));
    s.paint.fillRect(17, 11, 27, 14, rgb(60, 44, 66));
    s.paint.fillPolygon({{2, 6}, {-0.5, 1}, {5, 6}}, rgb(70, 50, 80));
    s.paint.blend(25, 12, rgb(255, 220, 140));
    s.dither = 2;
    return s;
}

std::vector<uint8_t> end2File() {
    // The same tops feed the painting and every sun frame, so the sun is hidden exactly where the
    // buildings stand.
    const std::vector<int> tops = skylineTops();
    Palette base = cutscenePalette();
    // Outside a tournament the robot wears steel, crimson and gold; in one, the player's colours.
    setRobotRamps(base, RampLayout::STRETCHED, 0, 1, 3);
    Canvas bg = paintDawn(tops);
    // The robot stands on the roof looking at the sun, a fist raised: part of
    // the painting, in the ramps a tournament recolours.
    const ArtSprite robot =
        robotSprite(robotPicture(
                        gen::builtinDefinitions().at(0),
                        [](const gen::Rig& rig) { return gen::victoryPose(rig, 6); }, 1.15),
                    RampLayout::STRETCHED);
    // The robot's ramp pixels go into this overlay as fixed indices. It then replaces the board's
    // empty overlay, so a tournament can recolour entries 1 to 95 without touching the art.
    std::vector<uint8_t> overlay(320 * 200, 0);
    // The feet stand at (84, 152), on top of the parapet.
    paintInto(bg, overlay, robot, kRobotX, kRoof - 4);
    ArtBoard art(std::move(bg), base);
    art.backgroundOverlay() = std::move(overlay);

    std::vector<int> suns, flags, flockA, flockB;
    for (int k = 0; k < kSunSteps; ++k) suns.push_back(art.add(sun(tops, 4 * k)));
    for (int k = 0; k < 4; ++k) flags.push_back(art.add(flag(k)));
    for (int k = 0; k < 2; ++k) {
        flockA.push_back(art.add(bird(k, 5, 1711)));
        flockB.push_back(art.add(bird(k, 3, 1713)));
    }
    const int ship = art.add(airship());
    art.finish();

    BkFile bk = cutsceneBk(6, art);
    // 1: the sun clears the rooftops and stays.
    std::vector<std::string> rise;
    // Frames A to N are held 60 ticks each, 840 ticks in all.
    for (int k = 0; k < kSunSteps; ++k) rise.push_back(std::string(1, static_cast<char>('A' + k)) + "60");
    const char last = static_cast<char>('A' + kSunSteps - 1);
    // The final step is built from 13 * 60 = 780 and the last frame's letter, 'N'.
    rise.push_back("d" + std::to_string((kSunSteps - 1) * 60) + std::string(1, last) + "1");
    bk.anims[1] = makeAnimation(join(rise), kSunX, 0, art.sprites(suns));
    bk.anims[11] = makeAnimation("A8-B8-C8-D8-d0A1", 289, 97, art.sprites(flags));
    // Birds and an airship cross from the right: 1, 1/2 and 1/4 pixel a tick.
    bk.anims[2] =
        scenery(join(std::vector<std::string>(46, "x-1A4-x-1B4")), 340, 40, art.sprites(flockA), 500);
    // 72 repeats of 10 ticks move this flock 360 pixels, from 340 to -20.
    bk.anims[3] = scenery(join(std::vector<std::string>(72, "x-1A5-B5")), 340, 66, art.sprites(flockB), 700);
    // 40 repeats of 40 ticks move the airship 400 pixels, from 370 to -30, clear of its 22-pixel
    // half width.
    bk.anims[4] =
        scenery(join(std::vector<std::string>(40, "x-1A10-A30")), 370, 30, {art.sprite(ship)}, 2500);
    return writeBk(bk);
}

}  // namespace

std::vector<uint8_t> buildEndingFile(int which) {
    // Any value other than 0 or 1, negative ones included, builds END2.BK.
    switch (which) {
        case 0:
            return endFile();
        case 1:
            return end1File();
        default:
            return end2File();
    }
}

}  // namespace kst::kit
