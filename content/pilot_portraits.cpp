/*
 * Paints the ten pilot portraits and their small animated emblems from fixed data, using the kit's
 * Canvas. looks() holds one Look per pilot. pilotPortrait copies the chosen Look into a Bust,
 * whose paint() lays down the backdrop, hair behind the head, ears, neck, torso with collar, head,
 * face, beard, hair and accessories in that order, each layer blending over the ones before it.
 * pilotEmblem picks one of ten builders by pilot index; each builder paints a fixed number of 32
 * by 32 frames onto medal() sprites and attaches an animation string. Trigonometry goes through
 * fdlibm, and every scattered detail comes from fixed-seed hashes, noise or Scatter, so repeated
 * calls give the same pixels.
 */
#include "content/pilot_portraits.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/fdlibm.h"

namespace kst::kit {

namespace {

constexpr double kPi = 3.141592653589793;

// Selects the branch in hair(). PUFF also runs puff(), BOB and PONYTAIL also run hairBack() before
// the head, and SHAVED changes the brow colour in face().
enum class HairStyle { PONYTAIL, SIDE_PART, NEAT, BOB, SHAVED, BEANIE, QUIFF, PUFF, RECEDING, BUZZ };
// Selects the branch in collar(), which is painted over the jacket and before the head.
enum class Collar { WORK, FLIGHT, SHIRT, FIGHTER, TURTLENECK, HIVIS, SHOWMAN, SCRUBS, COAT, TACTICAL };
// Selects the mouth shape drawn in face().
enum class Mouth { NEUTRAL, SMILE, GRIN, SMIRK, FIRM };

// Everything that varies between portraits. Bust keeps only a reference to it, so a Look must
// outlive the Bust that paints it.
struct Look {
    Color skin, hair, eyes, jacket, trim, backdrop;
    HairStyle hairStyle;
    Collar collar;
    Mouth mouth;
    bool female;
    // beard() treats 1 as speckles, and 2 and 3 as solid hair, with 3 also continuing below the
    // chin. extras() moves the scar when this is 3.
    int beard;   // 0 none, 1 stubble, 2 short, 3 full
    // Half-width of the head at the chin as a fraction of rx(). onHead narrows the head linearly
    // from full width at the centre row to this fraction at the bottom, so larger values give
    // squarer heads.
    double jaw;  // width of the jaw against the cheeks
    // Accessory switches, read only by extras(), which paints them after the hair so they sit on
    // top.
    bool glasses = false, goggles = false, scar = false, freckles = false, earring = false, earpiece = false,
         soot = false, streak = false;
};

// The ten pilots as the kit sees them (names and stories in the string table).
std::array<Look, 10> looks() {
    // Value-initialised. Each entry is then replaced by a braced list in member order (six
    // colours, hair style, collar, mouth, female, beard, jaw), so the trailing flags fall back to
    // their false defaults and are set separately afterwards.
    std::array<Look, 10> l{};
    // Mara Quill: the scrapyards, her family's foundry.
    l[0] = {rgb(226, 176, 140),
            rgb(150, 58, 28),
            rgb(70, 110, 60),
            rgb(214, 110, 30),
            rgb(60, 56, 56),
            rgb(200, 96, 40),
            HairStyle::PONYTAIL,
            Collar::WORK,
            Mouth::FIRM,
            true,
            0,
            0.62};
    // Flags must be set after the braced assignment; assigning a new list later would reset them
    // to false.
    l[0].goggles = l[0].soot = true;
    // Dax Orlen: the test pilot.
    l[1] = {rgb(232, 190, 160),
            rgb(170, 140, 80),
            rgb(80, 130, 190),
            rgb(110, 66, 36),
            rgb(232, 220, 196),
            rgb(90, 140, 210),
            HairStyle::SIDE_PART,
            Collar::FLIGHT,
            Mouth::NEUTRAL,
            false,
            1,
            0.74};
    l[1].scar = true;
    // Ivo Brandt: the engineer.
    l[2] = {rgb(200, 150, 112),
            rgb(50, 36, 30),
            rgb(90, 60, 40),
            rgb(120, 128, 132),
            rgb(236, 236, 230),
            rgb(40, 120, 130),
            HairStyle::NEAT,
            Collar::SHIRT,
            Mouth::SMILE,
            false,
            2,
            0.7};
    l[2].glasses = true;
    // Suki Tarn: the underground circuits.
    l[3] = {rgb(236, 196, 160),
            rgb(24, 20, 28),
            rgb(50, 34, 30),
            rgb(200, 30, 44),
            rgb(250, 200, 60),
            rgb(150, 40, 170),
            HairStyle::BOB,
            Collar::FIGHTER,
            Mouth::SMIRK,
            true,
            0,
            0.6};
    l[3].earring = l[3].streak = true;
    // Oren Vale: the patient one.
    l[4] = {rgb(120, 80, 56),
            rgb(30, 24, 22),
            rgb(60, 40, 30),
            rgb(56, 58, 66),
            rgb(80, 82, 92),
            rgb(110, 130, 160),
            HairStyle::SHAVED,
            Collar::TURTLENECK,
            Mouth::NEUTRAL,
            false,
            0,
            0.7};
    // Lena Koss: the northern docks.
    l[5] = {rgb(240, 200, 176),
            rgb(232, 200, 120),
            rgb(90, 150, 180),
            rgb(36, 48, 72),
            rgb(255, 170, 30),
            rgb(40, 110, 120),
            HairStyle::BEANIE,
            Collar::HIVIS,
            Mouth::SMILE,
            true,
            0,
            0.64};
    l[5].freckles = true;
    // Tomas Reyes: the crowd's favourite.
    l[6] = {rgb(198, 140, 96),
            rgb(26, 20, 18),
            rgb(70, 44, 28),
            rgb(238, 236, 230),
            rgb(200, 30, 40),
            rgb(230, 170, 40),
            HairStyle::QUIFF,
            Collar::SHOWMAN,
            Mouth::GRIN,
            false,
            0,
            0.72};
    // Nia Falk: the surgeon.
    l[7] = {rgb(116, 74, 50),
            rgb(28, 20, 18),
            rgb(50, 30, 20),
            rgb(40, 150, 150),
            rgb(230, 240, 240),
            rgb(130, 200, 200),
            HairStyle::PUFF,
            Collar::SCRUBS,
            Mouth::NEUTRAL,
            true,
            0,
            0.6};
    // Bram Kessel: the old hand.
    l[8] = {rgb(220, 160, 136),
            rgb(190, 190, 190),
            rgb(90, 100, 110),
            rgb(96, 64, 40),
            rgb(60, 40, 28),
            rgb(150, 80, 40),
            HairStyle::RECEDING,
            Collar::COAT,
            Mouth::FIRM,
            false,
            3,
            0.78};
    l[8].scar = true;
    // Yuri Helm: hired muscle.
    l[9] = {rgb(226, 186, 164),
            rgb(60, 50, 44),
            rgb(110, 120, 120),
            rgb(34, 34, 40),
            rgb(70, 70, 80),
            rgb(150, 40, 40),
            HairStyle::BUZZ,
            Collar::TACTICAL,
            Mouth::FIRM,
            false,
            1,
            0.82};
    l[9].earpiece = true;
    return l;
}

// Surface direction for shading, with z pointing toward the viewer.
struct Vec {
    double x, y, z;
};

// Scales v to unit length. Every caller in this file passes a nonzero vector, so the divisor is
// never zero.
Vec normalise(Vec v) {
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

// Unit direction toward the key light: left (negative x), up (negative y, because canvas y grows
// downward) and toward the viewer. Before normalising, its length is about 1.007.
const Vec kLight = normalise({-0.55, -0.5, 0.68});

// Brightness of a surface facing n: a soft key light from the upper left.
double lit(Vec n) {
    // Ambient 0.38 plus 0.72 times the cosine to the light, clamped at zero. Results therefore run
    // from 0.38 in shadow to 1.10 when facing the light squarely. A normal of (0, 0, 1) gets about
    // 0.38 + 0.72 × 0.675 ≈ 0.87. Values above 1 brighten the colour passed to scale().
    return 0.38 + 0.72 * std::max(0.0, n.x * kLight.x + n.y * kLight.y + n.z * kLight.z);
}

// Paints one portrait into its own canvas c, sized kPortraitW by kPortraitH, reading colours and
// options from the referenced Look.
class Bust {
  public:
    explicit Bust(const Look& look) : l(look), c(kPortraitW, kPortraitH) {}

    // Each layer blends over what the earlier ones left, so this order is the depth order. Hair
    // that sits behind the head must come before the ears and head, and beard, hair and extras
    // come last so that they cover the face. Returns a copy of the finished canvas.
    Canvas paint() {
        backdrop();
        if (l.hairStyle == HairStyle::PUFF) puff();
        if (l.hairStyle == HairStyle::BOB || l.hairStyle == HairStyle::PONYTAIL) hairBack();
        ears();
        neck();
        torso();
        head();
        face();
        beard();
        hair();
        extras();
        return c;
    }

  private:
    // Head centre and vertical radius in canvas pixels. Most layers place themselves relative to
    // these, but the neck, torso and collars also use fixed pixel rows, so moving cy alone would
    // separate the head from the shoulders.
    static constexpr double cx = 40, cy = 41, ry = 20.5;
    // Horizontal head radius, narrower for female pilots. Ears, hair caps, goggles, earring and
    // earpiece all follow it.
    double rx() const { return l.female ? 15 : 16.5; }

    // Position on the head: (u, v) in the unit disc when inside, with the jaw narrowing below.
    bool onHead(double x, double y, double& u, double& v) const {
        // v is the vertical offset in units of ry. Below the centre the horizontal radius shrinks
        // linearly, from rx() at v = 0 to rx() × jaw at v = 1. Example with jaw 0.7 and rx 16.5:
        // at v = 0.5 the divisor is 16.5 × 0.85 ≈ 14.0. u and v are written even when the point
        // lies outside, and beard() relies on that below the chin.
        v = (y - cy) / ry;
        const double narrow = v > 0 ? 1 - (1 - l.jaw) * v : 1;
        u = (x - cx) / (rx() * narrow);
        return u * u + v * v <= 1;
    }
    Vec headNormal(double u, double v) const {
        // Treats the head as a sphere. z is the unit-disc height, clamped at 0 so that points
        // outside take no square root of a negative number. v is flattened by 0.8 and z is raised
        // by 0.2, so the edges tilt less and never face fully sideways.
        const double z = std::sqrt(std::max(0.0, 1 - u * u - v * v));
        return normalise({u, v * 0.8, z + 0.2});
    }

    // Covers every pixel at full strength. The tint fades from the backdrop colour lifted 15%
    // toward white, near a spot 4 pixels above the head centre, down to a quarter-brightness
    // backdrop where the elliptical falloff reaches zero. Example: at (0, 0), dx = -0.8 and dy ≈
    // -0.62, so 0.64 + 0.38 > 1, glow is 0 and the corner gets the dark colour.
    void backdrop() {
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                double dx = (x - cx) / 50.0, dy = (y - cy + 4) / 60.0;
                double glow = std::max(0.0, 1 - dx * dx - dy * dy);
                Color b = mix(scale(l.backdrop, 0.25), mix(l.backdrop, rgb(255, 255, 255), 0.15), glow);
                // fbm is normalised to 0..1, so it only mottles brightness between 90% and 100%.
                // The fixed seed 1301 gives the same pattern on every call.
                c.blend(x, y, scale(b, 0.9 + 0.1 * fbm(x / 9.0, y / 9.0, 1301, 3)));
            }
    }

    // Paints two small ellipses (2.6 by 4.5 pixels) centred just inside the head outline, 2 rows
    // below the head centre. The head is painted later and covers their inner part.
    void ears() {
        for (int side : {-1, 1}) {
            const double ex = cx + side * (rx() - 0.5), ey = cy + 2;
            for (int y = -5; y <= 5; ++y)
                for (int x = -3; x <= 3; ++x) {
                    double d = (x / 2.6) * (x / 2.6) + (y / 4.5) * (y / 4.5);
                    if (d > 1) continue;
                    // The left ear faces the key light, so it is lighter (0.85 against 0.6). Both
                    // ears darken by up to 0.15 toward their rims.
                    double k = side < 0 ? 0.85 : 0.6;
                    c.blend(static_cast<int>(ex) + x, static_cast<int>(ey) + y, scale(l.skin, k - 0.15 * d));
                }
        }
    }

    void neck() {
        // The column widens downward from a half-width of 7 at row cy + 10, adding 0.08 per row
        // (7.8 at row 61). It is shaded from 0.95 at its left edge to 0.7 at its right. The first
        // 13 rows, up to cy + 23, are darkened a further 20%.
        for (int y = static_cast<int>(cy + 10); y < 80; ++y)
            for (int x = 30; x < 51; ++x) {
                const double half = 7 + (y - cy - 10) * 0.08;
                if (std::abs(x + 0.5 - cx) > half) continue;
                double k = 0.7 + 0.25 * (1 - (x - cx + half) / (2 * half));
                if (y < cy + 23) k *= 0.8;  // the jaw's shadow
                c.blend(x, y, scale(l.skin, k));
            }
    }

    void torso() {
        // Shoulder outline in canvas coordinates. It runs past both sides and the bottom so that
        // the jacket reaches the edges, and it dips to row 72 on the centre line.
        const std::vector<Point> body{{-2, 98}, {-2, 82}, {8, 73},  {26, 68}, {cx, 72},
                                      {54, 68}, {72, 73}, {82, 82}, {82, 98}};
        // The polygon is drawn in white onto a transparent scratch canvas and used only as a mask.
        // Every pixel it covers to at least half alpha gets the shaded jacket, so edges are hard
        // and the colour comes from this loop.
        Canvas part(c.w, c.h);
        part.clearTransparent();
        part.fillPolygon(body, rgb(255, 255, 255));
        for (int y = 60; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                if (part.alpha(x, y) < 0.5) continue;
                // Shoulders round off toward the sides; the left catches the light.
                double side = (x - cx) / 42.0;
                // The normal leans outward in x by up to about 0.95 at the sides. It tilts up by
                // 0.5 at row 68, easing to level at row 98, so lit() favours the upper left
                // shoulder.
                Vec n = normalise({side, -0.5 + (y - 68) / 60.0, 0.9});
                // Fabric grain: fbm stretched vertically scales brightness between 0.92 and 1.04.
                double k = lit(n) * (0.92 + 0.12 * fbm(x / 6.0, y / 10.0, 1303, 2));
                c.blend(x, y, scale(l.jacket, k));
            }
        // Runs here so that collar pieces cover the jacket and the lower neck but stay under the
        // head painted next.
        collar();
    }

    // Mask-fills a polygon the same way torso() does. Pixels left of the centre line get col at
    // full strength and those right of it get col scaled by shadeRight. Each call allocates a
    // full-size scratch canvas and scans every pixel.
    void fill(const std::vector<Point>& pts, Color col, double shadeRight = 0.7) {
        Canvas part(c.w, c.h);
        part.clearTransparent();
        part.fillPolygon(pts, rgb(255, 255, 255));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (part.alpha(x, y) >= 0.5) c.blend(x, y, scale(col, x < cx ? 1.0 : shadeRight));
    }

    // Collar shapes per style, in canvas pixels around cx; later pieces within a case overlay
    // earlier ones. Mirrored pieces are usually darker on the right, through a lower scale factor
    // or through fill()'s shadeRight.
    void collar() {
        switch (l.collar) {
            case Collar::WORK:
                fill({{cx - 8, 70}, {cx + 8, 70}, {cx, 84}}, rgb(50, 48, 50));
                fill({{cx - 10, 68}, {cx - 2, 82}, {cx - 14, 78}}, scale(l.jacket, 1.1));
                fill({{cx + 10, 68}, {cx + 2, 82}, {cx + 14, 78}}, scale(l.jacket, 0.8));
                break;
            case Collar::FLIGHT:
                fill({{cx - 12, 66}, {cx - 3, 86}, {cx - 18, 80}, {cx - 18, 70}}, l.trim, 0.8);
                fill({{cx + 12, 66}, {cx + 3, 86}, {cx + 18, 80}, {cx + 18, 70}}, l.trim, 0.75);
                fill({{cx - 5, 70}, {cx + 5, 70}, {cx, 86}}, rgb(60, 70, 60));
                break;
            case Collar::SHIRT:
                fill({{cx - 9, 68}, {cx + 9, 68}, {cx, 80}}, scale(l.skin, 0.6));
                fill({{cx - 10, 66}, {cx - 1, 74}, {cx - 8, 79}}, l.trim);
                fill({{cx + 10, 66}, {cx + 1, 74}, {cx + 8, 79}}, l.trim, 0.8);
                // A small blue block on the right of the image; the following light rectangle
                // overlays its top rows.
                c.fillRect(54, 82, 57, 92, rgb(30, 60, 160));
                c.fillRect(54, 81, 57, 83, rgb(220, 220, 220));
                break;
            case Collar::FIGHTER:
                fill({{cx - 10, 62}, {cx + 10, 62}, {cx + 11, 71}, {cx - 11, 71}}, l.jacket, 0.75);
                c.fillRect(cx - 11, 70, cx + 11, 71.5, l.trim);
                c.line(cx, 71, cx + 10, 96, l.trim);
                break;
            case Collar::TURTLENECK:
                fill({{cx - 9, 58}, {cx + 9, 58}, {cx + 11, 72}, {cx - 11, 72}}, scale(l.jacket, 1.15), 0.7);
                // Horizontal ribs every 3 rows from row 60 to 69, over the roll-neck fill.
                for (int y = 60; y < 72; y += 3) c.line(cx - 9, y, cx + 9, y, scale(l.jacket, 0.8));
                break;
            case Collar::HIVIS:
                fill({{cx - 8, 66}, {cx + 8, 66}, {cx + 9, 72}, {cx - 9, 72}}, scale(l.jacket, 1.3));
                // A trim-coloured band across the full width with a pale stripe inside it, then
                // two vertical trim straps.
                c.fillRect(0, 84, 80, 88, l.trim);
                c.fillRect(0, 85, 80, 86, rgb(230, 230, 230));
                c.fillRect(22, 72, 26, 96, l.trim);
                c.fillRect(54, 72, 58, 96, l.trim);
                break;
            case Collar::SHOWMAN:
                fill({{cx - 7, 68}, {cx + 7, 68}, {cx, 86}}, rgb(30, 30, 34));
                fill({{cx - 9, 66}, {cx, 90}, {cx - 6, 96}, {cx - 16, 72}}, l.trim);
                fill({{cx + 9, 66}, {cx, 90}, {cx + 6, 96}, {cx + 16, 72}}, l.trim, 0.75);
                for (int k = 0; k < 9; ++k) {
                    // Nine gold dots spaced evenly along an arc from 0.15π to 0.85π around (cx,
                    // 70). The sine is positive there, so the arc hangs below that point, from
                    // about row 72.7 down to 76.
                    double a = kPi * (0.15 + 0.7 * k / 8.0);
                    c.fillDisc(cx + 6 * fdlibm::cos(a), 70 + 6 * fdlibm::sin(a), 1, rgb(255, 210, 60));
                }
                break;
            case Collar::SCRUBS:
                fill({{cx - 8, 68}, {cx + 8, 68}, {cx, 82}}, scale(l.skin, 0.65));
                c.line(cx - 8, 68, cx, 82, scale(l.jacket, 0.7), 1, 2);
                c.line(cx + 8, 68, cx, 82, scale(l.jacket, 0.6), 1, 2);
                break;
            case Collar::COAT:
                fill({{cx - 12, 58}, {cx - 6, 72}, {cx - 2, 90}, {cx - 20, 80}, {cx - 18, 64}},
                     scale(l.jacket, 1.1));
                fill({{cx + 12, 58}, {cx + 6, 72}, {cx + 2, 90}, {cx + 20, 80}, {cx + 18, 64}},
                     scale(l.jacket, 0.8));
                fill({{cx - 5, 72}, {cx + 5, 72}, {cx, 88}}, l.trim);
                break;
            case Collar::TACTICAL:
                fill({{cx - 11, 60}, {cx + 11, 60}, {cx + 13, 74}, {cx - 13, 74}}, scale(l.jacket, 1.4), 0.7);
                c.line(cx + 1, 62, cx + 1, 96, rgb(120, 120, 130));
                c.fillRect(14, 72, 18, 96, scale(l.trim, 0.9));
                c.fillRect(62, 72, 66, 96, scale(l.trim, 0.7));
                break;
        }
    }

    // Shades every pixel whose centre lies inside onHead with lit(headNormal), then adds a faint
    // cheek blush and a rim of backdrop colour on the right.
    void head() {
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                double u, v;
                if (!onHead(x + 0.5, y + 0.5, u, v)) continue;
                double k = lit(headNormal(u, v));
                Color col = scale(l.skin, k);
                // A little colour in the cheeks, and the backdrop's light on the right edge.
                const double cheek = std::max(0.0, 1 - ((u * u) * 4 + (v - 0.3) * (v - 0.3) * 12));
                if (std::abs(u) > 0.25) col = mix(col, rgb(230, 110, 100), 0.12 * cheek);
                // Rim light: from u = 0.8 to the edge, the mix toward the backdrop rises linearly
                // to 35%.
                if (u > 0.8) col = mix(col, l.backdrop, 0.35 * (u - 0.8) / 0.2);
                c.blend(x, y, col);
            }
    }

    Color skinAt(double k) const { return scale(l.skin, k); }

    // Features are placed in pixels from the head centre: eyes 6 to each side one row below cy,
    // the nose from cy + 3 to cy + 10, the mouth at cy + 14 and the chin at cy + 18.
    void face() {
        const double ey = cy + 1;
        for (int side : {-1, 1}) {
            const double ex = cx + side * 6;
            // Sockets, whites, iris, lid.
            for (int y = -3; y <= 3; ++y)
                for (int x = -4; x <= 4; ++x) {
                    double d = (x / 4.5) * (x / 4.5) + (y / 3.0) * (y / 3.0);
                    // shade() multiplies by 0.9 at the socket centre, rising to 1.0 at its rim,
                    // darkening what head() painted.
                    if (d <= 1) c.shade(static_cast<int>(ex) + x, static_cast<int>(ey) + y, 0.9 + 0.1 * d);
                }
            // The right eye's white is dimmer because that eye is turned away from the light.
            // Pupil and highlight are single pixels at truncated positions, so their half-pixel
            // offsets only shift which pixel is chosen.
            c.fillEllipse(ex, ey + 0.5, 3, 1.7, side < 0 ? rgb(236, 230, 224) : rgb(200, 194, 190));
            c.fillDisc(ex + 0.5, ey + 0.5, 1.5, l.eyes);
            c.blend(static_cast<int>(ex + 0.5), static_cast<int>(ey + 0.5), rgb(10, 8, 8));
            c.blend(static_cast<int>(ex), static_cast<int>(ey - 0.3), rgb(255, 255, 255), 0.8);
            // Upper lid line, 1.4 wide for female pilots and 1 wide otherwise.
            c.line(ex - 3.2, ey - 1.4, ex + 3.2, ey - 1.4, skinAt(0.3), 1, l.female ? 1.4 : 1);
            // Brows, a little thicker for the men.
            const Color brow = l.hairStyle == HairStyle::SHAVED ? scale(l.skin, 0.35) : scale(l.hair, 0.7);
            const double inner = cx + side * 2.5, outer = cx + side * 9.5;
            // For men the outer end sits half a pixel above the inner end and the stroke is 1.6
            // wide. For women the brow is level and 1 wide.
            c.line(inner, ey - 5, outer, ey - 5.5 + (l.female ? 0.5 : 0), brow, 1, l.female ? 1 : 1.6);
        }
        // Nose: lit ridge, shaded side, nostrils.
        c.line(cx - 0.5, cy + 3, cx - 0.8, cy + 8, skinAt(1.1), 0.8);
        // The shaded side is on the right because the key light comes from the left.
        c.line(cx + 1.5, cy + 3, cx + 2, cy + 9, skinAt(0.6), 0.9);
        c.line(cx - 2, cy + 10, cx + 2.5, cy + 10, skinAt(0.5), 0.9);
        // Mouth.
        const double my = cy + 14;
        // Lips mix darkened skin toward red, 45% for female pilots and 20% for male. FIRM ignores
        // this colour and draws a plain dark line.
        const Color lips = mix(skinAt(0.55), rgb(150, 50, 50), l.female ? 0.45 : 0.2);
        switch (l.mouth) {
            case Mouth::NEUTRAL:
                c.line(cx - 4.5, my, cx + 4.5, my, lips, 1, 1.2);
                break;
            case Mouth::FIRM:
                c.line(cx - 4, my, cx + 4, my, skinAt(0.4));
                break;
            case Mouth::SMILE:
                // SMILE is three segments with both corners a row and a half above the centre.
                // SMIRK below raises only the right corner.
                c.line(cx - 5, my - 1, cx - 2, my + 0.5, lips);
                c.line(cx - 2, my + 0.5, cx + 2, my + 0.5, lips);
                c.line(cx + 2, my + 0.5, cx + 5, my - 1, lips);
                break;
            case Mouth::SMIRK:
                c.line(cx - 4, my + 0.5, cx + 2, my + 0.5, lips);
                c.line(cx + 2, my + 0.5, cx + 5, my - 1.5, lips);
                break;
            case Mouth::GRIN:
                // GRIN: a dark open-mouth ellipse, a band of teeth across its upper part, and a
                // crease at each corner.
                c.fillEllipse(cx, my, 6, 2.2, skinAt(0.3));
                c.fillRect(cx - 5, my - 1.5, cx + 5, my + 0.5, rgb(240, 236, 226));
                c.line(cx - 7, my - 2, cx - 6, my + 1, skinAt(0.6));
                c.line(cx + 7, my - 2, cx + 6, my + 1, skinAt(0.5));
                break;
        }
        // Female pilots get a pale lower-lip highlight 1.5 rows under the mouth line.
        if (l.female) c.line(cx - 3, my + 1.5, cx + 3, my + 1.5, mix(lips, rgb(255, 255, 255), 0.25));
        // Chin.
        c.line(cx - 2, cy + 18, cx + 2, cy + 18, skinAt(0.75));
    }

    // Scans rows from cy + 2 down. Style 1 speckles 40% of head pixels below v = 0.35 at 30%
    // coverage. Styles 2 and 3 paint solid shaded hair below v = 0.45 or v = 0.2, and style 3
    // continues past the chin outline down to v = 1.18 within |u| < 0.9.
    void beard() {
        if (l.beard == 0) return;
        for (int y = static_cast<int>(cy + 2); y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                double u, v;
                const bool head = onHead(x + 0.5, y + 0.5, u, v);
                // Keeps the mouth bare under every beard: rows 54 and 55, columns 36 to 43.
                const bool mouthD = std::abs(y + 0.5 - (cy + 14)) < 1.5 && std::abs(x + 0.5 - cx) < 4.5;
                if (l.beard == 1) {
                    if (!head || v < 0.35 || mouthD) continue;
                    // hash01 is fixed per pixel and seed, so the same stubble pattern appears on
                    // every call.
                    if (hash01(x, y, 1311) < 0.4) c.blend(x, y, scale(l.hair, 0.8), 0.3);
                    continue;
                }
                const double top = l.beard == 3 ? 0.2 : 0.45;
                // Uses the u and v that onHead wrote even though the point is outside the head.
                const bool below = l.beard == 3 && !head && v < 1.18 && std::abs(u) < 0.9;
                if (!((head && v > top) || below) || mouthD) continue;
                // Leave the upper lip bare under a short beard, but give it a moustache.
                const bool cheek = std::abs(u) > 0.55 && v < 0.6;
                if (l.beard == 2 && cheek) continue;
                // u is clamped and v capped below 1 so that headNormal still gives a sphere-like
                // normal for pixels below the chin. hash01 on y/2 gives two rows the same value,
                // making short vertical strands.
                double k = lit(headNormal(std::clamp(u, -1.0, 1.0), std::min(v, 0.99))) *
                           (0.8 + 0.3 * hash01(x, y / 2, 1313));
                c.blend(x, y, scale(l.hair, k));
            }
    }

    // Hair that hangs behind the head and neck.
    void hairBack() {
        // Dark hair mass behind the head: an ellipse centred 4 rows above the head centre, wider
        // than rx() by 5 for BOB or 3 for PONYTAIL, taller than ry by 6, and limited to rows 10 up
        // to 63 or 57. The head painted later covers its middle.
        const bool bob = l.hairStyle == HairStyle::BOB;
        for (int y = 10; y < (bob ? 64 : 58); ++y)
            for (int x = 0; x < c.w; ++x) {
                double dx = (x + 0.5 - cx) / (rx() + (bob ? 5 : 3)), dy = (y + 0.5 - cy + 4) / (ry + 6);
                if (dx * dx + dy * dy > 1) continue;
                // hash01 on y/3 repeats every three rows, giving streaks between 0.45 and 0.65
                // brightness.
                c.blend(x, y, scale(l.hair, 0.45 + 0.2 * hash01(x, y / 3, 1317)));
            }
        if (!bob) {
            // The ponytail falling past the right shoulder.
            for (int y = 44; y < 78; ++y) {
                // Each row narrows by 0.06 and drifts right by 0.12, and brightness alternates in
                // bands of three rows. Example at row 74: a half-width of 2.2 around x = 58.6.
                const double w = 4 - (y - 44) * 0.06;
                const double x0 = cx + 15 + (y - 44) * 0.12;
                c.fillRect(x0 - w, y, x0 + w, y + 1, scale(l.hair, 0.55 + 0.1 * ((y / 3) % 2)));
            }
        }
    }

    // Round hair mass centred at (cx, cy − 20), 19 by 15 pixels. valueNoise pulls the edge in by
    // up to 12% for a ragged outline, and the mass is shaded as a sphere with noisy brightness. It
    // is painted right after the backdrop, so every later layer overlaps it.
    void puff() {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < c.w; ++x) {
                double dx = (x + 0.5 - cx) / 19, dy = (y + 0.5 - (cy - 20)) / 15;
                double d = dx * dx + dy * dy;
                double edge = 1 - 0.12 * valueNoise(x / 2.0, y / 2.0, 1319);
                if (d > edge) continue;
                Vec n = normalise({dx, dy, std::sqrt(std::max(0.0, 1 - d))});
                double k = lit(n) * (0.75 + 0.4 * valueNoise(x / 1.5, y / 1.5, 1321));
                c.blend(x, y, scale(l.hair, k));
            }
    }

    // The cap of hair over the head down to the hairline `front` (on v), with
    // the sides to `sides`; texture along strands.
    void cap(double front, double sides, double volume, double strand) {
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // The ellipse extends volume pixels beyond the head's radii, so the hair stands
                // off the scalp.
                const double u = (x + 0.5 - cx) / (rx() + volume), v = (y + 0.5 - cy) / (ry + volume);
                if (u * u + v * v > 1) continue;
                // Hairline: at the sides (|u| > 0.72) hair reaches down to v = sides. Elsewhere it
                // reaches front + 0.18u², dipping toward the temples. Example: front −0.5 at u =
                // 0.5 gives −0.455.
                const double limit = std::abs(u) > 0.72 ? sides : front + 0.18 * u * u;
                if (v > limit) continue;
                Vec n = normalise({u, v, std::sqrt(std::max(0.0, 1 - u * u - v * v)) + 0.2});
                // Sampling noise with x stretched and y squashed gives vertical streaks. The
                // factor runs from 1 − strand to 1 + strand.
                double k = lit(n) * (1 - strand + strand * 2 * valueNoise(x * 1.3, y / 5.0, 1323));
                c.blend(x, y, scale(l.hair, k));
            }
    }

    // A more negative front sets the fringe higher on the forehead (RECEDING at −0.62). A negative
    // sides value keeps the side hair above the head's centre row.
    void hair() {
        switch (l.hairStyle) {
            case HairStyle::PONYTAIL:
                cap(-0.45, 0.1, 1.5, 0.3);
                break;
            case HairStyle::SIDE_PART:
                cap(-0.5, -0.15, 1.5, 0.25);
                c.line(cx - 6, cy - 20, cx - 7, cy - 11, scale(l.hair, 0.5));
                break;
            case HairStyle::NEAT:
                cap(-0.52, -0.05, 1, 0.2);
                break;
            case HairStyle::BOB:
                cap(-0.38, 0.62, 2.5, 0.3);
                // A straight fringe.
                c.fillRect(cx - 11, cy - 14, cx + 11, cy - 7, scale(l.hair, 0.9));
                // Darkens every other pixel along the fringe's bottom row.
                for (int x = static_cast<int>(cx - 11); x < cx + 11; x += 2)
                    c.blend(x, static_cast<int>(cy - 7), scale(l.hair, 0.6));
                break;
            case HairStyle::SHAVED:
                // SHAVED paints no hair. Instead, about 15% of upper-left scalp pixels above row
                // cy − 8 get a small additive highlight.
                for (int y = 0; y < cy - 8; ++y)
                    for (int x = 0; x < c.w; ++x) {
                        double u, v;
                        if (onHead(x + 0.5, y + 0.5, u, v) && u < -0.1 && v < -0.5 &&
                            hash01(x, y, 1325) < 0.15)
                            c.add(x, y, rgb(255, 255, 255), 0.15);
                    }
                break;
            case HairStyle::BEANIE: {
                cap(-0.5, 0.5, 1.5, 0.4);  // the hair beneath, showing at the sides
                const Color knit = rgb(150, 40, 40);
                for (int y = 0; y < c.h; ++y)
                    for (int x = 0; x < c.w; ++x) {
                        // Knit dome centred 2 rows above the head centre, 2.5 wider and 3 taller
                        // than the head, and cut off below row cy − 8. Every third column is
                        // darker, and rows cy − 12 to cy − 8 are 10% brighter.
                        const double u = (x + 0.5 - cx) / (rx() + 2.5), v = (y + 0.5 - cy + 2) / (ry + 3);
                        if (u * u + v * v > 1 || y > cy - 8) continue;
                        Vec n = normalise({u, v, std::sqrt(std::max(0.0, 1 - u * u - v * v)) + 0.2});
                        double k = lit(n) * ((x % 3 == 0) ? 0.8 : 1.0);
                        if (y > cy - 13) k *= 1.1;
                        c.blend(x, y, scale(knit, k));
                    }
                c.line(cx - 17, cy - 13, cx + 17, cy - 13, scale(knit, 0.6));
                break;
            }
            case HairStyle::QUIFF:
                cap(-0.5, -0.2, 1, 0.15);
                // A raised ellipse of hair centred at (cx − 1, cy − 19), 15 by 8 pixels, limited
                // to rows cy − 28 to cy − 15. Three short grey diagonal strokes follow.
                for (int y = static_cast<int>(cy - 28); y < cy - 14; ++y)
                    for (int x = static_cast<int>(cx - 16); x < cx + 16; ++x) {
                        const double u = (x + 0.5 - cx + 1) / 15, v = (y + 0.5 - (cy - 19)) / 8;
                        if (u * u + v * v > 1) continue;
                        Vec n = normalise({u, v, std::sqrt(std::max(0.0, 1 - u * u - v * v)) + 0.3});
                        c.blend(x, y,
                                scale(l.hair, lit(n) * (0.9 + 0.2 * valueNoise(x / 1.5, y * 2.0, 1329))));
                    }
                for (int k = 0; k < 3; ++k)
                    c.line(cx - 10 + 6 * k, cy - 25 + k, cx - 2 + 6 * k, cy - 21 + k, rgb(120, 116, 130),
                           0.7);
                break;
            case HairStyle::PUFF:
                cap(-0.5, -0.3, 1, 0.4);
                c.line(cx - 14, cy - 12, cx + 14, cy - 12, rgb(240, 200, 60), 1, 1.5);  // a headband
                break;
            case HairStyle::RECEDING:
                cap(-0.62, 0.15, 1, 0.35);
                break;
            case HairStyle::BUZZ:
                // Covers the head above v = −0.48, or down to v = 0 where |u| > 0.8. Coverage is
                // 0.85, so some skin shows through.
                for (int y = 0; y < c.h; ++y)
                    for (int x = 0; x < c.w; ++x) {
                        double u, v;
                        if (!onHead(x + 0.5, y + 0.5, u, v) || v > (std::abs(u) > 0.8 ? 0.0 : -0.48))
                            continue;
                        c.blend(x, y, scale(l.hair, lit(headNormal(u, v)) * (0.9 + 0.2 * hash01(x, y, 1327))),
                                0.85);
                    }
                break;
        }
    }

    // Accessories go last, in a fixed order, so that the scar, freckles and soot land on the face
    // and hair already painted.
    void extras() {
        if (l.goggles) {
            // A strap across the forehead slightly wider than the head, then a frame and a tinted
            // lens on each side with one highlight pixel.
            c.fillRect(cx - rx() - 1, cy - 15, cx + rx() + 1, cy - 12, rgb(60, 50, 44));
            for (int side : {-1, 1}) {
                const double gx = cx + side * 6.5;
                c.fillDisc(gx, cy - 13.5, 4.5, rgb(90, 86, 80));
                c.fillDisc(gx, cy - 13.5, 3.2, rgb(60, 150, 140));
                c.blend(static_cast<int>(gx - 1), static_cast<int>(cy - 15), rgb(220, 255, 250));
            }
        }
        if (l.glasses) {
            for (int side : {-1, 1}) {
                const double gx = cx + side * 6;
                // Each rim is 24 single pixels on an ellipse 3.6 by 3 around an eye, at truncated
                // positions.
                for (int k = 0; k < 24; ++k) {
                    double a = 2 * kPi * k / 24;
                    c.blend(static_cast<int>(gx + 3.6 * fdlibm::cos(a)),
                            static_cast<int>(cy + 1 + 3 * fdlibm::sin(a)), rgb(40, 36, 34));
                }
                c.blend(static_cast<int>(gx - 1), static_cast<int>(cy - 1), rgb(255, 255, 255), 0.6);
            }
            c.line(cx - 2.4, cy, cx + 2.4, cy, rgb(40, 36, 34));
        }
        if (l.scar) {
            // With a full beard the scar runs across the upper face on the right; otherwise it
            // sits on the left, from cy − 8 to cy − 2.
            if (l.beard == 3) {
                c.line(cx + 4, cy - 10, cx + 9, cy - 1, mix(l.skin, rgb(255, 200, 200), 0.45));
            } else {
                c.line(cx - 8, cy - 8, cx - 5, cy - 2, mix(l.skin, rgb(255, 210, 210), 0.5));
            }
        }
        if (l.freckles) {
            // The fixed seed gives the same 16 draws on every call. Points within 1.5 pixels of
            // the centre line are skipped, so up to 16 freckles appear, between rows cy + 3 and cy
            // + 9.
            Scatter sc(1331);
            for (int k = 0; k < 16; ++k) {
                const double x = cx + sc.range(-10, 10), y = cy + sc.range(3, 9);
                if (std::abs(x - cx) < 1.5) continue;
                c.blend(static_cast<int>(x), static_cast<int>(y), scale(l.skin, 0.72), 0.8);
            }
        }
        if (l.soot) {
            // Six half-strength pixels on two rows below the right eye; k / 3 is 0 for the first
            // three and 1 for the rest.
            for (int k = 0; k < 6; ++k)
                c.blend(static_cast<int>(cx + 6 + k), static_cast<int>(cy + 7 + k / 3), rgb(60, 50, 46), 0.5);
        }
        // Earring at the left ear, 7 rows below the head centre.
        if (l.earring) c.fillDisc(cx - rx() + 0.5, cy + 7, 1.2, rgb(255, 210, 60));
        if (l.streak) {
            // A pink streak over five columns, cx − 14 to cx − 10. 60% of its three-row blocks are
            // kept. It stops after row cy − 7, except in the two leftmost columns, where it runs
            // down to cy + 9.
            for (int y = static_cast<int>(cy - 20); y < cy + 10; ++y)
                for (int x = static_cast<int>(cx - 14); x < cx - 9; ++x)
                    if (hash01(x, y / 3, 1333) < 0.6 && y < cy - 6 + (x < cx - 12 ? 16 : 0))
                        c.blend(x, y, rgb(230, 40, 170));
        }
        if (l.earpiece) {
            // Earpiece at the right ear, with a cord that shifts one pixel every two rows down to
            // row 71.
            const double ex = cx + rx() - 0.5;
            c.fillDisc(ex, cy + 3, 1.6, rgb(20, 20, 24));
            for (int y = static_cast<int>(cy + 4); y < 72; ++y)
                c.blend(static_cast<int>(ex + 1 + ((y / 2) % 2)), y, rgb(30, 30, 36));
        }
    }

    // A reference, not a copy: the Look given to the constructor must stay alive until paint()
    // returns.
    const Look& l;
    Canvas c;
};

// Emblem frames: a dark medallion face with the pilot's sign.
ArtSprite medal() {
    // Every emblem frame starts from a fresh 32 by 32 sprite built this way, with negative
    // half-size arguments in the same pattern pilotPortrait uses.
    ArtSprite s(32, 32, -16, -16);
    s.dither = 2;
    return s;
}

// Cool grey at brightness k. Emblems use 0.5 to 1.0 to tell the faces of a shape apart.
Color steel(double k) {
    return scale(rgb(200, 206, 220), k);
}

// 0: an anvil with sparks bursting off it.
Emblem anvilSparks() {
    Emblem e;
    // The Scatter is reseeded inside the loop, so every frame draws the same eight angles and
    // offsets. Only the frame terms change: the radius grows by 3 per frame and sparks drop by
    // 0.3f² pixels. Angles between −0.9π and −0.1π have negative sine, so sparks fly upward from
    // (17, 15).
    for (int f = 0; f < 4; ++f) {
        ArtSprite s = medal();
        s.paint.fillPolygon(
            {{4, 16}, {27, 16}, {22, 21}, {20, 21}, {20, 26}, {24, 28}, {8, 28}, {12, 26}, {12, 21}, {4, 19}},
            steel(0.7));
        s.paint.fillRect(7, 14, 25, 16, steel(1.0));
        Scatter sc(1401);
        for (int k = 0; k < 8; ++k) {
            double a = sc.range(-kPi * 0.9, -kPi * 0.1), r = 2 + f * 3 + sc.range(0, 2);
            double x = 17 + fdlibm::cos(a) * r, y = 15 + fdlibm::sin(a) * r + f * f * 0.3;
            // The last frame shows the anvil alone. Each spark is a 2-pixel streak pointing back
            // toward the anvil, shifting from pale yellow to orange by f/3.
            if (f < 3)
                s.paint.line(x, y, x - fdlibm::cos(a) * 2, y - fdlibm::sin(a) * 2,
                             mix(rgb(255, 250, 200), rgb(255, 110, 20), f / 3.0));
        }
        // Frames are pushed in index order, so frame f here is e.frames[f]; the same holds for
        // every emblem.
        e.frames.push_back(std::move(s));
    }
    e.animString = "A30-B4-C4-D5-A60-B4-C4-D5-d0A1";
    return e;
}

// 1: a jet crossing the disc, trailing its contrail.
Emblem jet() {
    Emblem e;
    for (int f = 0; f < 6; ++f) {
        ArtSprite s = medal();
        // The jet moves 7 right and 3 up per frame, from (−2, 24) to (33, 9). Its contrail always
        // starts at (−10, 30), off the sprite's lower left.
        const double x = -2 + f * 7, y = 24 - f * 3;
        s.paint.line(-10, 30, x - 5, y + 1.5, rgb(220, 230, 240), 1, 1.5);
        s.paint.fillPolygon({{x - 6, y}, {x + 6, y - 3}, {x + 8, y - 2}, {x - 5, y + 2}}, steel(1.0));
        s.paint.fillPolygon({{x - 1, y - 1}, {x + 2, y - 7}, {x + 4, y - 2}}, steel(0.75));
        s.paint.fillPolygon({{x - 6, y}, {x - 7, y - 4}, {x - 4, y - 1}}, steel(0.75));
        e.frames.push_back(std::move(s));
    }
    e.animString = "A6-B6-C6-D6-E6-F6-Z80-d0Z1";
    return e;
}

// 2: a turning gear.
Emblem gear() {
    Emblem e;
    for (int f = 0; f < 4; ++f) {
        ArtSprite s = medal();
        std::vector<Point> pts;
        // In these forty outline points, (k / 2) % 2 switches the radius every two points, giving
        // 10 teeth of two outer points each. Each frame turns the outline by one point step
        // (2π/40), so four frames advance it one full tooth-and-gap period and the loop repeats
        // without a jump.
        for (int k = 0; k < 40; ++k) {
            double a = 2 * kPi * k / 40 + f * (2 * kPi / 40);
            double r = (k / 2) % 2 ? 9.5 : 12.5;
            pts.push_back({16 + r * fdlibm::cos(a), 16 + r * fdlibm::sin(a)});
        }
        s.paint.fillPolygon(pts, steel(0.75));
        s.paint.fillDisc(16, 16, 7, steel(0.5));
        s.paint.fillDisc(16, 16, 3, rgb(20, 22, 30));
        s.paint.line(11, 11, 14, 14, steel(1.0));
        e.frames.push_back(std::move(s));
    }
    e.animString = "A8-B8-C8-D8-d0A1";
    return e;
}

// 3: a neon lightning bolt that flickers like an old sign.
Emblem neon() {
    Emblem e;
    for (int f = 0; f < 3; ++f) {
        ArtSprite s = medal();
        // Frame 0 is the lit tube with a soft glow, frame 1 is dim with no glow, and frame 2 is
        // overbright with a stronger glow.
        const Color tube = f == 0 ? rgb(255, 90, 220) : f == 1 ? rgb(150, 40, 130) : rgb(255, 200, 250);
        const std::vector<Point> bolt{{19, 3}, {9, 18}, {15, 18}, {12, 29}, {23, 13}, {17, 13}, {21, 3}};
        if (f != 1) s.paint.glow(16, 16, 15, rgb(200, 40, 170), f == 2 ? 0.6 : 0.4);
        s.paint.fillPolygon(bolt, tube);
        e.frames.push_back(std::move(s));
    }
    e.animString = "A90-B3-A4-B6-A40-C3-A80-B2-A2-B2-d0A1";
    return e;
}

// 4: an hourglass running down and turning over.
Emblem hourglass() {
    Emblem e;
    for (int f = 0; f < 5; ++f) {
        ArtSprite s = medal();
        const Color glass = rgb(170, 200, 220), sand = rgb(230, 190, 110);
        // level runs 0, 0.25 … 1. The top sand's surface falls from row 7 to 15, while its inset
        // (top − 6) / 2 follows the glass walls, which close in half a pixel per row. Example f =
        // 2: top = 11, so the surface spans x 12.5 to 19.5.
        const double level = f / 4.0;
        s.paint.fillRect(8, 4, 24, 6, rgb(150, 100, 60));
        s.paint.fillRect(8, 26, 24, 28, rgb(150, 100, 60));
        s.paint.fillPolygon({{10, 6}, {22, 6}, {17, 16}, {22, 26}, {10, 26}, {15, 16}}, scale(glass, 0.5));
        const double top = 7 + 8 * level;
        s.paint.fillPolygon({{10 + (top - 6) / 2, top}, {22 - (top - 6) / 2, top}, {16, 15}}, sand);
        // The bottom pile's peak rises from row 25 to 17. Frame 0 has an empty bottom and no
        // falling stream.
        const double bottom = 25 - 8 * level;
        if (f > 0) {
            s.paint.fillPolygon({{16, bottom}, {21.5, 25.5}, {10.5, 25.5}}, sand);
            s.paint.line(16, 15, 16, bottom, sand);
        }
        e.frames.push_back(std::move(s));
    }
    e.animString = "A60-B60-C60-D60-E80-d0A1";
    return e;
}

// 5: a crane hook swinging on its cable.
Emblem craneHook() {
    Emblem e;
    for (int f = 0; f < 5; ++f) {
        ArtSprite s = medal();
        // Swing angle from −0.36 to 0.36 radians on an 18-pixel cable from (16, 0), so frame 2
        // hangs straight down to (16, 20).
        const double a = (f - 2) * 0.18;
        const double hx = 16 + 18 * fdlibm::sin(a), hy = 2 + 18 * fdlibm::cos(a);
        s.paint.line(16, 0, hx, hy, steel(0.6));
        s.paint.fillRect(hx - 2, hy, hx + 2, hy + 3, rgb(240, 180, 30));
        s.paint.line(hx, hy + 3, hx, hy + 8, steel(0.8), 1, 2);
        s.paint.line(hx, hy + 8, hx + 3, hy + 9, steel(0.8), 1, 2);
        s.paint.line(hx + 3, hy + 9, hx + 4, hy + 6, steel(0.8), 1, 2);
        e.frames.push_back(std::move(s));
    }
    e.animString = "A10-B8-C8-D8-E10-D8-C8-B8-d0A1";
    return e;
}

// 6: a star under the camera flashes.
Emblem star() {
    Emblem e;
    for (int f = 0; f < 3; ++f) {
        ArtSprite s = medal();
        std::vector<Point> pts;
        for (int k = 0; k < 10; ++k) {
            // Ten points alternating between radius 12 and 5 every π/5, starting at the top, make
            // a five-pointed star centred at (16, 17).
            double a = -kPi / 2 + kPi * k / 5, r = k % 2 ? 5 : 12;
            pts.push_back({16 + r * fdlibm::cos(a), 17 + r * fdlibm::sin(a)});
        }
        // Frame 0 has no glow. Frames 1 and 2 add a glow of radius 17 and 19 at strength 0.5 and
        // 1.0, and frame 2 also turns the star pale.
        if (f > 0) s.paint.glow(16, 16, 15 + f * 2, rgb(255, 255, 220), 0.5 * f);
        s.paint.fillPolygon(pts, f == 2 ? rgb(255, 250, 200) : rgb(255, 200, 40));
        e.frames.push_back(std::move(s));
    }
    e.animString = "A70-C2-B3-A20-C2-B4-A120-C3-B3-d0A1";
    return e;
}

// 7: a heartbeat tracing across a monitor.
Emblem heartbeat() {
    Emblem e;
    // The polyline spans the full 32 pixels, but the first and last segments are never drawn
    // because they leave the screen area, x 3 to 29.
    const std::vector<Point> trace{{0, 16},  {8, 16},  {10, 13}, {12, 16}, {14, 16}, {16, 5},
                                   {18, 26}, {20, 16}, {24, 16}, {26, 14}, {28, 16}, {32, 16}};
    for (int f = 0; f < 6; ++f) {
        ArtSprite s = medal();
        s.paint.fillRect(3, 6, 29, 26, rgb(10, 30, 26));
        // The drawing head moves to x = 0, 6 … 30. A segment is drawn only if it starts at or
        // before the head, and its end is cut at the head by interpolating y linearly.
        const double head = f * 6.0;
        for (size_t i = 0; i + 1 < trace.size(); ++i) {
            const Point& a = trace[i];
            const Point& b = trace[i + 1];
            if (a.x > head || a.x < 3 || b.x > 29) continue;
            // Brightness fades over 24 pixels behind the head. Example f = 3, head = 18: the
            // segment starting at 16 gets fade 1 − 2/24 ≈ 0.92, and the one starting at 18 is cut
            // to zero length.
            const double fade = 1 - std::min(1.0, (head - a.x) / 24);
            s.paint.line(a.x, a.y, std::min(b.x, head),
                         a.y + (b.y - a.y) * (std::min(b.x, head) - a.x) / (b.x - a.x),
                         mix(rgb(30, 90, 60), rgb(120, 255, 160), fade));
        }
        e.frames.push_back(std::move(s));
    }
    e.animString = "A8-B8-C8-D8-E8-F20-d0A1";
    return e;
}

// 8: a medal swinging on its ribbon.
Emblem medalSwing() {
    Emblem e;
    for (int f = 0; f < 3; ++f) {
        ArtSprite s = medal();
        // dx is −2, 0, then 2. The ribbon's bottom moves by dx and the disc by 1.3dx, so the medal
        // swings further than the ribbon.
        const double dx = (f - 1) * 2.0;
        s.paint.fillPolygon({{11, 0}, {21, 0}, {18 + dx, 15}, {14 + dx, 15}}, rgb(170, 30, 40));
        s.paint.line(16, 0, 16 + dx, 15, rgb(240, 220, 220));
        s.paint.fillDisc(16 + dx * 1.3, 22, 7, rgb(220, 160, 40));
        s.paint.fillDisc(16 + dx * 1.3, 22, 4.5, rgb(255, 210, 80));
        s.paint.blend(static_cast<int>(14 + dx), 20, rgb(255, 255, 230));
        e.frames.push_back(std::move(s));
    }
    e.animString = "A12-B10-C12-B10-d0A1";
    return e;
}

// 9: a coin flipping.
Emblem coin() {
    Emblem e;
    // Apparent width per frame as the coin turns edge-on (1 at frame 3) and back. The ellipse's rx
    // is floored at 1 so it never collapses.
    const double widths[6] = {9, 7, 3, 1, 3, 7};
    for (int f = 0; f < 6; ++f) {
        ArtSprite s = medal();
        // The coin rises 2 pixels per frame to y = 10 at frame 3, then drops to 12 and 14. The
        // inner face appears only when w > 2, and the centre bar only when w > 6 (frames 0, 1 and
        // 5).
        const double w = widths[f], y = 16 - (f < 4 ? f : 6 - f) * 2;
        s.paint.fillEllipse(16, y, std::max(1.0, w), 9, rgb(200, 150, 40));
        if (w > 2) s.paint.fillEllipse(16, y, w - 1.5, 7.5, rgb(250, 210, 90));
        if (w > 6) s.paint.fillRect(15, y - 4, 17, y + 4, rgb(200, 150, 40));
        e.frames.push_back(std::move(s));
    }
    e.animString = "A50-B3-C3-D3-E3-F3-A3-B3-C3-D3-E3-F3-d0A1";
    return e;
}

}  // namespace

ArtSprite pilotPortrait(int pilot) {
    // at() throws std::out_of_range for any index outside 0..9; negative indices become huge after
    // the size_t cast and are rejected too. The Look is copied into a local, so the reference Bust
    // holds stays valid. looks() rebuilds all ten entries on each call.
    const Look look = looks().at(static_cast<size_t>(pilot));
    ArtSprite s(kPortraitW, kPortraitH, -kPortraitW / 2, -kPortraitH / 2);
    s.paint = Bust(look).paint();
    // Portraits use dither 6, against 2 for emblem frames.
    s.dither = 6;
    return s;
}

Emblem pilotEmblem(int pilot) {
    // Any index other than 0..8, negatives included, returns the coin rather than failing, unlike
    // pilotPortrait.
    switch (pilot) {
        case 0:
            return anvilSparks();
        case 1:
            return jet();
        case 2:
            return gear();
        case 3:
            return neon();
        case 4:
            return hourglass();
        case 5:
            return craneHook();
        case 6:
            return star();
        case 7:
            return heartbeat();
        case 8:
            return medalSwing();
        default:
            return coin();
    }
}

}  // namespace kst::kit
