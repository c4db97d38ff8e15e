// ARENA1: a rooftop at dusk. The sun sinks behind the skyline, windows light
// up, a water tower and an antenna stand against a violet and orange sky.
#include <algorithm>
#include <cmath>

#include "content/arenas.h"
#include "content/art.h"
#include "content/scene_anims.h"

namespace kst::kit {

namespace {

constexpr int kHorizon = 146;

void paintSky(Canvas& c) {
    // The sky gradient stops at row 132, where the skylines take over.
    c.vgradient(0, 132,
                {{0, rgb(28, 18, 64)},
                 {0.35, rgb(92, 36, 110)},
                 {0.62, rgb(196, 70, 96)},
                 {0.82, rgb(248, 140, 70)},
                 {1, rgb(255, 200, 110)}});
    // The sun's disc reaches down to row 134, the far skyline's base, so buildings cross it.
    c.fillDisc(218, 112, 22, rgb(255, 226, 150));
    c.glow(218, 112, 90, rgb(255, 150, 60), 0.5);
    // Long clouds lit from below.
    for (int y = 10; y < 110; ++y)
        for (int x = 0; x < c.w; ++x) {
            double n = fbm(x / 70.0, y / 9.0, 101, 5);
            // The threshold rises away from row 60: clouds need noise above 0.52 there but above
            // 0.62 at rows 10 and 110, so the clouds bunch into a middle band.
            double band = n - 0.52 - 0.1 * std::abs((y - 60) / 50.0);
            if (band <= 0) continue;
            // lit = y/110 + 0.2, capped at 1, so cloud undersides lower down take more of the warm
            // colour.
            double lit = std::min(1.0, y / 110.0 + 0.2);
            c.blend(x, y, mix(rgb(70, 30, 90), rgb(255, 150, 110), lit), std::min(0.85, band * 5));
        }
    // A few early stars in the top.
    Scatter sc(7);
    for (int i = 0; i < 40; ++i) {
        int x = sc.below(320), y = sc.below(40);
        c.blend(x, y, rgb(230, 220, 255), 0.5 + sc.unit() * 0.5);
    }
}

void paintCity(Canvas& c) {
    SkylineStyle far;
    far.baseY = 134;
    far.minH = 20;
    far.maxH = 62;
    far.body = rgb(96, 46, 96);
    far.window = rgb(255, 200, 130);
    far.windowChance = 0.06;
    far.seed = 3;
    skyline(c, far);
    // A 25%-opacity warm haze over rows 118 to 134 sits between the far layer and the near one,
    // pushing the far one back.
    for (int x = 0; x < c.w; ++x) c.fillRect(x, 118, x + 1, 134, rgb(230, 110, 90), 0.25);
    // The near layer is darker, taller and wider, with more than twice as many lit windows.
    SkylineStyle near;
    near.baseY = 140;
    near.minH = 30;
    near.maxH = 96;
    near.minW = 16;
    near.maxW = 38;
    near.body = rgb(40, 20, 52);
    near.window = rgb(255, 220, 140);
    near.windowChance = 0.14;
    near.seed = 17;
    skyline(c, near);
}

void paintRoofProps(Canvas& c) {
    // Water tower on the left.
    Color dark = rgb(26, 14, 34);
    c.fillRect(20, 78, 62, 108, dark);
    c.fillPolygon({{16, 78}, {41, 62}, {66, 78}}, dark);
    for (int x = 24; x < 62; x += 6) c.line(x, 80, x, 106, rgb(50, 28, 60));
    c.line(24, 108, 18, kHorizon, dark, 1, 2);
    c.line(58, 108, 64, kHorizon, dark, 1, 2);
    c.line(24, 118, 58, 132, dark);
    c.line(58, 118, 24, 132, dark);
    // A half-opacity warm strip along the tank's top edge catches the sunset.
    c.fillRect(16, 78, 66, 80, rgb(255, 140, 80), 0.5);
    // Antenna mast on the right.
    c.line(286, 30, 286, kHorizon, dark, 1, 2);
    for (int y = 40; y < kHorizon; y += 12) {
        c.line(282, y, 290, y + 12, dark);
        c.line(290, y, 282, y + 12, dark);
    }
    c.line(278, kHorizon, 286, 30, dark);
    c.line(294, kHorizon, 286, 30, dark);
    // The parapet and its railing at the back of the roof.
    c.fillRect(0, kHorizon - 6, 320, kHorizon + 1, rgb(70, 44, 66));
    c.fillRect(0, kHorizon - 6, 320, kHorizon - 5, rgb(220, 130, 110));
    c.fillRect(0, kHorizon - 20, 320, kHorizon - 19, rgb(40, 24, 44));
    for (int x = 4; x < 320; x += 16) c.fillRect(x, kHorizon - 20, x + 1, kHorizon - 6, rgb(40, 24, 44));
    // Air conditioning boxes at both ends.
    for (int side = 0; side < 2; ++side) {
        // The boxes sit at x 4 to 52 and 268 to 316, each with a fan disc at its centre.
        double x0 = side ? 268 : 4, x1 = side ? 316 : 52;
        c.fillRect(x0, kHorizon - 30, x1, kHorizon + 8, rgb(58, 40, 62));
        c.fillRect(x0, kHorizon - 30, x1, kHorizon - 28, rgb(200, 120, 110));
        for (double x = x0 + 4; x < x1 - 4; x += 4)
            c.fillRect(x, kHorizon - 24, x + 2, kHorizon + 4, rgb(34, 22, 40));
        c.fillDisc((x0 + x1) / 2, kHorizon - 14, 9, rgb(30, 20, 36));
        c.line((x0 + x1) / 2 - 8, kHorizon - 14, (x0 + x1) / 2 + 8, kHorizon - 14, rgb(80, 56, 80));
    }
}

void paintRoof(Canvas& c) {
    perspectiveFloor(c, kHorizon, 160, [&](double u, double v, int x, int y) {
        double tile = std::min(gridDistance(u / 1.5), gridDistance(v * 2.5));
        Color concrete = mix(rgb(92, 70, 84), rgb(128, 100, 108), fbm(u * 2, v * 4, 111, 4));
        if (tile < 0.02 + 0.015 * v) concrete = rgb(56, 38, 54);
        // The low sun rakes across the roof from the right.
        double sun = 1 / (1 + ((x - 218) * (x - 218)) / 6000.0);
        Color lit = mix(concrete, rgb(255, 170, 110), 0.35 * sun);
        // Brightness goes from 0.7 at the horizon to 1.0 fifty-four rows lower.
        return scale(lit, 0.7 + 0.3 * (y - kHorizon) / 54.0);
    });
    // Puddles reflecting the sky.
    for (int i = 0; i < 3; ++i) {
        // The puddles sit at x = 70, 165 and 260, alternating between rows 170 and 186, and grow
        // with i.
        double cx = 70 + i * 95, cy = 170 + (i % 2) * 16;
        c.fillEllipse(cx, cy, 20 + i * 4, 3 + i, rgb(220, 120, 110), 0.6);
        c.fillEllipse(cx + 3, cy, 10, 1.5, rgb(255, 200, 140), 0.7);
    }
}

Canvas paint() {
    Canvas c(320, 200);
    paintSky(c);
    paintCity(c);
    paintRoofProps(c);
    paintRoof(c);
    return c;
}

std::vector<Sprite> beacon(const Quantizer& q) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 2; ++f) {
        Canvas s(13, 13);
        s.clearTransparent();
        // Frame 0 is the lit lamp, with a soft halo and a bright core, and frame 1 is a small dark
        // dot, so the loop blinks; it is placed at (286, 28), just above the mast top.
        if (f == 0) {
            s.fillDisc(6.5, 6.5, 6, rgb(255, 60, 40), 0.55);
            s.fillDisc(6.5, 6.5, 2.5, rgb(255, 220, 200));
        } else {
            s.fillDisc(6.5, 6.5, 1.5, rgb(120, 20, 20));
        }
        frames.push_back(paintedSprite(s, q, -6, -6, 0));
    }
    return frames;
}

std::vector<Sprite> windows(const Quantizer& q) {
    // Windows of the near towers going on and off.
    std::vector<Sprite> frames;
    for (int f = 0; f < 3; ++f) {
        Canvas s(200, 60);
        s.clearTransparent();
        Scatter sc(300 + f);
        for (int i = 0; i < 14; ++i) {
            // Each window is 2 pixels wide on a grid of 2 columns by 4 rows; below(98)*2 gives at
            // most x = 194, which keeps it inside the 200-pixel canvas.
            int x = sc.below(98) * 2, y = sc.below(15) * 4;
            s.fillRect(x, y, x + 2, y + 1, rgb(255, 236, 170));
        }
        frames.push_back(paintedSprite(s, q, 0, 0, 0));
    }
    return frames;
}

std::vector<Sprite> birds(const Quantizer& q) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 2; ++f) {
        Canvas s(30, 12);
        s.clearTransparent();
        const Point flock[4] = {{4, 6}, {12, 3}, {18, 8}, {25, 5}};
        for (const Point& p : flock) {
            // Frame 0 lowers the wing tips 1 pixel and frame 1 raises them 2, so alternating the
            // frames makes the birds flap.
            double wing = f ? -2 : 1;
            s.line(p.x - 3, p.y + wing, p.x, p.y, rgb(30, 16, 36));
            s.line(p.x, p.y, p.x + 3, p.y + wing, rgb(30, 16, 36));
        }
        frames.push_back(paintedSprite(s, q, -15, -6, 0));
    }
    return frames;
}

std::vector<Sprite> plane(const Quantizer& q) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 2; ++f) {
        Canvas s(16, 6);
        s.clearTransparent();
        s.fillRect(2, 2, 14, 4, rgb(40, 24, 50));
        s.fillRect(6, 0, 9, 6, rgb(40, 24, 50));
        // The light blinks between a white pixel at the nose (x = 13) and a red one at the tail (x
        // = 2).
        s.blend(f ? 2 : 13, 2, f ? rgb(255, 60, 40) : rgb(255, 255, 255));
        frames.push_back(paintedSprite(s, q, -8, -3, 0));
    }
    return frames;
}

void animations(BkFile& bk, const Palette& pal) {
    addFightAnimations(bk, pal, {rgb(255, 120, 160), rgb(255, 240, 220)});
    Quantizer q = effectQuantizer(pal);
    bk.anims[1] = makeLoop("A25-B25", 286, 28, beacon(q));
    bk.anims[2] = makeLoop("A60-B45-C70-B30", 70, 60, windows(q));
    // Birds and a far plane glide across the sky.
    std::string flap;
    // Builds "x=0A6-B6-A6-…B6-" over 60 steps, with the x=0 reset only on the first step; the
    // final "x=380A1" follows the trailing dash, so nothing needs trimming.
    for (int i = 0; i < 60; ++i) flap += std::string(i == 0 ? "x=0" : "") + (i % 2 ? "B" : "A") + "6-";
    flap += "x=380A1";
    bk.anims[3] = makeLoop(flap, -20, 44, birds(q));
    std::string flight;
    // i % 8 is zero only on every eighth step, so B, the red-light frame, shows once in eight
    // steps.
    for (int i = 0; i < 100; ++i) flight += std::string(i == 0 ? "x=0" : "") + (i % 8 ? "A" : "B") + "10-";
    flight += "x=-360A1";
    bk.anims[4] = makeLoop(flight, 340, 24, plane(q));
    // Now and then a flock crosses during the fight too (no hit points).
    BkAnimation flock = makeAnimation(flap, -20, 70, birds(q));
    flock.probability = 900;
    bk.anims[14] = std::move(flock);
}

}  // namespace

SceneDesign rooftopArena() {
    SceneDesign d;
    d.fileId = 16;
    d.paint = paint;
    d.animations = animations;
    return d;
}

}  // namespace kst::kit
