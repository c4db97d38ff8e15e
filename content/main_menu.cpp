// MAIN.BK: the menu backdrop. A giant robot stands against a storm over the
// city, the title above it; lightning (animation 10) and the robot's eyes
// (animation 11) keep it moving. The menu frame sits on the right.
#include <algorithm>
#include <cmath>

#include "content/arenas.h"
#include "content/art.h"
#include "content/pixel_font.h"
#include "content/scene_anims.h"
#include "core/fdlibm.h"

namespace kst::kit {

namespace {

// The sky gradient spans rows 0 to 199, but cloud noise covers only the top 150 rows. Each cloud
// pixel is brightened by its distance from (250, 30): lit is 1 at that point and 0.5 about 95 px
// away, where the squared distance reaches 9000. Only noise above 0.45 shows, with alpha rising 3
// per unit to a 0.9 cap at 0.75.
void paintStorm(Canvas& c) {
    c.vgradient(0, 199,
                {{0, rgb(8, 8, 28)}, {0.5, rgb(30, 24, 70)}, {0.8, rgb(70, 40, 90)}, {1, rgb(20, 14, 30)}});
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < c.w; ++x) {
            double n = fbm(x / 80.0, y / 30.0, 601, 5);
            double lit = 1 / (1 + ((x - 250) * (x - 250) + (y - 30) * (y - 30)) / 9000.0);
            Color cloud = mix(rgb(40, 36, 80), rgb(170, 160, 230), lit);
            if (n > 0.45) c.blend(x, y, cloud, std::min(0.9, (n - 0.45) * 3));
        }
    c.glow(250, 30, 120, rgb(120, 110, 220), 0.35);
}

void paintCity(Canvas& c) {
    SkylineStyle s;
    s.baseY = 200;
    s.minH = 20;
    s.maxH = 70;
    s.body = rgb(14, 10, 26);
    s.window = rgb(255, 190, 110);
    s.windowChance = 0.1;
    s.seed = 611;
    skyline(c, s);
    // A faint orange haze over rows 186 to 199, painted one column at a time so its strength can
    // vary. Alpha runs from 0.08 to 0.12 as the two-octave noise goes from 0 to 1.
    for (int x = 0; x < c.w; ++x)
        c.fillRect(x, 186, x + 1, 200, rgb(255, 120, 60), 0.08 + 0.04 * fbm(x / 20.0, 1, 621, 2));
}

void paintRobot(Canvas& c) {
    // The robot is painted on its own layer first, so that its edges can catch
    // the light of the storm (right) and the city (left).
    Canvas m(c.w, c.h);
    m.clearTransparent();
    // Each plate is filled in white on a scratch layer. Every pixel at least half covered is then
    // written into m with a vertical gradient, from top at the plate's highest point to bottom at
    // its lowest. Later plates overwrite earlier ones where they overlap, so the call order sets
    // the stacking. The max with 1 keeps a flat plate from dividing by zero.
    auto plate = [&](const std::vector<Point>& pts, Color top, Color bottom) {
        double y0 = pts[0].y, y1 = pts[0].y;
        for (const Point& p : pts) {
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        Canvas part(c.w, c.h);
        part.clearTransparent();
        part.fillPolygon(pts, rgb(255, 255, 255));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (part.alpha(x, y) >= 0.5)
                    m.blend(x, y, mix(top, bottom, (y - y0) / std::max(1.0, y1 - y0)));
    };
    const Color hi = rgb(70, 72, 104), lo = rgb(16, 16, 28);
    plate({{-10, 200}, {0, 152}, {40, 130}, {128, 130}, {168, 152}, {178, 200}}, rgb(40, 40, 62), lo);
    plate({{50, 140}, {118, 140}, {110, 200}, {58, 200}}, hi, rgb(24, 24, 40));
    plate({{2, 152}, {36, 132}, {52, 160}, {8, 180}}, hi, lo);
    plate({{166, 152}, {132, 132}, {116, 160}, {160, 180}}, hi, lo);
    plate({{70, 108}, {98, 108}, {100, 134}, {68, 134}}, rgb(30, 30, 46), lo);
    plate({{52, 70}, {84, 52}, {116, 70}, {112, 112}, {84, 124}, {56, 112}}, rgb(84, 86, 120),
          rgb(28, 28, 44));
    plate({{80, 52}, {88, 52}, {86, 36}, {82, 36}}, hi, lo);
    plate({{60, 86}, {108, 86}, {104, 97}, {64, 97}}, rgb(6, 6, 12), rgb(12, 10, 20));
    // Panel seams and the chest core.
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // The first matching neighbour picks the rim light. An empty pixel 1 or 2 to the right
            // gives the blue storm edge, an empty left neighbour gives the orange city edge only
            // left of x 100, and an empty pixel above gives a pale top edge. Seams darken to 60%
            // on column 84 and rows 160 and 176, but only where the pixels 2 right, 2 left and 2
            // up all belong to the robot.
            if (m.alpha(x, y) < 0.5) continue;
            Color v = m.get(x, y);
            bool inside = m.alpha(x + 2, y) >= 0.5 && m.alpha(x - 2, y) >= 0.5 && m.alpha(x, y - 2) >= 0.5;
            if (m.alpha(x + 1, y) < 0.5 || m.alpha(x + 2, y) < 0.5)
                v = mix(v, rgb(170, 180, 255), 0.75);
            else if (m.alpha(x - 1, y) < 0.5 && x < 100)
                v = mix(v, rgb(255, 140, 80), 0.6);
            else if (m.alpha(x, y - 1) < 0.5)
                v = mix(v, rgb(150, 150, 200), 0.5);
            else if (inside && (x == 84 || y == 160 || y == 176))
                v = scale(v, 0.6);
            c.blend(x, y, v);
        }
    // The chest core sits on the centreline x 84: an orange disc, a paler centre and an additive
    // orange glow.
    c.fillDisc(84, 150, 6, rgb(255, 150, 60));
    c.fillDisc(84, 150, 3, rgb(255, 240, 180));
    c.glow(84, 150, 22, rgb(255, 120, 40), 0.4);
}

// Layers are painted back to front, so the robot covers the city and the city covers the storm.
Canvas paint() {
    Canvas c(320, 200);
    paintStorm(c);
    paintCity(c);
    paintRobot(c);
    return c;
}

std::vector<Sprite> lightning(const Quantizer& q) {
    std::vector<Sprite> frames;
    // Two bolt frames, each from its own seed, so the shapes repeat on every build. A bolt starts
    // at (40, 0) and drops 4 to 10 px per segment until y reaches 116, swaying up to 8 px with x
    // kept within 4 to 76 of the 80-px sprite. Each segment gets a 2-px halo, then a 1-px white
    // core, and a one-in-four chance of a short branch.
    for (int f = 0; f < 2; ++f) {
        Canvas s(80, 120);
        s.clearTransparent();
        Scatter sc(630 + f);
        double x = 40, y = 0;
        while (y < 116) {
            double nx = std::clamp(x + sc.range(-8, 8), 4.0, 76.0), ny = y + sc.range(4, 10);
            s.line(x, y, nx, ny, rgb(200, 200, 255), 1, 2);
            s.line(x, y, nx, ny, rgb(255, 255, 255));
            if (sc.unit() < 0.25)
                s.line(nx, ny, nx + sc.range(-14, 14), ny + sc.range(6, 14), rgb(160, 160, 240));
            x = nx;
            y = ny;
        }
        frames.push_back(paintedSprite(s, q, -40, 0, 0));
    }
    return frames;
}

std::vector<Sprite> eyes(const Quantizer& q) {
    std::vector<Sprite> frames;
    // The three eye frames brighten in step. Glow strength goes 0.4, 0.7, 1.0, and the bar colour
    // moves from deep red to pale orange as f / 2 goes 0, 0.5, 1.
    for (int f = 0; f < 3; ++f) {
        Canvas s(60, 20);
        s.clearTransparent();
        double k = 0.4 + 0.3 * f;
        s.glowEllipse(30, 10, 28, 8, rgb(255, 60, 30), k);
        s.fillRect(8, 8, 52, 12, mix(rgb(200, 30, 20), rgb(255, 200, 120), f / 2.0));
        frames.push_back(paintedSprite(s, q, -30, -10, 0));
    }
    return frames;
}

void animations(BkFile& bk, const Palette& pal) {
    Quantizer q = effectQuantizer(pal);
    // The eye loop's 84, 91 falls in the middle of the visor plate painted at x 60 to 108, y 86 to
    // 97. The lightning's 250 matches the x of the storm's bright spot.
    bk.anims[10] = makeLoop("Z140-A2-Z2-A1-B3-Z260-B2-Z3-A2-Z180", 250, 0, lightning(q));
    bk.anims[11] = makeLoop("A14-B12-C18-B12", 84, 91, eyes(q));
}

// The title, drawn crisp over the dithered painting.
void title(std::vector<uint8_t>& bg, int w) {
    LetterStyle st;
    st.scale = 3;
    st.outline = kTextShadow;
    st.highlight = pal::WHITE;
    // Eight fill shades, from fire index 13 down to 6.
    for (int i = kFireFirst + 13; i >= kFireFirst + 6; --i) st.fill.push_back(static_cast<uint8_t>(i));
    Lettering l = drawLettering("KESTROM", st);
    // Centred on the robot's centreline x 84, 10 rows from the top; zero pixels in the lettering
    // leave the background as it is.
    int x0 = 84 - l.w / 2, y0 = 10;
    for (int y = 0; y < l.h; ++y)
        for (int x = 0; x < l.w; ++x)
            if (uint8_t v = l.px[y * l.w + x]) bg[static_cast<size_t>(y0 + y) * w + x0 + x] = v;
}

}  // namespace

SceneDesign mainMenuScene() {
    SceneDesign d;
    d.fileId = 2;
    d.paint = paint;
    d.animations = animations;
    d.decorate = title;
    return d;
}

}  // namespace kst::kit
