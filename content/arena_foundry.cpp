// ARENA0: a steel foundry. A crucible pours white-hot metal on the left, a
// furnace glows on the right, girders and chains hang in the smoky dark.
#include <algorithm>
#include <cmath>

#include "content/arenas.h"
#include "content/art.h"
#include "content/scene_anims.h"

namespace kst::kit {

namespace {

// Last row of the back wall, whose loop includes this row; the floor is laid from here down, and
// the molten channel fills the few rows just below it.
constexpr int kHorizon = 140;
constexpr Color kMolten = rgb(255, 220, 120);
constexpr Color kGlowOrange = rgb(255, 110, 20);

void paintWall(Canvas& c) {
    // Brick wall, darker toward the top where the smoke gathers.
    for (int y = 0; y <= kHorizon; ++y)
        for (int x = 0; x < c.w; ++x) {
            // Bricks are 6 rows tall and 14 pixels wide, and odd rows shift by 7 to stagger the
            // joints: in row 1, x = 7 gives bx = (7 + 7) % 14 = 0, a vertical mortar line.
            int row = y / 6;
            int bx = (x + (row % 2) * 7) % 14;
            bool mortar = (y % 6 == 0) || bx == 0;
            double n = fbm(x / 40.0, y / 40.0, 11, 4);
            // Brightness runs from 0.35 at the top row to 1.0 at the horizon, so the wall darkens
            // upward.
            double k = 0.35 + 0.65 * y / kHorizon;
            Color brick = mix(rgb(70, 32, 22), rgb(104, 50, 30), n);
            if (mortar) brick = rgb(36, 22, 18);
            // Each 14-pixel column cell in each brick row also gets a hashed brightness factor of
            // 0.8 plus 0.4 times the hash, so neighbouring bricks differ.
            c.blend(x, y, scale(brick, k * (0.8 + 0.4 * hash01(x / 14, row, 3))));
        }
    // Tall windows with the orange smoke of the yard behind them.
    for (int i = 0; i < 3; ++i) {
        // Windows are centred at x = 110, 160 and 210 and are 32 pixels wide; their round tops are
        // half-circles of radius 16 centred on row 28.
        double cx = 110 + i * 50, top = 28, bottom = 96, half = 16;
        // The loop starts half a width above the top (row 12) so the arch fits above the straight
        // sides.
        for (int y = static_cast<int>(top) - static_cast<int>(half); y < bottom; ++y)
            for (int x = static_cast<int>(cx - half); x < cx + half; ++x) {
                double dx = (x + 0.5 - cx) / half, dy = (y + 0.5 - top) / half;
                // Above the top row, only pixels inside the unit circle are kept, which cuts the
                // arch shape.
                if (y < top && dx * dx + dy * dy > 1) continue;
                double smoke = fbm(x / 18.0, y / 14.0, 21, 4);
                // The mix weight grows downward, from smoke*20/90 + 0.2 at row 28 to smoke*88/90 +
                // 0.2 at row 96, so the sky behind the glass brightens lower down.
                Color sky = mix(rgb(120, 40, 10), rgb(240, 140, 50), smoke * (y - top + 20) / 90.0 + 0.2);
                // Bars fall on every 8th column from the left edge and on rows a multiple of 12
                // away from the arch centre row.
                bool bar =
                    (x - static_cast<int>(cx - half)) % 8 == 0 || (y - static_cast<int>(top)) % 12 == 0;
                c.blend(x, y, bar ? rgb(30, 18, 14) : sky);
            }
        c.glowEllipse(cx, 70, 40, 50, kGlowOrange, 0.25);
    }
    // Columns with rivets.
    for (int x : {40, 200, 290}) {
        // Columns stand at x = 40, 200 and 290 and are 12 pixels wide; the second rectangle adds a
        // lighter 2-pixel left edge, and rivets sit 3 pixels either side of centre every 10 rows.
        c.fillRect(x - 6, 0, x + 6, kHorizon + 2, rgb(30, 26, 28));
        c.fillRect(x - 6, 0, x - 4, kHorizon + 2, rgb(70, 52, 44));
        for (int y = 8; y < kHorizon; y += 10) {
            c.blend(x - 3, y, rgb(90, 70, 60));
            c.blend(x + 3, y, rgb(90, 70, 60));
        }
    }
}

void paintCrucible(Canvas& c) {
    // The tilted crucible on its cradle, pouring into the channel.
    std::vector<Point> body{{18, 44}, {76, 30}, {86, 70}, {34, 88}};
    c.fillPolygon(body, rgb(44, 36, 36));
    c.fillPolygon({{20, 46}, {74, 33}, {76, 40}, {22, 53}}, rgb(92, 70, 60));
    // The bright lip at the upper right is where the pour leaves the crucible, near x = 88 and row
    // 36.
    c.fillPolygon({{70, 30}, {86, 26}, {92, 36}, {78, 40}}, rgb(255, 200, 80));
    c.line(50, 0, 50, 36, rgb(26, 22, 22), 1, 3);
    c.line(30, 0, 30, 44, rgb(26, 22, 22), 1, 2);
    // The pour: a white-hot stream with an orange edge.
    for (int y = 36; y < kHorizon + 4; ++y) {
        // t runs from 0 at row 36 to 1 at row 140, so x bends from 88 to 94 along a parabola: at
        // row 88, t = 0.5 and x = 89.5; the loop runs three rows past the horizon, into the
        // channel.
        double t = (y - 36) / 104.0;
        double x = 88 + 6 * t * t;
        // An orange band 6 pixels wide goes down first, then a 3-pixel molten core over it.
        c.fillRect(x - 3, y, x + 3, y + 1, rgb(255, 140, 30));
        c.fillRect(x - 1.5, y, x + 1.5, y + 1, kMolten);
    }
    c.glowEllipse(92, 100, 38, 70, kGlowOrange, 0.55);
    // This flat glow marks where the stream meets the channel.
    c.glowEllipse(94, kHorizon + 2, 50, 16, rgb(255, 180, 60), 0.7);
}

void paintFurnace(Canvas& c) {
    c.fillRect(226, 52, 312, kHorizon + 2, rgb(40, 34, 34));
    c.fillRect(226, 52, 312, 58, rgb(80, 66, 60));
    // The mouth: an arch of fire.
    double cx = 269, top = 86, half = 26;
    for (int y = 60; y < kHorizon; ++y)
        for (int x = static_cast<int>(cx - half); x < cx + half; ++x) {
            double dx = (x + 0.5 - cx) / half, dy = (y + 0.5 - top) / half;
            if (y < top && dx * dx + dy * dy > 1) continue;
            // The mouth pixels use heat = min(1, 0.3 + 0.8·noise + (y − 60)/160): with noise 0.5,
            // row 60 gives 0.7, while row 139 is capped at 1, so the fire is white-hot at the
            // bottom.
            double f = fbm(x / 10.0, y / 8.0, 31, 4);
            double heat = std::min(1.0, 0.3 + f * 0.8 + (y - 60) / 160.0);
            c.blend(
                x, y,
                gradientAt({{0, rgb(120, 20, 0)}, {0.5, rgb(240, 100, 0)}, {1, rgb(255, 230, 140)}}, heat));
        }
    // Dark grate bars every 7 pixels cover the lower half of the mouth.
    for (int x = static_cast<int>(cx - half); x < cx + half; x += 7)
        c.fillRect(x, 104, x + 2, kHorizon, rgb(40, 20, 16));
    c.glowEllipse(cx, 110, 70, 60, kGlowOrange, 0.45);
}

void paintOverhead(Canvas& c) {
    truss(c, 6, 22, 20, rgb(22, 18, 20));
    for (int x : {130, 178}) {
        // Chain length depends on x % 7: x = 130 gives 4, so links run while y < 76 and the hook
        // starts at row 78; x = 178 gives 3, so the hook starts at row 74.
        for (int y = 22; y < 60 + (x % 7) * 4; y += 3) {
            c.blend(x, y, rgb(50, 40, 36));
            // On rows where y % 6 == 0 the second pixel shifts right by one, which zigzags the
            // links.
            c.blend(x + (y % 6 == 0 ? 1 : 0), y + 1, rgb(30, 24, 22));
        }
        c.fillPolygon(
            {{x - 5.0, 62.0 + (x % 7) * 4}, {x + 5.0, 62.0 + (x % 7) * 4}, {x + 1.0, 70.0 + (x % 7) * 4}},
            rgb(40, 32, 30));
    }
    // Smoke haze across the top.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < c.w; ++x) {
            double s = fbm(x / 50.0, y / 20.0, 41, 5);
            // Haze appears only where the noise is above 0.5, and its opacity fades linearly to
            // zero at row 80: s = 0.75 at row 40 gives 0.25 × 1.2 × 0.5 = 0.15.
            if (s > 0.5) c.blend(x, y, rgb(60, 40, 34), (s - 0.5) * 1.2 * (1 - y / 80.0));
        }
}

void paintFloor(Canvas& c) {
    perspectiveFloor(c, kHorizon, 160, [&](double u, double v, int x, int y) {
        double seam = std::min(gridDistance(u / 2), gridDistance(v * 3));
        double tread = gridDistance((u + v * 3) * 6);
        Color plate = mix(rgb(62, 54, 52), rgb(84, 74, 70), fbm(u, v * 2, 51, 3));
        if (tread < 0.12) plate = scale(plate, 1.18);
        // The seam threshold grows with v, so seams widen along v.
        if (seam < 0.03 * v + 0.01) plate = rgb(26, 20, 20);
        // Warm light from the pour and the furnace on the plates.
        double l1 = 1 / (1 + ((x - 95) * (x - 95)) / 1800.0 + ((y - 150) * (y - 150)) / 300.0);
        double l2 = 1 / (1 + ((x - 269) * (x - 269)) / 2500.0 + ((y - 150) * (y - 150)) / 500.0);
        Color lit = mix(plate, rgb(255, 130, 40), std::min(0.8, l1 * 0.9 + l2 * 0.6));
        // Shading runs from 0.55 at the horizon to 1.0 sixty rows lower, at the bottom of the
        // 200-row canvas.
        return scale(lit, 0.55 + 0.45 * (y - kHorizon) / 60.0);
    });
    // The molten channel along the back of the floor.
    for (int x = 0; x < c.w; ++x) {
        // The noise is sampled at a fixed second coordinate, so the channel's colour varies only
        // across x.
        double f = fbm(x / 9.0, 0.5, 61, 3);
        c.fillRect(x, kHorizon + 1, x + 1, kHorizon + 5, mix(rgb(255, 120, 20), kMolten, f));
        c.blend(x, kHorizon + 5, rgb(40, 24, 20));
    }
    c.glowEllipse(160, kHorizon + 3, 220, 10, rgb(255, 120, 30), 0.35);
}

Canvas paint() {
    // Layers go back to front, and later ones paint over earlier ones; the crucible comes last so
    // the pour lies on top of the floor's molten channel.
    Canvas c(320, 200);
    paintWall(c);
    paintOverhead(c);
    paintFurnace(c);
    paintFloor(c);
    paintCrucible(c);
    return c;
}

// A shower of sparks off the pour (four frames of the same shower).
std::vector<Sprite> pourSparks(const Quantizer& q) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 4; ++f) {
        Canvas s(40, 40);
        // Each frame uses its own seed, 90 to 93, so the four frames differ but are the same on
        // every build.
        s.clearTransparent();
        Scatter sc(90 + f);
        for (int i = 0; i < 14; ++i) {
            double x = sc.range(2, 38), y = sc.range(2, 38);
            s.blend(static_cast<int>(x), static_cast<int>(y),
                    sc.unit() < 0.5 ? rgb(255, 240, 160) : rgb(255, 150, 40));
            // A 40% chance adds a darker pixel under the spark as a short tail; each spark draws
            // from the Scatter twice here, so the order of the calls fixes the layout.
            if (sc.unit() < 0.4) s.blend(static_cast<int>(x), static_cast<int>(y) + 1, rgb(220, 90, 20));
        }
        frames.push_back(paintedSprite(s, q, -20, -20, 0));
    }
    return frames;
}

std::vector<Sprite> furnaceFlicker(const Quantizer& q) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 3; ++f) {
        Canvas s(46, 40);
        s.clearTransparent();
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                // Each frame shifts the noise down by 9 rows and changes the seed, so the flames
                // move from frame to frame; only noise above 0.55 shows, fully bright at 0.95.
                double n = fbm(x / 7.0, (y + f * 9) / 6.0, 71 + f, 3);
                if (n > 0.55) s.blend(x, y, mix(rgb(255, 150, 30), rgb(255, 240, 170), (n - 0.55) * 2.5));
            }
        frames.push_back(paintedSprite(s, q, -23, -20, 8));
    }
    return frames;
}

std::vector<Sprite> ingot(const Quantizer& q) {
    std::vector<Sprite> frames;
    for (int f = 0; f < 2; ++f) {
        Canvas s(44, 124);
        s.clearTransparent();
        for (int y = 0; y < 96; y += 3) {
            s.fillRect(20, y, 23, y + 2, rgb(60, 50, 46));
            s.blend(21, y + 2, rgb(30, 24, 22));
        }
        s.fillPolygon({{12, 96}, {32, 96}, {28, 102}, {16, 102}}, rgb(50, 44, 44));
        // Frame 1 paints the bar brighter than frame 0, so alternating the two frames makes it
        // pulse.
        s.fillRect(4, 102, 40, 122, f ? rgb(255, 170, 60) : rgb(255, 140, 40));
        s.fillRect(6, 104, 38, 110, f ? rgb(255, 240, 170) : rgb(255, 220, 120));
        s.fillRect(4, 120, 40, 122, rgb(170, 50, 10));
        frames.push_back(paintedSprite(s, q, -22, -108, 6));
    }
    return frames;
}

void animations(BkFile& bk, const Palette& pal) {
    addFightAnimations(bk, pal, {rgb(255, 120, 20), rgb(255, 240, 180)});
    Quantizer q = effectQuantizer(pal);
    // Placed at (96, 120), beside the stream, which falls between x = 88 and 94; the letters A to
    // D match the four spark frames.
    bk.anims[1] = makeLoop("A3-B3-C3-D3", 96, 120, pourSparks(q));
    // x = 269 is the centre of the furnace mouth.
    bk.anims[2] = makeLoop("A9-B5-C12-B6-A4-C7", 269, 118, furnaceFlicker(q));
    // Now and then the crane carries a glowing ingot across at head height.
    std::string path;
    // Builds "s<CLANG>x+4A4-x+4B4-…" over 25 steps, putting the clang sound only on the first step
    // and alternating the two ingot frames.
    for (int i = 0; i < 25; ++i)
        path += std::string(i == 0 ? "s" + std::to_string(sound_slot::CLANG) : "") + "x+4" +
                (i % 2 ? "B" : "A") + "4-";
    // Drops the trailing dash that the last step leaves.
    path.pop_back();
    BkAnimation hazard = makeAnimation(path, -40, 108, ingot(q));
    hazard.probability = 700;
    hazard.hazardDamage = 12;
    hazard.footerString = kHazardReaction;
    for (int f = 0; f < 2; ++f) {
        // The box from −4 to 12 in y covers the glowing bar, which sits 6 rows above to 14 rows
        // below the anchor, since the sprite offset is −108 and the bar fills rows 102 to 122.
        auto pts = hitGrid(-16, -4, 16, 12, 8, f);
        hazard.body.coords.insert(hazard.body.coords.end(), pts.begin(), pts.end());
    }
    bk.anims[13] = std::move(hazard);
    // A burst of sparks from the channel: scenery, no hit points.
    BkAnimation burst = makeAnimation("A2-B2-C2-D2-A2-B2", 0, 0, pourSparks(q));
    burst.body.startX = 200;
    burst.body.startY = 128;
    burst.probability = 250;
    bk.anims[14] = std::move(burst);
}

}  // namespace

SceneDesign foundryArena() {
    SceneDesign d;
    d.fileId = 8;
    d.paint = paint;
    d.animations = animations;
    return d;
}

}  // namespace kst::kit
