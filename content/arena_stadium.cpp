// ARENA2: a stadium at night. Floodlights blaze over packed stands, the big
// screen shows the fight, the ring mat lies in pools of light.
#include <algorithm>
#include <cmath>

#include "content/arenas.h"
#include "content/art.h"
#include "content/pixel_font.h"
#include "content/scene_anims.h"

namespace kst::kit {

namespace {

// The row the perspective floor starts below. The advertising boards fill rows 126 up to it, so
// the floor begins right under them.
constexpr int kHorizon = 142;

void paintSky(Canvas& c) {
    c.vgradient(0, 60, {{0, rgb(6, 8, 24)}, {1, rgb(24, 30, 64)}});
    // The roof ring of the stadium against the sky.
    c.fillPolygon({{0, 18}, {320, 18}, {320, 30}, {0, 34}}, rgb(30, 32, 44));
    c.fillRect(0, 30, 320, 31, rgb(80, 90, 120));
    for (int x = 0; x < 320; x += 24) c.line(x, 18, x + 12, 32, rgb(50, 54, 70));
}

void paintStands(Canvas& c) {
    // Tiers of spectators: dots of shirts and faces, dimmer further up.
    for (int y = 34; y < 126; ++y) {
        // The 92 rows from 34 to 125 split into tiers 18 rows tall, so tier runs 0 to 5. The first
        // row of each tier is a railing.
        int tier = (y - 34) / 18;
        bool rail = (y - 34) % 18 == 0;
        for (int x = 0; x < c.w; ++x) {
            double depth = 0.45 + 0.55 * (y - 34) / 92.0;
            if (rail) {
                c.blend(x, y, scale(rgb(150, 160, 190), depth));
                continue;
            }
            // Hashing x/2 and y/3 gives each spectator a 2 by 3 pixel block of one colour. The
            // tier*40 offset keeps the tiers from repeating each other's pattern.
            double h = hash01(x / 2, y / 3 + tier * 40, 201);
            // Bands of h pick the shirt: below 0.2 red, 0.2 to 0.4 yellow, 0.4 to 0.55 blue, 0.55
            // to 0.7 white, and the rest dark.
            Color shirt = h < 0.2    ? rgb(200, 40, 40)
                          : h < 0.4  ? rgb(230, 200, 60)
                          : h < 0.55 ? rgb(40, 90, 200)
                          : h < 0.7  ? rgb(230, 230, 230)
                                     : rgb(60, 50, 60);
            // Faces take rows 1 to 4 of each tier, just under the rail, in alternate pairs of
            // columns.
            bool head = (y - 34) % 18 < 5 && (x % 4) < 2;
            Color p = head ? rgb(200, 150, 110) : shirt;
            double shade = 0.35 + 0.35 * fbm(x / 30.0, y / 30.0, 211, 3);
            c.blend(x, y, scale(p, depth * shade));
        }
    }
    // Aisles cut through the stands.
    for (int x : {60, 160, 260})
        c.fillPolygon({{x - 4.0, 34}, {x + 4.0, 34}, {x + 7.0, 126}, {x - 7.0, 126}}, rgb(40, 40, 56));
}

void paintScreen(Canvas& c) {
    c.fillRect(112, 38, 208, 84, rgb(20, 20, 28));
    c.fillRect(114, 40, 206, 82, rgb(16, 40, 90));
    LetterStyle st;
    st.scale = 2;
    st.bold = true;
    st.fill = {1};
    Lettering l = drawLettering("KESTROM", st);
    for (int y = 0; y < l.h; ++y)
        for (int x = 0; x < l.w; ++x)
            if (l.px[y * l.w + x]) c.blend(160 - l.w / 2 + x, 50 + y, rgb(255, 220, 60));
    for (int y = 40; y < 82; y += 2) c.fillRect(114, y, 206, y + 1, rgb(0, 0, 0), 0.25);
    c.glowEllipse(160, 61, 70, 34, rgb(60, 110, 220), 0.3);
}

void paintFloodlights(Canvas& c) {
    for (int side = 0; side < 2; ++side) {
        // The two towers, at x = 34 and x = 286, mirror each other about the centre column 160.
        double cx = side ? 286 : 34;
        c.fillRect(cx - 16, 4, cx + 16, 20, rgb(30, 32, 40));
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 2; ++j) c.fillDisc(cx - 11 + i * 7.3, 8 + j * 7, 2.6, rgb(255, 255, 236));
        c.glow(cx, 12, 70, rgb(200, 210, 255), 0.9);
        // A cone of light toward the ring.
        for (int y = 20; y < 200; ++y) {
            double t = (y - 20) / 180.0;
            // The cone's axis slides 70% of the way from the tower toward x = 160, and its
            // half-width grows from 8 to 68. For the left tower at y = 110: t = 0.5, mid = 34 +
            // 126 * 0.35 = 78.1, and half = 38.
            double mid = cx + (160 - cx) * t * 0.7, half = 8 + 60 * t;
            for (int x = static_cast<int>(mid - half); x < mid + half; ++x) {
                double e = 1 - std::abs(x - mid) / half;
                // Light is strongest on the axis (e = 1) and zero at the cone's edges, and it
                // fades to half strength toward the bottom.
                c.add(x, y, rgb(120, 130, 170), 0.12 * e * (1 - t * 0.5));
            }
        }
    }
}

void paintFloor(Canvas& c) {
    // Advertising boards along the front of the stands.
    const Color boards[4] = {rgb(220, 40, 40), rgb(250, 200, 40), rgb(40, 120, 230), rgb(40, 180, 90)};
    for (int i = 0; i < 8; ++i) {
        double x0 = i * 40;
        c.fillRect(x0, 126, x0 + 40, kHorizon, boards[i % 4]);
        c.fillRect(x0 + 6, 131, x0 + 34, 134, rgb(255, 255, 255), 0.8);
        c.fillRect(x0 + 10, 136, x0 + 28, 138, rgb(255, 255, 255), 0.5);
        c.fillRect(x0, 126, x0 + 1, kHorizon, rgb(20, 20, 30));
    }
    c.fillRect(0, 126, 320, 127, rgb(255, 255, 255), 0.6);
    perspectiveFloor(c, kHorizon, 160, [&](double u, double v, int x, int y) {
        // u counts 32-pixel units at the floor line (v = 1), so there the ring reaches about 147
        // pixels either side of x = 160. It runs back to v = 3.2.
        bool inRing = std::abs(u) < 4.6 && v < 3.2;
        Color mat = inRing ? rgb(30, 70, 170) : rgb(40, 44, 60);
        mat = scale(mat, 0.85 + 0.3 * fbm(u * 3, v * 6, 221, 3));
        double edgeU = std::abs(std::abs(u) - 4.6), edgeV = std::abs(v - 3.2);
        // One pixel across equals v/32 in u, so a tolerance of 0.06 * v keeps the side ropes about
        // two pixels wide at every depth.
        if ((edgeU < 0.06 * v && v < 3.2) || (edgeV < 0.05 && std::abs(u) < 4.6)) mat = rgb(240, 240, 250);
        // Weighting the depth offset by 4 squashes the circle, so the gold centre mark is an
        // ellipse round v = 1.8 with a radius of 1.6 across.
        double centre = std::sqrt(u * u + (v - 1.8) * (v - 1.8) * 4);
        if (std::abs(centre - 1.6) < 0.05 * v) mat = rgb(250, 210, 60);
        // Pools of light from both towers.
        double l = 1 / (1 + ((x - 120) * (x - 120) + (y - 170) * (y - 170) * 3) / 5000.0) +
                   1 / (1 + ((x - 200) * (x - 200) + (y - 170) * (y - 170) * 3) / 5000.0);
        return mix(mat, rgb(230, 230, 255), std::min(0.45, l * 0.3));
    });
}

Canvas paint() {
    Canvas c(320, 200);
    paintSky(c);
    paintStands(c);
    paintScreen(c);
    paintFloor(c);
    // The floodlights come last so their glows and added cones fall over the stands, screen and
    // floor already painted.
    paintFloodlights(c);
    return c;
}

std::vector<Sprite> flashes(const Quantizer& q) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 4; ++f) {
        Canvas s(300, 80);
        s.clearTransparent();
        // Seeding with 400 + f gives each of the four frames a different but repeatable set of
        // five flashes, kept 4 pixels inside the canvas.
        Scatter sc(400 + f);
        for (int i = 0; i < 5; ++i) {
            double x = sc.range(4, 296), y = sc.range(4, 76);
            s.fillDisc(x, y, 2.2, rgb(255, 255, 255));
            s.line(x - 4, y, x + 4, y, rgb(220, 230, 255));
            s.line(x, y - 3, x, y + 3, rgb(220, 230, 255));
        }
        frames.push_back(paintedSprite(s, q, 0, 0, 0));
    }
    return frames;
}

std::vector<Sprite> screenPulse(const Quantizer& q) {
    std::vector<Sprite> frames;
    const char* words[3] = {"ROUND", "FIGHT", "KESTROM"};
    for (int f = 0; f < 3; ++f) {
        Canvas s(92, 42);
        s.clearTransparent();
        s.fillRect(0, 0, 92, 42, f == 1 ? rgb(120, 20, 20) : rgb(16, 40, 90));
        LetterStyle st;
        st.scale = 2;
        st.fill = {1};
        Lettering l = drawLettering(words[f], st);
        for (int y = 0; y < l.h; ++y)
            for (int x = 0; x < l.w; ++x)
                if (l.px[y * l.w + x])
                    s.blend(46 - l.w / 2 + x, 12 + y, f == 1 ? rgb(255, 240, 200) : rgb(255, 220, 60));
        for (int y = 0; y < 42; y += 2) s.fillRect(0, y, 92, y + 1, rgb(0, 0, 0), 0.25);
        // The offset is half the 92 by 42 canvas, so each frame centres on the animation's
        // position. That position, (160, 61), is the middle of the screen panel.
        frames.push_back(paintedSprite(s, q, -46, -21, 0));
    }
    return frames;
}

std::vector<Sprite> wave(const Quantizer& q) {
    // Arms raised along a stretch of the front tier.
    std::vector<Sprite> frames;
    for (int f = 0; f < 4; ++f) {
        Canvas s(320, 12);
        s.clearTransparent();
        for (int x = 0; x < 320; x += 3) {
            // Subtracting f * 0.25 and wrapping shifts the raised band right by 80 pixels a frame.
            // At f = 0, columns 0..80 have a phase of at most 0.25; at f = 1, it is columns
            // 80..160.
            double phase = (x / 320.0 - f * 0.25);
            phase -= std::floor(phase);
            if (phase > 0.25) continue;
            s.fillRect(x, 0, x + 1, 8, rgb(200, 150, 110));
            s.fillRect(x, 8, x + 2, 12, rgb(230, 200, 60));
        }
        frames.push_back(paintedSprite(s, q, 0, 0, 0));
    }
    return frames;
}

void animations(BkFile& bk, const Palette& pal) {
    addFightAnimations(bk, pal, {rgb(80, 160, 255), rgb(230, 245, 255)});
    Quantizer q = effectQuantizer(pal);
    // Placed at (10, 40), the 300 by 80 flash canvas covers the stands from x 10 to 310 and rows
    // 40 to 120.
    bk.anims[1] = makeLoop("A3-Z9-B3-Z14-C3-Z6-D3-Z11", 10, 40, flashes(q));
    bk.anims[2] = makeLoop("A90-B40-C90-B30", 160, 61, screenPulse(q));
    bk.anims[3] = makeLoop("A8-B8-C8-D8", 0, 108, wave(q));
    // A burst of flashes when the crowd comes alive (no hit points).
    BkAnimation burst = makeAnimation("s" + std::to_string(sound_slot::CROWD) + "A2-B2-C2-D2-A2-C2-B2-D2", 10,
                                      40, flashes(q));
    burst.probability = 300;
    bk.anims[14] = std::move(burst);
}

}  // namespace

SceneDesign stadiumArena() {
    SceneDesign d;
    d.fileId = 32;
    d.paint = paint;
    d.animations = animations;
    return d;
}

}  // namespace kst::kit
