// CREDITS.BK: the workshop after hours. A robot stands in its cradle on the
// right under a hanging lamp while a welding arm works on it; the credits
// page through on the left, each fading in, drifting up a little and fading
// out. Animation 20 carries the pages and starts the workshop's loops; the
// last page stays until the scene ends (45 s).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/cutscene_art.h"
#include "content/fonts_kit.h"
#include "content/scene_anims.h"
#include "content/strings_kit.h"
#include "gen/builtin_robots.h"
#include "gen/pose_library.h"

namespace kst::kit {

namespace {

enum Anim : int { PAGES = 20, WELDER = 21, STATUS = 22, MOTES = 23 };

constexpr int kFloor = 176;
constexpr int kTextX = 112, kTextY = 92;  // where the pages are centred
constexpr int kRobotX = 262;
constexpr int kPageTicks = 430, kFade = 40, kGap = 20;

// A credits page: a heading and its lines.
struct Page {
    std::vector<std::string> heading;
    std::vector<std::string> lines;
};

std::vector<Page> pages() {
    // Two names a line.
    auto pairs = [](std::string_view (*name)(int), int count, const char* gap) {
        std::vector<std::string> lines;
        for (int i = 0; i < count; i += 2) {
            std::string line(name(i));
            if (i + 1 < count) line += gap + std::string(name(i + 1));
            lines.push_back(line);
        }
        return lines;
    };
    const std::vector<std::string> robots = pairs(kitRobotName, 11, "   ");
    const std::vector<std::string> pilots = pairs(kitPilotName, 11, "  -  ");
    return {
        {{}, {"A one-on-one robot fighting game"}},
        {{"MADE BY"}, {"The Kestrom developers"}},
        {{"THE OPEN CONTENT KIT"},
         {"Robots, arenas, pilots, music, sounds,", "fonts and texts, all made by", "Kestrom's own code."}},
        {{"THE ROBOTS"}, robots},
        {{"THE PILOTS"}, pilots},
        {{"BUILT WITH"}, {"SDL2", "OpenGL ES", "zlib", "libpng", "SQLite", "ICU"}},
        {{"AND WITH"},
         {"FreeType", "HarfBuzz", "Fontconfig", "libsndfile", "mpg123", "Brotli", "nlohmann/json"}},
        {{"TESTED WITH"}, {"GoogleTest", "Google Benchmark", "libFuzzer"}},
        {{"TYPEFACE"},
         {"Orbitron", "Copyright 2018", "The Orbitron Project Authors", "github.com/theleagueof/orbitron", "",
          "SIL Open Font License 1.1"}},
        {{"THANK YOU", "FOR PLAYING"}, {}},
    };
}

// A page as one sprite centred on the object: the heading in the big font,
// gold, the lines in the small font, cream; the first page shows the title.
ArtSprite pageSprite(const Page& p, bool title) {
    const BitmapFont big = kitBigFont(), small = kitSmallFont();
    std::vector<Lettering> parts;
    if (title) {
        LetterStyle st;
        st.scale = 4;
        st.outline = ink::SHADOW;
        st.highlight = ink::WHITE;
        st.fill = {ink::CREAM, ink::GOLD, ink::GOLD, ink::AMBER};
        parts.push_back(drawLettering("KESTROM", st));
    }
    if (!p.heading.empty()) parts.push_back(setText(big, p.heading, 0, ink::GOLD, ink::SHADOW, 4));
    if (!p.lines.empty()) parts.push_back(setText(small, p.lines, 0, ink::CREAM, ink::SHADOW, 4));
    int w = 0, h = 0;
    for (const Lettering& l : parts) {
        w = std::max(w, l.w);
        h += l.h + 10;
    }
    h -= 10;
    ArtSprite s(w, h, -w / 2, -h / 2);
    int y = 0;
    for (const Lettering& l : parts) {
        s.stamp(l, (w - l.w) / 2, y);
        y += l.h + 10;
    }
    return s;
}

void paintWall(Canvas& c) {
    c.vgradient(0, kFloor, {{0, rgb(14, 16, 26)}, {0.6, rgb(26, 28, 40)}, {1, rgb(34, 34, 46)}});
    // Wall panels with seams and rivets.
    for (int y = 0; y < kFloor; ++y)
        for (int x = 0; x < c.w; ++x) {
            double n = fbm(x / 40.0, y / 40.0, 1101, 4);
            c.shade(x, y, 0.85 + 0.3 * n);
            if (x % 64 == 0 || y % 44 == 0) c.shade(x, y, 0.6);
            if ((x % 64 == 4 || x % 64 == 60) && y % 44 == 6) c.blend(x, y, rgb(70, 72, 90));
        }
    // A high window with the city at night beyond.
    const int wx0 = 150, wx1 = 214, wy0 = 14, wy1 = 62;
    Canvas sky(wx1 - wx0, wy1 - wy0);
    sky.vgradient(0, sky.h, {{0, rgb(10, 14, 40)}, {1, rgb(50, 30, 70)}});
    SkylineStyle city;
    city.baseY = sky.h;
    city.minH = 8;
    city.maxH = 30;
    city.minW = 6;
    city.maxW = 14;
    city.body = rgb(14, 12, 30);
    city.window = rgb(255, 200, 120);
    city.windowChance = 0.12;
    city.seed = 1111;
    skyline(sky, city);
    for (int y = 0; y < sky.h; ++y)
        for (int x = 0; x < sky.w; ++x) c.blend(wx0 + x, wy0 + y, sky.get(x, y));
    for (int x = wx0; x <= wx1; x += 16) c.fillRect(x - 1, wy0, x + 1, wy1, rgb(20, 20, 30));
    c.fillRect(wx0, (wy0 + wy1) / 2 - 1, wx1, (wy0 + wy1) / 2 + 1, rgb(20, 20, 30));
    c.fillRect(wx0 - 3, wy0 - 3, wx1 + 3, wy0, rgb(44, 44, 60));
    c.fillRect(wx0 - 3, wy1, wx1 + 3, wy1 + 3, rgb(60, 60, 78));
    // Tools on a board on the left.
    c.fillRect(10, 30, 60, 74, rgb(40, 36, 34));
    for (int k = 0; k < 4; ++k) {
        const double x = 17 + 12 * k;
        c.line(x, 36, x, 58 + 4 * (k % 2), rgb(110, 112, 124), 1, 2);
        c.fillRect(x - 3, 34, x + 3, 38, rgb(150, 150, 160));
    }
}

void paintFloor(Canvas& c) {
    floorFrom(c, kFloor, kFloor - 40, 200, [](double u, double v, int, int) {
        double tile = std::min(gridDistance(u / 1.5), gridDistance(v * 2));
        Color base = mix(rgb(30, 30, 40), rgb(48, 46, 56), valueNoise(u * 2, v * 8, 1121));
        if (tile < 0.025) base = scale(base, 0.6);
        return base;
    });
    for (int x = 0; x < c.w; ++x) c.blend(x, kFloor, rgb(70, 70, 88));
}

// The cradle the robot stands in, with its hanging lamp.
void paintBay(Canvas& c) {
    const Color frame = rgb(58, 58, 74), dark = rgb(30, 30, 42);
    c.fillRect(kRobotX - 52, 40, kRobotX - 46, kFloor, frame);
    c.fillRect(kRobotX + 46, 40, kRobotX + 52, kFloor, frame);
    c.fillRect(kRobotX - 56, 36, kRobotX + 56, 42, frame);
    c.fillRect(kRobotX - 60, kFloor - 6, kRobotX + 60, kFloor + 4, dark);
    for (int y = 48; y < kFloor - 6; y += 14) {
        c.line(kRobotX - 51, y, kRobotX - 47, y + 7, dark);
        c.line(kRobotX + 47, y, kRobotX + 51, y + 7, dark);
    }
    // Cables from the frame into the robot's back.
    for (int k = 0; k < 3; ++k) {
        double x0 = kRobotX - 40 + 30 * k;
        for (int i = 0; i < 20; ++i) {
            double t0 = i / 20.0, t1 = (i + 1) / 20.0;
            auto at = [&](double t) { return Point{x0 + 8 * t, 42 + 26 * t + 18 * t * (1 - t) * (k + 1)}; };
            Point a = at(t0), b = at(t1);
            c.line(a.x, a.y, b.x, b.y, rgb(16, 16, 22), 1, 2);
        }
    }
    // The welding arm reaching in from the left post.
    c.line(kRobotX - 49, 70, kRobotX - 32, 92, rgb(84, 80, 70), 1, 4);
    c.line(kRobotX - 32, 92, kRobotX - 21, 103, rgb(84, 80, 70), 1, 3);
    c.fillDisc(kRobotX - 32, 92, 3, rgb(110, 104, 90));
    // The lamp and its light on the robot and the floor.
    c.line(kRobotX, 0, kRobotX, 18, dark, 1, 2);
    c.fillPolygon({{kRobotX - 12.0, 26}, {kRobotX + 12.0, 26}, {kRobotX + 6.0, 18}, {kRobotX - 6.0, 18}},
                  rgb(70, 70, 80));
    c.glowEllipse(kRobotX, 28, 22, 6, rgb(255, 220, 160), 0.8);
    c.glowEllipse(kRobotX, kFloor + 6, 70, 12, rgb(255, 200, 140), 0.25);
}

Canvas paintBackground() {
    Canvas c(320, 200);
    paintWall(c);
    paintFloor(c);
    paintBay(c);
    // The text side sits a little darker so the pages read well.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 226; ++x) {
            double dx = (x - kTextX) / 130.0, dy = (y - kTextY) / 90.0;
            double k = std::max(0.0, 1 - dx * dx - dy * dy);
            c.shade(x, y, 1 - 0.45 * k);
        }
    return c;
}

// Sparks spraying from the welding tip at the object's position.
ArtSprite weldSparks(int step) {
    ArtSprite s(40, 40, -20, -8);
    Scatter sc(1131 + step);
    s.paint.fillDisc(20, 8, 2.5, rgb(255, 255, 255));
    s.paint.glow(20, 8, 6, rgb(160, 200, 255), 0.8);
    for (int k = 0; k < 9; ++k) {
        double vx = sc.range(-1, 1), vy = sc.range(-0.6, 0.4), t = sc.range(3, 14);
        double x = 20 + vx * t, y = 8 + vy * t + 0.06 * t * t;
        s.paint.line(x, y, x - vx * 2, y - vy * 2, mix(rgb(255, 240, 160), rgb(255, 120, 20), t / 14));
    }
    s.dither = 0;
    return s;
}

ArtSprite statusLights(int step) {
    ArtSprite s(5, 30, -2, 0);
    const Color on[3] = {rgb(80, 255, 120), rgb(255, 200, 40), rgb(255, 60, 40)};
    for (int k = 0; k < 3; ++k) {
        const bool lit = ((step >> k) & 1) != 0;
        s.paint.fillDisc(2.5, 4 + 10 * k, 2, lit ? on[k] : scale(on[k], 0.25));
    }
    s.dither = 0;
    return s;
}

// Dust drifting through the lamp's light.
ArtSprite motes(int step) {
    ArtSprite s(70, 120, -35, 0);
    Scatter sc(1141);
    for (int k = 0; k < 14; ++k) {
        double x = sc.range(4, 66), y = sc.range(0, 116) + step * 3;
        while (y > 116) y -= 116;
        s.paint.blend(static_cast<int>(x + (k % 3 - 1) * step * 0.5), static_cast<int>(y), rgb(255, 226, 180),
                      1);
    }
    s.dither = 0;
    return s;
}

std::string pagesString(int pageCount) {
    // The workshop's loops first, one spawn a frame.
    std::string s = "m" + std::to_string(WELDER) + "Z1-m" + std::to_string(STATUS) + "Z1-m" +
                    std::to_string(MOTES) + "Z1";
    int t = 3;
    const int hold = kPageTicks - 2 * kFade - kGap;
    for (int i = 0; i < pageCount; ++i) {
        const std::string c(1, static_cast<char>('A' + i));
        s += "-y=6bs0bf255" + c + std::to_string(kFade);
        if (i == pageCount - 1) {
            // The last page stays until the scene ends.
            const int stay = t + kFade + 200;
            s += "-" + c + "200-y=0" + c + "1000-d" + std::to_string(stay - 1) + c + "1";
            break;
        }
        s += "-" + c + std::to_string(hold) + "-bs255bf0" + c + std::to_string(kFade) + "-y=-6Z" +
             std::to_string(kGap);
        t += kPageTicks;
    }
    return s;
}

}  // namespace

std::vector<uint8_t> buildCreditsFile() {
    Palette base = cutscenePalette();
    // Gunmetal with gold and teal: a robot at rest.
    setRobotRamps(base, RampLayout::PLAYER1, 3, 6, 13);

    // The robot stands in the bay as part of the painting.
    gen::Picture pic = robotPicture(
        gen::builtinDefinitions().at(1), [](const gen::Rig& rig) { return gen::portraitPose(rig); }, 1.25,
        -20);
    const ArtSprite robot = robotSprite(pic, RampLayout::PLAYER1);
    Canvas bg = paintBackground();
    std::vector<uint8_t> overlay(320 * 200, 0);
    paintInto(bg, overlay, robot, kRobotX, kFloor - 4);
    ArtBoard art(std::move(bg), base);
    art.backgroundOverlay() = std::move(overlay);

    std::vector<int> pageHandles;
    const std::vector<Page> ps = pages();
    for (size_t i = 0; i < ps.size(); ++i) pageHandles.push_back(art.add(pageSprite(ps[i], i == 0)));
    std::vector<int> sparks, lights, dust;
    for (int k = 0; k < 4; ++k) sparks.push_back(art.add(weldSparks(k)));
    for (int k = 0; k < 8; ++k) lights.push_back(art.add(statusLights(k)));
    for (int k = 0; k < 6; ++k) dust.push_back(art.add(motes(k)));
    art.finish();

    BkFile bk = cutsceneBk(2, art);
    bk.anims[PAGES] =
        makeAnimation(pagesString(static_cast<int>(ps.size())), kTextX, kTextY, art.sprites(pageHandles));
    bk.anims[WELDER] =
        makeLoop("A3-B2-Z2-C3-D2-Z4-A2-C3-Z30-B2-D3-Z60", kRobotX - 20, 104, art.sprites(sparks));
    bk.anims[STATUS] = makeLoop("A40-B40-D40-C40-G40-E40-F40-H40", kRobotX + 49, 56, art.sprites(lights));
    bk.anims[MOTES] = makeLoop("A20-B20-C20-D20-E20-F20", kRobotX, 30, art.sprites(dust));
    return writeBk(bk);
}

}  // namespace kst::kit
