// INTRO.BK: Kestrom's title. Night over an empty arena; searchlights sweep
// the sky, two robots walk in from either side and square up, lightning
// breaks, and KESTROM drops in between them with a crash, then gleams while
// the robots wait. Animation 25 runs it all: it starts the menu theme (which
// plays on into the menu), spawns the other animations at their moments and
// carries the title itself.
#include <algorithm>
#include <cmath>
#include <future>
#include <string>

#include "content/arenas.h"
#include "content/art.h"
#include "content/cutscene_art.h"
#include "content/fonts_kit.h"
#include "content/scene_anims.h"
#include "core/fdlibm.h"
#include "gen/builtin_robots.h"
#include "gen/pose_library.h"

namespace kst::kit {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kHorizon = 132;
constexpr int kFeetY = 186;
constexpr double kRobotScale = 1.3;
// Where the robots stop, and how far they walk to get there.
constexpr int kLeftStop = 78, kRightStop = 242, kWalk = 170;

enum Anim : int {
    MASTER = 25,
    BEAM_LEFT = 30,
    BEAM_RIGHT = 31,
    EMBER = 32,
    LIGHTNING = 33,
    TAGLINE = 34,
    ROBOT_LEFT = 40,
    ROBOT_RIGHT = 41,
};

// Lamps on top of the two light towers.
constexpr Point kLampLeft{15, 40}, kLampRight{305, 40};

void paintSky(Canvas& c) {
    c.vgradient(0, kHorizon,
                {{0, rgb(2, 3, 10)}, {0.55, rgb(12, 10, 34)}, {0.85, rgb(40, 22, 58)}, {1, rgb(70, 34, 60)}});
    for (int y = 0; y < 110; ++y)
        for (int x = 0; x < c.w; ++x) {
            double n = fbm(x / 70.0, y / 22.0, 911, 5);
            if (n > 0.5) c.blend(x, y, rgb(34, 30, 66), std::min(0.7, (n - 0.5) * 2.5));
            double star = hash01(x, y, 917);
            if (star > 0.9965 && n < 0.55)
                c.blend(x, y, mix(rgb(120, 130, 170), rgb(255, 255, 255), hash01(y, x, 3)));
        }
    // A low moon behind the clouds on the right.
    c.glow(232, 54, 70, rgb(70, 70, 130), 0.35);
    c.fillDisc(232, 54, 9, rgb(200, 200, 230), 0.9);
    c.glow(232, 54, 20, rgb(200, 200, 255), 0.4);
}

void paintCity(Canvas& c) {
    SkylineStyle far;
    far.baseY = kHorizon - 8;
    far.minH = 6;
    far.maxH = 30;
    far.body = rgb(22, 16, 40);
    far.window = rgb(200, 140, 200);
    far.windowChance = 0.04;
    far.seed = 921;
    skyline(c, far);
}

// The stand at the back of the arena: a wall with a row of lamps and the
// heads of the crowd in the dark above it.
void paintStand(Canvas& c) {
    for (int x = 0; x < c.w; ++x) {
        for (int y = kHorizon - 14; y < kHorizon; ++y) {
            double t = (y - (kHorizon - 14)) / 14.0;
            c.blend(x, y, mix(rgb(16, 12, 26), rgb(8, 8, 14), t));
        }
    }
    Scatter sc(931);
    for (int x = 0; x < c.w; x += 3) {
        double hx = x + sc.range(-1, 1), hy = kHorizon - 15 - sc.range(0, 4);
        c.fillEllipse(hx, hy, 1.6, 2.0, rgb(10, 8, 18));
        if (sc.unit() < 0.5) c.blend(static_cast<int>(hx), static_cast<int>(hy - 1), rgb(60, 40, 80), 0.6);
    }
    for (int x = 6; x < c.w; x += 12) {
        c.fillRect(x, kHorizon - 12, x + 3, kHorizon - 10, rgb(255, 190, 110));
        c.glowEllipse(x + 1.5, kHorizon - 11, 8, 3, rgb(255, 140, 60), 0.3);
    }
    c.fillRect(0, kHorizon - 2, c.w, kHorizon, rgb(60, 50, 80));
}

void paintFloor(Canvas& c) {
    perspectiveFloor(c, kHorizon, 160, [](double u, double v, int x, int y) {
        double plate = std::min(gridDistance(u / 2), gridDistance(v * 3));
        Color base = mix(rgb(24, 22, 36), rgb(40, 38, 56), valueNoise(u, v * 6, 941));
        if (plate < 0.03) base = scale(base, 0.55);
        // A pool of light in the middle, where the robots will meet.
        double dx = (x - 160) / 120.0, dy = (y - 176) / 22.0;
        double pool = std::max(0.0, 1 - dx * dx - dy * dy);
        base = mix(base, rgb(96, 88, 120), pool * 0.5);
        // Fading into the dark at the back.
        return scale(base, std::min(1.0, 0.45 + 0.55 / v));
    });
}

// A light tower: a lattice mast with a lamp head.
void paintTower(Canvas& c, Point lamp) {
    const Color steel = rgb(30, 30, 44), lit = rgb(70, 70, 96);
    const double x0 = lamp.x - 5, x1 = lamp.x + 5;
    c.line(x0, lamp.y + 6, x0 - 4, 200, steel, 1, 2);
    c.line(x1, lamp.y + 6, x1 + 4, 200, steel, 1, 2);
    for (double y = lamp.y + 10; y < 200; y += 10) {
        double spread = (y - lamp.y) / (200 - lamp.y) * 4;
        c.line(x0 - spread, y, x1 + spread, y + 10, steel);
        c.line(x1 + spread, y, x0 - spread, y + 10, steel);
    }
    c.fillRect(lamp.x - 9, lamp.y - 4, lamp.x + 9, lamp.y + 6, rgb(24, 24, 34));
    c.fillRect(lamp.x - 8, lamp.y - 3, lamp.x + 8, lamp.y + 1, lit);
    for (int k = -6; k <= 6; k += 4) c.fillDisc(lamp.x + k, lamp.y - 1, 1.5, rgb(230, 230, 255));
    c.glow(lamp.x, lamp.y, 26, rgb(140, 150, 255), 0.5);
}

Canvas paintBackground() {
    Canvas c(320, 200);
    paintSky(c);
    paintCity(c);
    paintStand(c);
    paintFloor(c);
    paintTower(c, kLampLeft);
    paintTower(c, kLampRight);
    return c;
}

// A searchlight beam from the lamp, `angle` degrees from straight up toward
// the middle; the object stands on the lamp.
ArtSprite beam(double angle, bool right) {
    const double a = angle * kPi / 180, spread = 6 * kPi / 180, length = 260;
    const double dir = right ? -1 : 1;
    std::vector<Point> pts{{0, 0}};
    for (double s : {-spread, spread})
        pts.push_back({dir * fdlibm::sin(a + s) * length, -fdlibm::cos(a + s) * length});
    double minX = 0, maxX = 0, minY = 0;
    for (const Point& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
    }
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    ArtSprite s(static_cast<int>(std::ceil(maxX)) - x0 + 1, -y0 + 2, x0, y0);
    std::vector<Point> local;
    for (const Point& p : pts) local.push_back({p.x - x0, p.y - y0});
    s.paint.fillPolygon(local, rgb(255, 255, 255));
    // Brightest at the lamp, fading along the beam.
    for (int y = 0; y < s.paint.h; ++y)
        for (int x = 0; x < s.paint.w; ++x) {
            if (s.paint.alpha(x, y) < 0.5) continue;
            double dx = x + x0, dy = y + y0;
            double d = std::sqrt(dx * dx + dy * dy) / length;
            s.paint.blend(x, y, mix(rgb(220, 230, 255), rgb(70, 80, 140), std::min(1.0, d * 1.1)));
        }
    s.dither = 6;
    return s;
}

// A mask of the title's letters and its chrome: light steel above the middle
// line, gold below, a white glint crossing at `glint` (0..1, or below 0 for none).
ArtSprite title(double glint) {
    LetterStyle st;
    st.scale = 6;
    st.outline = ink::SHADOW;
    st.fill = {1};
    Lettering l = drawLettering("KESTROM", st);
    ArtSprite s(l.w, l.h, -l.w / 2, -l.h / 2);
    s.dither = 3;
    const double mid = l.h * 0.52;
    for (int y = 0; y < l.h; ++y)
        for (int x = 0; x < l.w; ++x) {
            const uint8_t v = l.px[static_cast<size_t>(y) * l.w + x];
            if (v == ink::SHADOW) {
                s.at(x, y) = ink::SHADOW;
                continue;
            }
            if (!v) continue;
            Color c;
            if (y < mid) {
                c = mix(rgb(250, 252, 255), rgb(120, 140, 190), y / mid);
            } else {
                c = mix(rgb(120, 60, 10), rgb(255, 214, 90), (y - mid) / (l.h - mid));
            }
            if (y >= mid - 1 && y < mid + 1) c = rgb(255, 250, 220);
            // Edges toward the light catch it.
            const bool edge = y > 0 && x > 0 &&
                              (l.px[static_cast<size_t>(y - 1) * l.w + x] != 1 ||
                               l.px[static_cast<size_t>(y) * l.w + x - 1] != 1);
            if (edge) c = mix(c, rgb(255, 255, 255), 0.6);
            if (glint >= 0) {
                const double band = (x + (l.h - y) * 0.6) / (l.w + l.h * 0.6) - glint;
                if (band > -0.03 && band < 0.03) c = mix(c, rgb(255, 255, 255), 1 - std::abs(band) / 0.03);
            }
            s.paint.blend(x, y, c);
        }
    return s;
}

ArtSprite tagline() {
    const BitmapFont font = kitBigFont();
    Lettering l = setText(font, {"ONE ON ONE  -  STEEL ON STEEL"}, 0, ink::STEEL, ink::SHADOW);
    ArtSprite s(l.w, l.h, -l.w / 2, 0);
    s.stamp(l, 0, 0);
    return s;
}

// A fork of lightning from the clouds down to the stand.
ArtSprite lightning(uint32_t seed) {
    ArtSprite s(90, kHorizon - 14, -45, 0);
    Scatter sc(seed);
    auto bolt = [&](double x, double y, double endY, double width, int depth, auto&& self) -> void {
        while (y < endY) {
            double nx = std::clamp(x + sc.range(-7, 7), 28.0, 62.0), ny = y + sc.range(5, 12);
            s.paint.line(x, y, nx, ny, rgb(170, 160, 255), 1, width + 2);
            s.paint.line(x, y, nx, ny, rgb(255, 255, 255), 1, width);
            if (depth < 2 && sc.unit() < 0.18)
                self(nx, ny, std::min(endY, ny + sc.range(20, 40)), 1, depth + 1, self);
            x = nx;
            y = ny;
        }
    };
    bolt(45, 0, s.paint.h - 2, 2, 0, bolt);
    s.dither = 0;
    return s;
}

ArtSprite ember(int step) {
    ArtSprite s(5, 5, -2, -2);
    const double k = 1 - step / 4.0;
    s.paint.fillDisc(2.5, 2.5, 1.2 + k, mix(rgb(255, 90, 20), rgb(255, 230, 150), k));
    s.paint.blend(2, 2, rgb(255, 250, 220), k);
    s.dither = 0;
    return s;
}

std::string frame(char sprite, int ticks, const std::string& tags = "") {
    return tags + std::string(1, sprite) + std::to_string(ticks);
}

std::string join(const std::vector<std::string>& frames) {
    std::string s;
    for (const std::string& f : frames) s += (s.empty() ? "" : "-") + f;
    return s;
}

struct Handles {
    std::vector<int> beamL, beamR, title, embers, bolts;
    int tagline = 0;
    std::vector<int> robotL, robotR;  // five walking, then five waiting
};

// A robot's walk in: `walks` cycles while it glides `kWalk` pixels in from
// off-screen, then its idle loop for ever.
std::string robotString(int walks) {
    std::vector<std::string> f;
    // A quiet footfall each stride, panned with the robot.
    const std::string step = "s" + std::to_string(cut_sound::STEP) + "l14";
    for (int k = 0; k < walks; ++k) {
        for (char c : std::string("ABCDEDCB")) {
            std::string tags = c == 'E' ? step : "";
            if (k == 0 && c == 'A') tags += "x=-" + std::to_string(kWalk);
            f.push_back(frame(c, 6, tags));
        }
    }
    f.push_back(frame('F', 8, "x=0"));
    const int loopStart = walks * 48;
    for (char c : std::string("GHIJIHG")) f.push_back(frame(c, 8));
    f.push_back(frame('F', 1, "d" + std::to_string(loopStart - 1)));
    return join(f);
}

// The whole picture blends toward white from `level` (6-bit) down to nothing
// over the frame.
std::string flash(int level) {
    return "bpd" + std::to_string(ink::WHITE) + "bps1bpn248bpp0bpb" + std::to_string(level);
}

std::string masterString() {
    const std::string embers = "m" + std::to_string(EMBER) + "mrx60mm60mi2";
    // Lightning at x = 160 + dx.
    auto bolt = [](int dx) { return "m" + std::to_string(LIGHTNING) + "mx" + std::to_string(dx); };
    std::vector<std::string> f;
    int t = 0;
    auto add = [&](char sprite, int ticks, const std::string& tags) {
        f.push_back(frame(sprite, ticks, tags));
        t += ticks;
    };
    // One spawn a frame: a second m on the same frame would go unheard.
    add('Z', 1, "smo2m" + std::to_string(BEAM_LEFT));
    add('Z', 1, "m" + std::to_string(BEAM_RIGHT));
    add('Z', 60, "m" + std::to_string(ROBOT_LEFT));
    add('Z', 140, "m" + std::to_string(ROBOT_RIGHT));
    // Embers drift up while the robots come.
    for (int k = 0; k < 9; ++k) add('Z', 50, embers);
    // Lightning, twice, then the title crashes down between them.
    add('Z', 130, "s" + std::to_string(cut_sound::ZAP) + bolt(-20));
    add('Z', 110, bolt(18));
    add('Z', 60, embers);
    add('A', 12, "y=-110");
    add('A', 40, "y=0s" + std::to_string(cut_sound::SLAM) + "bb5" + flash(63) + bolt(0));
    add('A', 60, "m" + std::to_string(TAGLINE));
    // Then it gleams every few seconds, embers rising and lightning now and then.
    const int loopStart = t;
    add('A', 120, embers);
    for (char c = 'B'; c <= 'K'; ++c) add(c, 3, "");
    add('A', 150, embers);
    add('A', 100, bolt(-8));
    add('A', 110, embers);
    add('A', 1, "d" + std::to_string(loopStart - 1));
    return join(f);
}

void animations(BkFile& bk, const ArtBoard& art, const Handles& h) {
    BkAnimation master = makeAnimation(masterString(), 160, 38, art.sprites(h.title));
    bk.anims[MASTER] = std::move(master);

    // Sweeping beams, the two out of step.
    std::vector<std::string> sweep;
    for (int k = 0; k < 7; ++k) sweep.push_back(frame(static_cast<char>('A' + k), 14, "bs110bf110"));
    for (int k = 5; k > 0; --k) sweep.push_back(frame(static_cast<char>('A' + k), 14, "bs110bf110"));
    std::vector<std::string> sweepR(sweep.begin() + 4, sweep.end());
    sweepR.insert(sweepR.end(), sweep.begin(), sweep.begin() + 4);
    bk.anims[BEAM_LEFT] = makeLoop(join(sweep), static_cast<int>(kLampLeft.x), static_cast<int>(kLampLeft.y),
                                   art.sprites(h.beamL));
    bk.anims[BEAM_RIGHT] = makeLoop(join(sweepR), static_cast<int>(kLampRight.x),
                                    static_cast<int>(kLampRight.y), art.sprites(h.beamR));

    bk.anims[EMBER] =
        makeAnimation("y-1A20-y-1B20-y-1ox1C20-y-1bs255bf0D20", 0, kHorizon + 40, art.sprites(h.embers));
    // The bolt flickers, and the sky lights up with each stroke.
    bk.anims[LIGHTNING] =
        makeAnimation(flash(34) + "A3-Z3-" + flash(22) + "B2-Z5-" + flash(28) + "C4-bs255bf0C6", 0, 0,
                      art.sprites(h.bolts));
    bk.anims[TAGLINE] = makeAnimation("bs0bf255A40-A3000", 160, 72, {art.sprite(h.tagline)});

    const std::string walk = robotString(10);
    bk.anims[ROBOT_LEFT] = makeAnimation(walk, kLeftStop, kFeetY, art.sprites(h.robotL));
    bk.anims[ROBOT_RIGHT] = makeAnimation(walk, kRightStop, kFeetY, art.sprites(h.robotR));
    // The right-hand robot faces left: its walk in comes from the right.
    std::string& s = bk.anims[ROBOT_RIGHT]->body.animString;
    s.replace(s.find("x=-"), 3, "x=+");
}

}  // namespace

std::vector<uint8_t> buildIntroFile() {
    Palette base = cutscenePalette();
    // Crimson with steel and gold on the left; sky with royal blue and gunmetal on the right.
    setRobotRamps(base, RampLayout::PLAYER1, 0, 3, 1);
    setRobotRamps(base, RampLayout::PLAYER2, 8, 13, 7);
    ArtBoard art(paintBackground(), base);

    Handles h;
    for (int k = 0; k < 7; ++k) {
        h.beamL.push_back(art.add(beam(46 + 7 * k, false)));
        h.beamR.push_back(art.add(beam(46 + 7 * k, true)));
    }
    h.title.push_back(art.add(title(-1)));
    for (int k = 0; k < 10; ++k) h.title.push_back(art.add(title(k / 9.0)));
    for (int k = 0; k < 4; ++k) h.embers.push_back(art.add(ember(k)));
    for (uint32_t k = 0; k < 3; ++k) h.bolts.push_back(art.add(lightning(951 + k)));
    h.tagline = art.add(tagline());

    // The robots: definitions 0 and 3, walking (t 0..1) and waiting; the two
    // are drawn side by side on two threads.
    auto robotFrames = [](int k, RampLayout layout, bool mirror) {
        const gen::RobotDefinition def = gen::builtinDefinitions().at(static_cast<size_t>(k));
        std::vector<ArtSprite> out;
        for (int pass = 0; pass < 2; ++pass)
            for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                auto pose = [&](const gen::Rig& rig) {
                    return pass == 0 ? gen::walkPose(rig, t) : gen::idlePose(rig, t);
                };
                ArtSprite s = robotSprite(robotPicture(def, pose, kRobotScale), layout);
                out.push_back(mirror ? mirrored(s) : std::move(s));
            }
        return out;
    };
    auto right = std::async(std::launch::async, robotFrames, 3, RampLayout::PLAYER2, true);
    for (ArtSprite& s : robotFrames(0, RampLayout::PLAYER1, false)) h.robotL.push_back(art.add(std::move(s)));
    for (ArtSprite& s : right.get()) h.robotR.push_back(art.add(std::move(s)));
    art.finish();

    BkFile bk = cutsceneBk(4, art);
    animations(bk, art, h);
    return writeBk(bk);
}

}  // namespace kst::kit
