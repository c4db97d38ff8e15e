/*
 * Makes fighter files for the kit's eleven robots and the four extras robots from the generator's
 * four built-in definitions. RobotBuilds builds each definition on first request and keeps it.
 * kitFighterFile copies that model, scales its figures by the kKitRobots percentages and
 * overwrites the kSharedRobotMoves slots from effectMoves. extraFighterFile only changes the
 * fighter id. Effect sprites are grids of palette indices whose noise comes from a coordinate
 * hash, so every call draws the same pixels.
 */
#include "content/fighters_kit.h"

#include <cmath>
#include <functional>

#include "content/kit_palette.h"
#include "gen/builtin_robots.h"
#include "gen/fighter_build.h"
#include "gen/fighter_file.h"

namespace kst::kit {

namespace {

// Fixed effect ranges of every scene palette.
constexpr int kRed = 176, kSteelFx = 192, kGold = 200, kGrey = 208, kFire = 240;
// The robot's own colours (moved into the player's range when drawn).
constexpr int kRobotDark = 2, kRobotLight = 14, kRobotTrim = 16 + 9;

// Unsigned arithmetic wraps, so the same x, y and seed always give the same value; the effects
// take their noise from it through % and thresholds.
uint32_t hash(int x, int y, uint32_t seed) {
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 374761393u) ^ (static_cast<uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A square sprite of side 2r + 1 centred on the object; shade(distance / r, x, y)
// gives the index, 0 for transparent.
Sprite radial(int r, const std::function<uint8_t(double, int, int)>& shade) {
    const int side = 2 * r + 1;
    std::vector<uint8_t> px(static_cast<size_t>(side) * side, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double dx = x - r, dy = y - r;
            // The divisor guards r = 0; the single pixel of that 1 x 1 sprite then has d = 0 and
            // is shaded.
            const double d = std::sqrt(dx * dx + dy * dy) / (r > 0 ? r : 1);
            // Pixels outside the circle stay 0. With r = 3 (side 7), corner (0,0) has d =
            // sqrt(18)/3 ≈ 1.41 and stays clear.
            if (d <= 1) px[static_cast<size_t>(y) * side + x] = shade(d, x, y);
        }
    return makeSprite(px, side, side, -r, -r);
}

AfMove effect(std::string anim, std::vector<Sprite> sprites) {
    AfMove m;
    m.body.animString = std::move(anim);
    m.body.sprites = std::move(sprites);
    // Every effect move gets the same one-character move string, "0".
    m.moveString.assign(1, '0');
    return m;
}

// 7: a drop of oil, wobbling as it falls, flat once it lands. Short-lived:
// stuns and hard hits throw dozens of them.
AfMove oilDrop() {
    std::vector<Sprite> s;
    s.push_back(
        makeSprite({0, kGrey + 1, 0, kGrey + 1, kGrey + 3, kGrey + 1, 0, kGrey + 1, 0}, 3, 3, -1, -1));
    s.push_back(makeSprite(
        {0, kGrey + 2, 0, kGrey + 1, kGrey + 3, kGrey + 1, kGrey, kGrey + 1, kGrey, 0, kGrey + 1, 0}, 3, 4,
        -1, -2));
    s.push_back(makeSprite({kGrey, kGrey + 1, kGrey + 2, kGrey + 1, kGrey}, 5, 1, -2, 0));
    std::string anim;
    // Five wobbles of 4 + 4 ticks take 40 ticks, then the flat drop C lies for 24.
    for (int i = 0; i < 5; ++i) anim += "A4-B4-";
    anim += "C24";
    return effect(anim, std::move(s));
}

// 8: the spark of a blocked blow: a star that flares and fades.
AfMove spark() {
    std::vector<Sprite> s;
    for (int k = 0; k < 5; ++k) {
        // Radii 3, 5, 7, 9 and 11 grow the star frame by frame while fade rises from 0 to 1.
        const int r = 3 + 2 * k;
        s.push_back(radial(r, [&](double d, int x, int y) -> uint8_t {
            const int dx = x - r, dy = y - r;
            const bool ray = dx == 0 || dy == 0 || dx == dy || dx == -dy;
            const double fade = k / 4.0;
            if (!ray && d > 0.35) return 0;
            // fade * 4 equals k, so frame k drops pixels whose hash % 5 is below k: none at k = 0,
            // four in five at k = 4.
            if (hash(x, y, 77u + k) % 5 < static_cast<uint32_t>(fade * 4)) return 0;
            if (d < 0.3 - 0.05 * k) return static_cast<uint8_t>(kGold + 7);
            if (d < 0.6) return static_cast<uint8_t>(kFire + 3 - (k > 2 ? 2 : 0));
            return static_cast<uint8_t>(kGold + 5 - k);
        }));
    }
    return effect("A1-B2-C2-D2-E3", std::move(s));
}

// 12-14: scrap pieces in the robot's colours, tumbling.
AfMove scrapPiece(int shape) {
    std::vector<Sprite> s;
    // Shapes 0, 1 and 2 give pieces of 6 x 4, 8 x 5 and 10 x 6.
    const int w = 6 + 2 * shape, h = 4 + shape;
    for (int rot = 0; rot < 4; ++rot) {
        const bool turn = rot % 2 == 1;
        const int sw = turn ? h : w, sh = turn ? w : h;
        std::vector<uint8_t> px(static_cast<size_t>(sw) * sh, 0);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                // Cut corners make the piece jagged; the lit edge moves as it turns.
                const int cx = turn ? y : x, cy = turn ? x : y;
                // Corners are cut only on the outline of the unturned piece where (cx + cy) % 5 ==
                // 4, e.g. (4,0) on the top edge.
                if ((cx + cy) % 5 == 4 && (cx == 0 || cy == 0 || cx == w - 1 || cy == h - 1)) continue;
                // Body shades run over nine indices, from kRobotDark up to kRobotDark + 8.
                uint8_t v = static_cast<uint8_t>(kRobotDark + (cx * 7 + cy * 3 + rot * 4) % 9);
                // The lit row is cy = 0 in turns 0 and 1 and the last row in turns 2 and 3.
                if ((rot < 2 ? cy : h - 1 - cy) == 0) v = kRobotLight;
                if (shape == 2 && cx == w / 2) v = kRobotTrim;
                px[static_cast<size_t>(y) * sw + x] = v;
            }
        s.push_back(makeSprite(px, sw, sh, -sw / 2, -sh / 2));
    }
    std::string anim;
    // Six tumbles of 12 ticks each take 72 ticks, then frame A holds for 240.
    for (int i = 0; i < 6; ++i) anim += "A3-B3-C3-D3-";
    anim += "A240";
    return effect(anim, std::move(s));
}

// 55: the big blast of a destruction: a fireball that swells into smoke.
AfMove blast() {
    std::vector<Sprite> s;
    for (int k = 0; k < 6; ++k) {
        const int r = 8 + 6 * k;
        s.push_back(radial(r, [&](double d, int x, int y) -> uint8_t {
            const uint32_t n = hash(x, y, 1000u + k);
            // A ragged edge between 0.8 and 0.998 of the radius, set pixel by pixel.
            const double edge = 0.8 + (n % 100) / 500.0;
            if (d > edge) return 0;
            if (k >= 3 && n % 7 < static_cast<uint32_t>(k - 2)) return 0;  // the smoke thins out
            // Heat falls with distance and with frame. At k = 5 it is at most 0.2 + 15/64 ≈ 0.43,
            // below 0.45, so the last frame is only red or grey smoke.
            const double heat = (1 - d) * (1.2 - k * 0.2) + (n % 16) / 64.0;
            if (heat > 0.9) return static_cast<uint8_t>(kGold + 7);
            if (heat > 0.65) return static_cast<uint8_t>(kFire + 3);
            if (heat > 0.45) return static_cast<uint8_t>(kFire + 1);
            if (heat > 0.25) return static_cast<uint8_t>(kRed + 4 + static_cast<int>(n % 3));
            return static_cast<uint8_t>(kGrey + 2 + static_cast<int>(n % 5));
        }));
    }
    return effect("A2-B2-C3-D3-E4-F5", std::move(s));
}

// 56: a burst of flame licking upwards.
AfMove flame() {
    std::vector<Sprite> s;
    for (int k = 0; k < 4; ++k) {
        // Each frame is four rows taller (14 to 26). The origin at (-w/2, -h) keeps the base
        // centred on the object.
        const int w = 10, h = 14 + 4 * k;
        std::vector<uint8_t> px(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double t = static_cast<double>(y) / h;  // 0 at the tip
                // Half-width grows from 1 at the tip toward 5 at the base; one pixel in nine,
                // chosen by hash, is left clear.
                const double half = (w / 2.0) * (0.2 + 0.8 * t);
                const double dx = x - w / 2.0 + 0.5;
                const uint32_t n = hash(x, y, 2000u + k);
                if (dx * dx > half * half || n % 9 == 0) continue;
                const double heat = t * (1 - (dx < 0 ? -dx : dx) / (half + 0.01));
                px[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(heat > 0.5    ? kGold + 6
                                                                          : heat > 0.25 ? kFire + 2
                                                                                        : kRed + 5);
            }
        s.push_back(makeSprite(px, w, h, -w / 2, -h));
    }
    // Frames play up and back down to A, so a repeat joins without a jump.
    return effect("A2-B2-C2-D2-C2-B2-A2", std::move(s));
}

// 57: a spray of hot sparks and steel splinters.
AfMove splinters() {
    std::vector<Sprite> s;
    for (int k = 0; k < 4; ++k) {
        const int r = 6 + 5 * k;
        s.push_back(radial(r, [&](double d, int x, int y) -> uint8_t {
            const uint32_t n = hash(x, y, 3000u + k);
            // Only a ring outside 0.6 + 0.1k of the radius is drawn, at one pixel in six by hash;
            // the ring gets thinner as the sprites widen.
            if (d < 0.6 + 0.1 * k || n % 6 != 0) return 0;
            return static_cast<uint8_t>(n % 2 ? kGold + 6 - k : kSteelFx + 7 - k);
        }));
    }
    return effect("A2-B2-C3-D3", std::move(s));
}

// The kit's robots: which definition each uses, and its figures as a share of
// the definition's (health, endurance, forward, jump).
struct KitRobot {
    // Index into gen::builtinDefinitions and RobotBuilds, so 0 to 3.
    int definition;
    int health, endurance;  // percent
    int speed, jump;        // percent
};

// Indexed by kit robot 0-10. Rows of all 100, such as robots 0 and 5, keep the definition's
// figures unchanged.
constexpr KitRobot kKitRobots[kKitRobotCount] = {
    {0, 100, 100, 100, 100}, {1, 105, 95, 98, 100},   {2, 95, 110, 100, 96},   {3, 110, 90, 94, 102},
    {0, 90, 105, 108, 104},  {1, 100, 100, 100, 100}, {2, 112, 92, 92, 98},    {3, 96, 104, 104, 100},
    {0, 104, 98, 96, 96},    {1, 92, 108, 106, 104},  {2, 100, 100, 102, 100},
};

}  // namespace

// Builds definition k on its first call and keeps it in built_; later calls return that same
// object. at() throws for k outside 0-3.
const AfFile& RobotBuilds::definition(int k) {
    auto& slot = built_.at(static_cast<size_t>(k));
    if (!slot) {
        const gen::RobotDefinition def = gen::builtinDefinitions().at(static_cast<size_t>(k));
        // Two drawing threads; the pictures do not depend on the count.
        slot = gen::fighterFile(gen::buildFighter(def, 2));
    }
    return *slot;
}

// Only slots 7, 8, 12, 13, 14, 55, 56 and 57 are filled; the rest stay empty. Each call draws
// every sprite again.
std::array<std::optional<AfMove>, kAfMoveSlots> effectMoves() {
    std::array<std::optional<AfMove>, kAfMoveSlots> m;
    m[7] = oilDrop();
    m[8] = spark();
    m[12] = scrapPiece(0);
    m[13] = scrapPiece(1);
    m[14] = scrapPiece(2);
    m[55] = blast();
    m[56] = flame();
    m[57] = splinters();
    return m;
}

int kitRobotDefinition(int robot) {
    // robot must be 0-10; it indexes kKitRobots directly.
    return kKitRobots[robot].definition;
}

std::vector<uint8_t> kitFighterFile(RobotBuilds& builds, int robot) {
    const KitRobot& r = kKitRobots[robot];
    // A copy, so scaling and move changes leave the cached model untouched.
    AfFile af = builds.definition(r.definition);
    af.fighterId = static_cast<uint16_t>(robot);
    // Multiply first, then divide, truncating: health 300 at 105 percent becomes 315, and 333 at
    // 95 percent becomes 316.
    af.health = static_cast<uint16_t>(af.health * r.health / 100);
    af.endurance = af.endurance * static_cast<uint32_t>(r.endurance) / 100;
    af.forwardSpeed = af.forwardSpeed * r.speed / 100;
    af.reverseSpeed = af.reverseSpeed * r.speed / 100;
    af.jumpSpeed = af.jumpSpeed * r.jump / 100;
    const auto fx = effectMoves();
    // Each listed id takes that slot of the effect table, empty or not, so an id outside the eight
    // effect slots clears its move.
    for (int id : kSharedRobotMoves) af.moves[static_cast<size_t>(id)] = fx[static_cast<size_t>(id)];
    return writeAf(af);
}

std::vector<uint8_t> extraFighterFile(RobotBuilds& builds, int robot) {
    // Robots 11-14 map to definitions 0-3. Figures and moves stay the generator's own.
    AfFile af = builds.definition(robot - kFirstExtraRobotId);
    af.fighterId = static_cast<uint16_t>(robot);
    return writeAf(af);
}

}  // namespace kst::kit
