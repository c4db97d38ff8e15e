// ARENA4: a desert canyon. Mesas in layers of haze, dunes, the half-buried
// head of a fallen giant robot; tumbleweeds roll through. Three palettes give
// it noon, dusk and night (the fight uses them round by round).
#include <algorithm>
#include <cmath>

#include "content/arenas.h"
#include "content/art.h"
#include "content/scene_anims.h"
#include "core/fdlibm.h"

namespace kst::kit {

namespace {

// The row where the sky gradient ends, the mesa and dune columns stop, and the perspective floor
// begins.
constexpr int kHorizon = 140;

// Noise along x at 1/90 scale, capped at flat so the highest stretches become level tops; with
// flat 0.62, any noise above 0.62 gives the same height.
double ridge(double x, uint32_t seed, double flat) {
    double n = fbm(x / 90.0, 0.5, seed, 4);
    return std::min(n, flat);
}

void paintSky(Canvas& c) {
    c.vgradient(0, kHorizon, {{0, rgb(40, 90, 170)}, {0.55, rgb(120, 170, 220)}, {1, rgb(240, 214, 170)}});
    c.fillDisc(250, 34, 11, rgb(255, 250, 220));
    c.glow(250, 34, 60, rgb(255, 230, 160), 0.5);
    // Clouds appear only in rows 10..69 where the noise exceeds 0.6; opacity is (n - 0.6) * 4
    // capped at 0.7, so n = 0.7 gives 0.4 and n ≥ 0.775 gives the full 0.7.
    for (int y = 10; y < 70; ++y)
        for (int x = 0; x < c.w; ++x) {
            double n = fbm(x / 60.0, y / 12.0, 401, 4);
            if (n > 0.6) c.blend(x, y, rgb(250, 246, 240), std::min(0.7, (n - 0.6) * 4));
        }
}

void paintMesas(Canvas& c) {
    // Far range: pale and hazy.
    for (int x = 0; x < c.w; ++x) {
        // The 0.62 cap keeps the far tops at or below row 98 - 24.8 = 73.2.
        double top = 98 - 40 * ridge(x, 411, 0.62);
        for (int y = static_cast<int>(top); y < kHorizon; ++y)
            c.blend(x, y, mix(rgb(200, 150, 150), rgb(220, 190, 170), (y - top) / 40));
    }
    // Near mesas with strata.
    for (int x = 0; x < c.w; ++x) {
        // Offsetting x by 500 and using seed 421 gives the near range a shape unrelated to the far
        // one.
        double h = ridge(x + 500, 421, 0.58);
        // Only the part of h above 0.2 raises a mesa: h ≤ 0.2 leaves the top at row 132, and the
        // 0.58 cap lifts it at most to 132 - 70 * 0.38 = 105.4.
        double top = 132 - 70 * std::max(0.0, h - 0.2);
        for (int y = static_cast<int>(top); y < kHorizon; ++y) {
            // The strata are horizontal sine bands about 7 rows apart (2π / 0.9), bent by fine
            // noise.
            double strata = 0.5 + 0.5 * fdlibm::sin(y * 0.9 + fbm(x / 20.0, y / 5.0, 431, 2) * 4);
            Color rock = mix(rgb(170, 80, 44), rgb(210, 120, 70), strata);
            // Sunlit from the right: the left faces of the mesas are in shade.
            double slope = ridge(x + 501, 421, 0.58) - h;
            // Capped flat tops give a slope of 0 and stay lit, and the 0.002 margin ignores tiny
            // rises in the noise.
            if (slope > 0.002) rock = scale(rock, 0.7);
            c.blend(x, y, rock);
        }
    }
}

void paintWreck(Canvas& c) {
    // The fallen giant's head, half in the sand, its visor dark.
    c.fillEllipse(252, 128, 40, 30, rgb(110, 104, 100));
    c.fillEllipse(246, 122, 32, 22, rgb(150, 140, 130));
    c.fillEllipse(240, 116, 16, 9, rgb(190, 180, 168));
    c.fillPolygon({{220, 124}, {286, 120}, {284, 132}, {222, 134}}, rgb(40, 36, 40));
    c.fillRect(258, 125, 268, 129, rgb(120, 30, 24));
    c.line(290, 110, 306, 84, rgb(90, 84, 80), 1, 3);
    c.line(306, 84, 312, 86, rgb(90, 84, 80), 1, 2);
    // Marks every 9 px along row 112, nudged down by x % 4 so they don't lie on one straight line.
    for (int x = 218; x < 300; x += 9) c.blend(x, 112 + (x % 4), rgb(80, 74, 70));
}

void paintDunes(Canvas& c) {
    for (int x = 0; x < c.w; ++x) {
        // Dune tops wave by 8 times the noise below row 130 and run 2 rows past the horizon.
        double top = 130 + 8 * fbm(x / 60.0, 2.5, 441, 3);
        for (int y = static_cast<int>(top); y <= kHorizon + 2; ++y)
            c.blend(x, y, mix(rgb(236, 196, 140), rgb(214, 164, 108), (y - top) / 14));
    }
    // Cacti on the dunes.
    for (int i = 0; i < 3; ++i) {
        // The cacti stand at x 30, 100 and 180 (the third shifted by 10), with heights 18, 22 and
        // 26, all on base row 136.
        double x = 30 + i * 70 + (i == 2 ? 10 : 0), base = 136, h = 18 + i * 4;
        Color g = rgb(70, 110, 60);
        c.fillRect(x - 2, base - h, x + 2, base, g);
        // The left arm is an upright from 0.6h to 0.3h above the base plus a bar joining it to the
        // trunk; the right arm sits higher, from 0.8h to 0.45h.
        c.fillRect(x - 7, base - h * 0.6, x - 5, base - h * 0.3, g);
        c.fillRect(x - 7, base - h * 0.35, x - 2, base - h * 0.3 + 2, g);
        c.fillRect(x + 5, base - h * 0.8, x + 7, base - h * 0.45, g);
        c.fillRect(x + 2, base - h * 0.5, x + 7, base - h * 0.45 + 2, g);
        // A lighter stripe on the trunk's two left columns.
        c.fillRect(x - 2, base - h, x - 1, base, rgb(120, 160, 90));
    }
}

void paintSand(Canvas& c) {
    perspectiveFloor(c, kHorizon, 160, [&](double u, double v, int x, int y) {
        double ripple = 0.5 + 0.5 * fdlibm::sin(v * 14 + u * 1.5 + fbm(u, v, 451, 3) * 6);
        Color sand = mix(rgb(216, 170, 110), rgb(244, 206, 150), ripple);
        sand = scale(sand, 0.85 + 0.2 * fbm(u * 4, v * 8, 461, 3));
        (void)x;
        // Darker toward the horizon: the factor is 0.8 at y = 140 and rises by 0.2 over 60 rows,
        // to about 1.0 on row 199.
        return scale(sand, 0.8 + 0.2 * (y - kHorizon) / 60.0);
    });
    // Stones and their shadows.
    Scatter sc(470);
    for (int i = 0; i < 14; ++i) {
        // Radius grows with depth, r = 1 + (y - 140) / 25; y = 150 gives 1.4 and y = 199 gives
        // about 3.4.
        double x = sc.range(0, 320), y = sc.range(150, 199), r = 1 + (y - 140) / 25.0;
        // The shadow is drawn first, offset right and down and flatter, so the stone covers part
        // of it.
        c.fillEllipse(x + r, y + r * 0.5, r * 1.6, r * 0.6, rgb(150, 110, 70));
        c.fillEllipse(x, y, r * 1.3, r * 0.8, rgb(140, 120, 100));
        c.blend(static_cast<int>(x - r * 0.5), static_cast<int>(y - r * 0.4), rgb(220, 210, 190));
    }
}

Canvas paint() {
    Canvas c(320, 200);
    paintSky(c);
    paintMesas(c);
    paintDunes(c);
    paintWreck(c);
    // Layers overdraw earlier ones, so the wreck sits on the dunes and the sand comes last, over
    // the lower part of both.
    paintSand(c);
    return c;
}

// The palette variants grade the painting's colours (entries 96..159).
void grade(Palette& p, Color tint, double amount, double brightness) {
    // Entries outside these 64 are left as they were.
    for (int i = kSceneryFirst; i < kSceneryFirst + 64; ++i) {
        Rgb o = p.get(i);
        Color v = scale(mix(rgb(o.r, o.g, o.b), tint, amount), brightness);
        // Each channel is rounded, clamped to 0..255, then passed through shrink8 and expand6, so
        // the variant keeps only values the 6-bit file can hold.
        auto ch = [](double x) {
            return expand6(shrink8(static_cast<uint8_t>(std::clamp(std::floor(x + 0.5), 0.0, 255.0))));
        };
        p.set(i, ch(v.r), ch(v.g), ch(v.b));
    }
}

std::vector<Sprite> vultures(const Quantizer& q) {
    // Two birds circling high over the canyon, one frame per step of the circle.
    std::vector<Sprite> frames;
    for (int f = 0; f < 8; ++f) {
        Canvas s(90, 40);
        s.clearTransparent();
        for (int b = 0; b < 2; ++b) {
            // 0.785... is π/4, so the eight frames make one full turn; bird b = 1 is four steps,
            // half a turn, ahead, so the two birds are always opposite.
            double a = (f + b * 4) * 0.7853981633974483;
            // The path is an ellipse with radii 36 and 12 around (45, 20), the middle of the 90 x
            // 40 canvas.
            double x = 45 + 36 * fdlibm::cos(a), y = 20 + 12 * fdlibm::sin(a);
            // Wing tips alternate each frame between 2 px up and 1 px down, and adding b puts the
            // two birds' beats one frame apart.
            double wing = (f + b) % 2 ? -2 : 1;
            s.line(x - 5, y + wing, x, y, rgb(50, 40, 40));
            s.line(x, y, x + 5, y + wing, rgb(50, 40, 40));
        }
        frames.push_back(paintedSprite(s, q, -45, -20, 0));
    }
    return frames;
}

std::vector<Sprite> dustDevil(const Quantizer& q) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 4; ++f) {
        Canvas s(24, 40);
        s.clearTransparent();
        for (int y = 0; y < 40; ++y) {
            // Row y = 0 is drawn at the bottom (39 - y), so the funnel widens upward from
            // half-width 2 to about 10.6.
            double half = 2 + y * 0.22;
            // A sway of up to 3 px whose phase moves by 1.6 each frame.
            double off = 3 * fdlibm::sin(y * 0.35 + f * 1.6);
            for (int x = 0; x < 24; ++x) {
                double d = std::abs(x + 0.5 - 12 - off) / half;
                double band = 0.5 + 0.5 * fdlibm::sin(y * 0.8 - f * 1.2 + x * 0.3);
                // d < 1 keeps pixels inside the funnel, and band > 0.45 leaves gaps between the
                // streaks.
                if (d < 1 && band > 0.45)
                    s.blend(x, 39 - y, mix(rgb(230, 200, 160), rgb(200, 160, 110), d), 1);
            }
        }
        frames.push_back(paintedSprite(s, q, -12, -40, 8));
    }
    return frames;
}

std::vector<Sprite> eye(const Quantizer& q) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 3; ++f) {
        Canvas s(18, 10);
        s.clearTransparent();
        // Frame 2 stays empty, so the eye shows dark.
        if (f < 2) {
            // Frame 1 is the brighter colour, with a stronger glow (0.9 against 0.5).
            s.fillRect(4, 3, 14, 7, f ? rgb(255, 120, 60) : rgb(255, 60, 30));
            s.glow(9, 5, 9, rgb(255, 90, 40), f ? 0.9 : 0.5);
        }
        frames.push_back(paintedSprite(s, q, -9, -5, 0));
    }
    return frames;
}

std::vector<Sprite> tumbleweed(const Quantizer& q) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 4; ++f) {
        Canvas s(26, 26);
        s.clearTransparent();
        // Reseeding with 900 in every frame gives the same 26 strokes each time; only the +0.4 per
        // frame added to a changes, so the weed turns.
        Scatter sc(900);
        for (int i = 0; i < 26; ++i) {
            // Each stroke is a chord between angles 1.0 to 2.6 radians apart, on a circle of
            // radius 6..12 around (13, 13).
            double a = sc.range(0, 6.283) + f * 0.4, b = a + sc.range(1.0, 2.6);
            double r = sc.range(6, 12);
            s.line(13 + fdlibm::cos(a) * r, 13 + fdlibm::sin(a) * r, 13 + fdlibm::cos(b) * r,
                   13 + fdlibm::sin(b) * r, i % 3 ? rgb(150, 110, 60) : rgb(200, 160, 100));
        }
        frames.push_back(paintedSprite(s, q, -13, -26, 0));
    }
    return frames;
}

void animations(BkFile& bk, const Palette& pal) {
    addFightAnimations(bk, pal, {rgb(255, 170, 60), rgb(255, 250, 220)});
    Quantizer q = effectQuantizer(pal);
    bk.anims[1] = makeLoop("A9-B9-C9-D9-E9-F9-G9-H9", 110, 40, vultures(q));
    bk.anims[2] = makeLoop(
        "x=0A5-B5-C5-D5-A5-B5-C5-D5-A5-B5-C5-D5-A5-B5-C5-D5-x=-60A5-B5-C5-D5-A5-B5-C5-D5-A5-B5-C5-D5-A5-B5-"
        "C5-D5-x=0A1",
        120, 138, dustDevil(q));
    bk.anims[3] = makeLoop("A40-B6-A30-C4-A3-C4-A20", 263, 127, eye(q));
    // A tumbleweed bounds across the floor: jump it.
    std::string roll;
    // Hop heights over an 8-step cycle, rising to 6 and back to 0.
    const int hops[8] = {0, 3, 5, 6, 6, 5, 3, 0};
    for (int i = 0; i < 80; ++i) {
        int k = i % 8;
        // dy is the height change per step and is negative while rising: k = 0 gives -3, k = 1
        // gives -2, k = 5 gives 5 - 3 = 2, and k = 7 wraps to hops[0] and gives 0; the eight
        // values sum to 0, so each cycle ends at its starting height.
        int dy = k < 4 ? -(hops[k + 1] - hops[k]) : hops[k] - hops[(k + 1) % 8];
        // The HISS slot is prefixed only on the first of the 80 steps; every step carries the same
        // x token, a y token for its dy (dy = 0 writes "y+0") and one of four frame letters in
        // turn.
        roll += (i == 0 ? "s" + std::to_string(sound_slot::HISS) : std::string()) + "x-5" +
                (dy < 0 ? "y-" + std::to_string(-dy) : "y+" + std::to_string(dy)) +
                static_cast<char>('A' + i % 4) + "1-";
    }
    // Drops the '-' left after the last step.
    roll.pop_back();
    BkAnimation hazard = makeAnimation(roll, 350, 190, tumbleweed(q));
    hazard.probability = 600;
    hazard.hazardDamage = 8;
    hazard.footerString = "vx-5y-9s3l55sp13D1-E2-F2-L5-M500";
    for (int f = 0; f < 4; ++f) {
        // Hit points for each of the four frames are appended to one body list.
        auto pts = hitGrid(-8, -20, 8, -4, 4, f);
        hazard.body.coords.insert(hazard.body.coords.end(), pts.begin(), pts.end());
    }
    bk.anims[13] = std::move(hazard);
}

}  // namespace

SceneDesign desertArena() {
    SceneDesign d;
    d.fileId = 128;
    d.paint = paint;
    // 64 scenery entries, matching the 64 that grade recolours.
    d.sceneryCount = 64;
    d.animations = animations;
    // The first variant mixes in 30% orange and dims to 85%; the second mixes in 45% deep blue and
    // dims to 45%.
    d.variants = {[](Palette& p) { grade(p, rgb(255, 110, 60), 0.3, 0.85); },
                  [](Palette& p) { grade(p, rgb(40, 60, 140), 0.45, 0.45); }};
    return d;
}

}  // namespace kst::kit
