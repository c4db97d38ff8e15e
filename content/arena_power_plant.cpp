// ARENA3: a power plant hall. Two great coils hum at the back, a turbine
// housing fills the middle, control panels blink, and now and then the coils
// discharge onto the floor. The arena starts its animations 1 to 4 itself.
#include <algorithm>
#include <cmath>

#include "content/arenas.h"
#include "content/art.h"
#include "content/scene_anims.h"
#include "core/fdlibm.h"

namespace kst::kit {

namespace {

constexpr int kHorizon = 144;
constexpr Color kArc = rgb(140, 220, 255);

void paintHall(Canvas& c) {
    // The gradient covers only the rows down to the horizon; the floor fills everything below.
    c.vgradient(0, kHorizon, {{0, rgb(6, 16, 22)}, {0.6, rgb(14, 40, 48)}, {1, rgb(24, 60, 66)}});
    // Wall panels with seams.
    for (int x = 0; x < c.w; x += 32) {
        c.fillRect(x, 20, x + 1, kHorizon, rgb(8, 22, 26));
        c.fillRect(x + 1, 20, x + 2, kHorizon, rgb(40, 80, 86));
    }
    for (int y = 0; y <= kHorizon; ++y)
        for (int x = 0; x < c.w; ++x) {
            double n = fbm(x / 40.0, y / 30.0, 301, 4);
            // A noise factor from 0.8 to 1.2 mottles the panels already painted.
            c.shade(x, y, 0.8 + 0.4 * n);
        }
    truss(c, 4, 18, 16, rgb(10, 26, 30));
    // Pipes running along the wall.
    for (int i = 0; i < 3; ++i) {
        // Three pipes sit at rows 30, 39 and 48, each 5 rows tall, with a light top row and a dark
        // bottom row.
        double y = 30 + i * 9;
        c.fillRect(0, y, 320, y + 5, rgb(40, 70, 74));
        c.fillRect(0, y, 320, y + 1, rgb(110, 160, 160));
        c.fillRect(0, y + 4, 320, y + 5, rgb(16, 30, 34));
        // The flanges are 48 pixels apart, and each pipe's flanges start 13 pixels further right,
        // so they don't line up.
        for (int x = 10 + i * 13; x < 320; x += 48) c.fillRect(x, y - 1, x + 3, y + 6, rgb(70, 100, 100));
    }
}

void paintTurbine(Canvas& c) {
    // A long cylinder on its bed, lit from above.
    for (int y = 70; y < kHorizon; ++y) {
        double t = (y - 70) / double(kHorizon - 70);
        // Lighting peaks where t = 0.25 (l = 1); at t = 0 it is about 0.95, and past about t = 0.9
        // the square root's argument clamps to 0, leaving the floor value of 0.35.
        double l = 0.35 + 0.65 * std::sqrt(std::max(0.0, 1 - (t - 0.25) * (t - 0.25) * 2.4));
        c.fillRect(96, y, 224, y + 1, scale(rgb(70, 120, 120), l));
    }
    for (int x = 104; x < 224; x += 20) c.fillRect(x, 70, x + 2, kHorizon, rgb(20, 40, 44));
    // The end caps are centred on row 107, midway between row 70 and the horizon; the left one is
    // dark and the right one light.
    c.fillEllipse(96, 107, 10, 37, rgb(30, 56, 60));
    c.fillEllipse(224, 107, 10, 37, rgb(90, 140, 140));
    c.fillRect(90, 134, 230, kHorizon, rgb(24, 40, 44));
    // Warning stripes on the bed.
    for (int x = 92; x < 228; ++x)
        for (int y = 136; y < 142; ++y)
            c.blend(x, y, ((x + y) / 4) % 2 ? rgb(230, 190, 30) : rgb(20, 20, 20));
}

void paintCoil(Canvas& c, double cx) {
    c.fillRect(cx - 7, 60, cx + 7, kHorizon, rgb(40, 60, 66));
    // Windings every 4 rows, each with a light top row, stop 10 rows above the horizon, where the
    // base block begins.
    for (int y = 62; y < kHorizon - 10; y += 4) {
        c.fillRect(cx - 9, y, cx + 9, y + 2, rgb(170, 110, 50));
        c.fillRect(cx - 9, y, cx + 9, y + 1, rgb(230, 170, 90));
    }
    c.fillRect(cx - 14, kHorizon - 10, cx + 14, kHorizon, rgb(30, 40, 46));
    // The torus on top.
    c.fillEllipse(cx, 54, 24, 9, rgb(120, 160, 170));
    c.fillEllipse(cx, 52, 20, 5, rgb(190, 220, 225));
    c.fillEllipse(cx, 56, 10, 3, rgb(40, 60, 66));
    c.glow(cx, 54, 60, rgb(60, 160, 255), 0.45);
}

void paintPanels(Canvas& c) {
    for (int side = 0; side < 2; ++side) {
        double x0 = side ? 252 : 12;
        c.fillRect(x0, 96, x0 + 56, kHorizon, rgb(30, 44, 50));
        c.fillRect(x0, 96, x0 + 56, 98, rgb(90, 120, 126));
        c.fillRect(x0 + 6, 102, x0 + 50, 118, rgb(6, 20, 16));
        // A trace on the scope.
        for (int x = 0; x < 44; ++x) {
            // The trace's phase shifts by one radian on the right panel, so the two scopes differ.
            double y = 110 + 5 * fdlibm::sin(x * 0.45 + side);
            c.blend(static_cast<int>(x0 + 6 + x), static_cast<int>(y), rgb(80, 255, 140));
        }
        // Fixed seeds, 500 and 501, give each panel a lamp pattern that stays the same between
        // builds.
        Scatter sc(500 + side);
        for (int i = 0; i < 12; ++i) {
            // The lamps form two rows of six on an 8-pixel grid; the left panel's grid starts at
            // (18, 124), which is where the panelLights loop is placed.
            double x = x0 + 6 + (i % 6) * 8, y = 124 + (i / 6) * 8;
            const Color lights[3] = {rgb(255, 60, 40), rgb(80, 255, 120), rgb(255, 200, 40)};
            c.fillRect(x, y, x + 3, y + 3, lights[sc.below(3)]);
        }
    }
}

void paintFloor(Canvas& c) {
    perspectiveFloor(c, kHorizon, 160, [&](double u, double v, int x, int y) {
        double grate = std::min(gridDistance(u * 4), gridDistance(v * 8));
        Color metal = mix(rgb(30, 50, 54), rgb(54, 84, 86), fbm(u, v * 2, 311, 3));
        if (grate < 0.12) metal = scale(metal, 0.55);
        double seam = std::min(gridDistance(u / 2), gridDistance(v * 2));
        if (seam < 0.02 * v + 0.01) metal = rgb(10, 20, 22);
        // Two blue pools of light centred under the coils at x = 60 and x = 260.
        double l = 1 / (1 + ((x - 60) * (x - 60)) / 1500.0 + ((y - 150) * (y - 150)) / 400.0) +
                   1 / (1 + ((x - 260) * (x - 260)) / 1500.0 + ((y - 150) * (y - 150)) / 400.0);
        Color lit = mix(metal, rgb(90, 190, 255), std::min(0.6, l * 0.5));
        // Brightness goes from 0.6 at the horizon to 1.0 fifty-six rows lower.
        return scale(lit, 0.6 + 0.4 * (y - kHorizon) / 56.0);
    });
    for (int x = 0; x < 320; ++x)
        for (int y = kHorizon + 1; y < kHorizon + 4; ++y)
            c.blend(x, y, ((x + y) / 5) % 2 ? rgb(230, 190, 30) : rgb(20, 20, 20));
}

Canvas paint() {
    Canvas c(320, 200);
    paintHall(c);
    paintTurbine(c);
    paintPanels(c);
    // The coils are painted after the panels, so the left coil's base covers the panel's right
    // edge.
    paintCoil(c, 60);
    paintCoil(c, 260);
    paintFloor(c);
    return c;
}

std::vector<Sprite> coilCrackle(const Quantizer& q, uint32_t seed) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 3; ++f) {
        Canvas s(60, 30);
        s.clearTransparent();
        Scatter sc(seed + f);
        for (int a = 0; a < 3; ++a) {
            // Three arcs start from the sprite centre, each with 8 jittered steps in one random
            // direction; the vertical step is half the horizontal, which flattens them, and the
            // first 3 steps are near-white.
            double x = 30, y = 15;
            double dir = sc.range(0, 6.283);
            for (int k = 0; k < 8; ++k) {
                double nx = x + fdlibm::cos(dir) * 3 + sc.range(-1.5, 1.5);
                double ny = y + fdlibm::sin(dir) * 1.5 + sc.range(-1, 1);
                s.line(x, y, nx, ny, k < 3 ? rgb(240, 250, 255) : kArc);
                x = nx;
                y = ny;
            }
        }
        frames.push_back(paintedSprite(s, q, -30, -15, 0));
    }
    return frames;
}

std::vector<Sprite> panelLights(const Quantizer& q, uint32_t seed) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 3; ++f) {
        Canvas s(48, 12);
        s.clearTransparent();
        Scatter sc(seed + f);
        for (int i = 0; i < 12; ++i) {
            // This draw is taken even for lamps that are skipped, so about half the 12 lamps are
            // lit, and the pattern is fixed by the seed.
            if (sc.unit() < 0.5) continue;
            double x = (i % 6) * 8, y = (i / 6) * 8;
            const Color lights[3] = {rgb(255, 90, 60), rgb(120, 255, 150), rgb(255, 220, 80)};
            s.fillRect(x, y, x + 3, y + 3, lights[sc.below(3)]);
        }
        frames.push_back(paintedSprite(s, q, 0, 0, 0));
    }
    return frames;
}

std::vector<Sprite> steam(const Quantizer& q) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 5; ++f) {
        Canvas s(34, 50);
        s.clearTransparent();
        Scatter sc(600 + f);
        // Later frames have more puffs (6 + 2f), rise higher (up to 8 + 8f) and spread wider, so
        // the five frames show the plume building.
        for (int i = 0; i < 6 + f * 2; ++i) {
            double y = 46 - sc.range(0, 8 + f * 8), x = 17 + sc.range(-3 - f, 3 + f);
            s.fillDisc(x, y, sc.range(2.5, 4 + f * 0.8),
                       mix(rgb(200, 230, 230), rgb(120, 160, 166), sc.unit()), 1);
        }
        // The offset is the canvas's half width and full height, so the anchor sits at the plume's
        // base; the loop is placed one row above the horizon.
        frames.push_back(paintedSprite(s, q, -17, -50, 6));
    }
    return frames;
}

// The discharge: a bolt from the ceiling to the floor, with hit points down its length.
std::vector<Sprite> bolt(const Quantizer& q) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 3; ++f) {
        Canvas s(40, 190);
        s.clearTransparent();
        Scatter sc(700 + f);
        double x = 20;
        for (int y = 0; y < 186; y += 6) {
            // Clamping to 8 to 32 keeps the zigzag, with its side lines, inside the 40-pixel
            // canvas.
            double nx = std::clamp(x + sc.range(-6, 6), 8.0, 32.0);
            s.line(x - 1, y, nx - 1, y + 6, kArc, 1);
            s.line(x + 1, y, nx + 1, y + 6, kArc, 1);
            s.line(x, y, nx, y + 6, rgb(255, 255, 255), 1);
            x = nx;
        }
        // The splash at the foot of the bolt is fainter in the last frame (opacity 0.6).
        s.fillEllipse(20, 186, 16, 4, rgb(200, 240, 255), f == 2 ? 0.6 : 1);
        frames.push_back(paintedSprite(s, q, -20, -188, 0));
    }
    // The warning: the floor under the coils' aim starts to crackle.
    Canvas w(40, 12);
    w.clearTransparent();
    Scatter sc(720);
    for (int i = 0; i < 10; ++i) {
        double x = sc.range(6, 34), y = sc.range(2, 10);
        w.line(x, y, x + sc.range(-4, 4), y + sc.range(-2, 2), i % 2 ? kArc : rgb(255, 255, 255));
    }
    // The warning crackle is appended as a fourth sprite, after the three bolt frames.
    frames.push_back(paintedSprite(w, q, -20, -10, 0));
    return frames;
}

void animations(BkFile& bk, const Palette& pal) {
    addFightAnimations(bk, pal, {rgb(60, 170, 255), rgb(230, 250, 255)});
    Quantizer q = effectQuantizer(pal);
    // The two coils use different seeds and timing strings, so they don't crackle in step.
    bk.anims[1] = makeLoop("A2-B3-Z7-C2-A2-Z12-B2-Z5", 60, 50, coilCrackle(q, 800));
    bk.anims[2] = makeLoop("B3-Z9-A2-C2-Z6-B2-A3-Z10", 260, 50, coilCrackle(q, 810));
    bk.anims[3] = makeLoop("A30-B22-C40-B18", 18, 124, panelLights(q, 820));
    bk.anims[4] = makeLoop("Z80-A4-B4-C5-D6-E8", 238, kHorizon - 1, steam(q));
    // The discharge strikes the floor, here or to either side.
    BkAnimation hazard =
        makeAnimation("s" + std::to_string(sound_slot::ZAP) + "nD6-nZ4-nD6-nZ3-nD5-A3-B2-A2-C3-B2-A2-C3-B2",
                      160, 190, bolt(q));
    // Two alternative strings copy the whole sequence with x=-70 and x=70 prefixes, which centres
    // the strike over x = 90 or x = 230 instead of 160.
    hazard.body.extraStrings = {"x=-70" + hazard.body.animString, "x=70" + hazard.body.animString};
    hazard.probability = 500;
    hazard.hazardDamage = 14;
    hazard.footerString = kHazardReaction;
    for (int f = 0; f < 3; ++f) {
        // Hit points run from 120 rows above the anchor to 4 rows above it, 6 pixels either side,
        // and are added only for the three bolt frames, not for the warning frame.
        auto pts = hitGrid(-6, -120, 6, -4, 6, f);
        hazard.body.coords.insert(hazard.body.coords.end(), pts.begin(), pts.end());
    }
    bk.anims[13] = std::move(hazard);
}

}  // namespace

SceneDesign powerPlantArena() {
    SceneDesign d;
    d.fileId = 64;
    d.paint = paint;
    d.animations = animations;
    return d;
}

}  // namespace kst::kit
