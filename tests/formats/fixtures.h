/*
 * Builds AfFile and BkFile models directly in memory. ellipseSprite stores its pixels through
 * encodeSpritePixels, and body and move put the pieces together. smallBk and smallAf return fixed
 * models whose exact numbers the tests assert, so changing a value here changes expected outputs
 * elsewhere. sharedGiantAf makes many sprites point at one data block through index and missing.
 * RandomModels takes every field from one mt19937 in a fixed order, so a seed gives the same model
 * each time, and it passes all sprites through SpriteSharing last.
 */
#pragma once
// Small valid fighter and scene files built in memory by the project's own
// writers, and seeded random models, for tests, benchmarks and fuzz seeds.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "formats/af.h"
#include "formats/bk.h"
#include "formats/sprite.h"

namespace kst::fixtures {

// A w x h sprite: an opaque ellipse of ramp colours (start..start+15) on transparent.
inline Sprite ellipseSprite(int w, int h, int16_t posX, int16_t posY, uint8_t start = 96) {
    // Zero is the transparent background that the ellipse is drawn over.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel centres are mapped to -1..1 on each axis, so the unit-circle test traces an
            // ellipse filling w x h. For w = 24, column 0 maps to about -0.958.
            double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
            if (dx * dx + dy * dy <= 1.0)
                px[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(start + (x + y) % 16);
        }
    Sprite s;
    s.posX = posX;
    s.posY = posY;
    s.width = static_cast<uint16_t>(w);
    s.height = static_cast<uint16_t>(h);
    s.data = std::make_shared<const std::vector<uint8_t>>(encodeSpritePixels(px, w, h));
    return s;
}

inline AnimationBody body(std::string anim, std::vector<Sprite> sprites, std::vector<HitPoint> coords = {}) {
    AnimationBody b;
    b.animString = std::move(anim);
    b.sprites = std::move(sprites);
    b.coords = std::move(coords);
    return b;
}

// Colour i has red (i%16)*4, green (i/16)*4 and blue 63 minus red, so colour 17 is 4, 4, 59 before
// expand6.
inline Palette rampPalette() {
    Palette p;
    for (int i = 0; i < 256; ++i) {
        int shade = (i % 16) * 4;
        // 6-bit values so that the palette survives the file form unchanged.
        p.set(i, expand6(static_cast<uint8_t>(shade)), expand6(static_cast<uint8_t>((i / 16) * 4)),
              expand6(static_cast<uint8_t>(63 - shade)));
    }
    return p;
}

// A 320 x 200 arena with one palette and three animations (an ambient loop,
// a hazard with a reaction string, and a shared arena piece with hit points).
inline BkFile smallBk() {
    BkFile bk;
    bk.fileId = 8;
    bk.width = 320;
    bk.height = 200;
    bk.background.resize(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            bk.background[y * 320 + x] = static_cast<uint8_t>(96 + (x / 20 + y / 25) % 64);
    bk.palettes.push_back(rampPalette());
    bk.remaps.emplace_back();
    // Remap table 0 maps each colour to the one below it, and 0 to itself.
    for (int i = 0; i < 256; ++i) bk.remaps[0].tables[0][i] = static_cast<uint8_t>(i > 0 ? i - 1 : 0);

    BkAnimation ambient;
    ambient.repeat = 255;
    ambient.body = body("A5-B5-C5", {ellipseSprite(24, 16, -12, -8), ellipseSprite(26, 16, -13, -8),
                                     ellipseSprite(28, 18, -14, -9)});
    ambient.body.startX = 160;
    ambient.body.startY = 40;
    // Only slots 3, 10 and 11 are filled; the tests check that slots such as 4 stay empty.
    bk.anims[3] = ambient;

    BkAnimation hazard;
    hazard.chainHit = 11;
    hazard.chainNoHit = 11;
    hazard.probability = 300;
    hazard.hazardDamage = 20;
    hazard.footerString = "A3-B3";
    hazard.body = body("A4-B4", {ellipseSprite(30, 30, -15, -30), ellipseSprite(32, 30, -16, -30)},
                       {{0, -10, 0, 0}, {5, -20, 0, 1}});
    hazard.body.startX = 100;
    hazard.body.startY = 190;
    bk.anims[10] = hazard;

    BkAnimation piece;
    piece.body = body("A2-B2-C2", {ellipseSprite(8, 8, -4, -4, 160), ellipseSprite(12, 12, -6, -6, 160),
                                   ellipseSprite(16, 16, -8, -8, 160)});
    piece.body.extraStrings = {"A1-B1", "C9"};
    bk.anims[11] = piece;

    for (size_t i = 0; i < bk.soundTable.size(); ++i)
        bk.soundTable[i] = static_cast<uint8_t>(i % 3 ? i + 1 : 0);
    return bk;
}

inline AfMove move(AnimationBody b, uint8_t category, std::string input = {}, std::string reaction = {}) {
    AfMove m;
    m.body = std::move(b);
    m.category = category;
    m.moveString = std::move(input);
    m.footerString = std::move(reaction);
    return m;
}

// A robot with a jump, a standing loop, a walk that shares the standing
// sprites, a punch with hit points and a throw.
inline AfFile smallAf(uint16_t id = 0) {
    AfFile af;
    af.fighterId = id;
    af.execWindow = 10;
    af.endurance = 14080;
    af.upwardsJumpFrameLimit = 2;
    af.health = 200;
    af.forwardSpeed = 5.0;
    af.reverseSpeed = 4.0;
    af.jumpSpeed = -13.5;
    af.fallSpeed = 0.75;
    af.version1 = 50;
    af.aiProjectileYThreshold = 20;

    af.moves[1] =
        move(body("A3-B3", {ellipseSprite(40, 50, -20, -50), ellipseSprite(40, 48, -20, -48)}), ANIM);
    Sprite stand0 = ellipseSprite(44, 80, -22, -80), stand1 = ellipseSprite(46, 80, -23, -80);
    // The walk sprites copy these with missing set, so they share the standing sprites' pictures
    // through indexes 1 and 2.
    stand0.index = 1;
    stand1.index = 2;
    af.moves[11] = move(body("A6-B6", {stand0, stand1}), ANIM);
    Sprite walk0 = stand0, walk1 = stand1;
    walk0.missing = walk1.missing = 1;
    af.moves[12] = move(body("x+2A4-x+2B4", {walk0, walk1}), ANIM);

    AfMove punch = move(body("A2-B4-A2", {ellipseSprite(44, 80, -22, -80), ellipseSprite(70, 80, -22, -80)},
                             {{40, -60, 0, 1}, {46, -62, 0, 1}}),
                        MEDIUM, "P", "A4");
    punch.damageAmount = 8;
    punch.blockDamage = 2;
    punch.blockStun = 6;
    punch.successorId = 60;
    punch.points = 5;
    punch.posConstraint = 0x2001;
    // The tests read these back, for example unknown[7] as 8.
    punch.unknown = {1, 2, 3, 4, 5, 6, 7, 8};
    af.moves[42] = punch;

    AfMove throwMove = move(body("A5-B5", {ellipseSprite(50, 80, -25, -80), ellipseSprite(52, 80, -26, -80)}),
                            CLOSE, "6P", "e0A5-B5");
    throwMove.throwDuration = 20;
    throwMove.damageAmount = 14;
    af.moves[20] = throwMove;

    // Entry i holds i+1, so the table starts 1, 2, 3.
    for (size_t i = 0; i < af.soundTable.size(); ++i) af.soundTable[i] = static_cast<uint8_t>(i + 1);
    return af;
}

// A hostile fighter of under 1 KB: a 4096 x 4096 sprite of three pixels lent
// under index 1, a lender of no size under index 2, and `borrowers` sprites of
// about 4096 x 4096 (each of its own size) borrowing the one or the other.
inline AfFile sharedGiantAf(int borrowers = 60) {
    // Row 4095, column 4090, a run of three pixels, end.
    auto data = std::make_shared<const std::vector<uint8_t>>(
        std::vector<uint8_t>{0xfe, 0x3f, 0xe8, 0x3f, 0x0d, 0x00, 7, 8, 9, 0x03, 0x00});
    Sprite lender;
    // The lender holds the data at 4096 x 4096 under index 1; empty keeps the same data with width
    // 0 under index 2.
    lender.width = lender.height = 4096;
    lender.index = 1;
    lender.data = data;
    Sprite empty = lender;
    empty.width = 0;
    empty.index = 2;
    std::vector<Sprite> sprites{lender, empty};
    for (int i = 0; i < borrowers; ++i) {
        Sprite s = lender;
        // Heights run from 4096 down to 4037, so no two borrowers share a size.
        s.height = static_cast<uint16_t>(4096 - i);
        // One borrows the lender without a picture and is decoded at its own
        // size; more of those would pass the file's pixel budget.
        s.index = static_cast<uint8_t>(i == 1 ? 2 : 1);
        s.missing = 1;
        sprites.push_back(s);
    }
    AfFile af;
    // Move 1 holds the lender and the empty sprite; move 2 holds all the borrowers.
    af.moves[1] = move(body("A1", {sprites.begin(), sprites.begin() + 2}), ANIM);
    af.moves[2] = move(body("A1", {sprites.begin() + 2, sprites.end()}), ANIM);
    return af;
}

// Seeded random models with every field in its storable range.
class RandomModels {
  public:
    explicit RandomModels(uint32_t seed) : rng_(seed) {}

    // Returns lo..hi inclusive by taking a modulo of the draw; range(1, 255) gives a draw % 255 +
    // 1.
    int range(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<uint32_t>(hi - lo + 1)); }
    uint8_t byte() { return static_cast<uint8_t>(rng_()); }

    // Characters are 1..255, so no zero byte appears inside a string that the writer stores with a
    // terminator.
    std::string text(size_t maxLen) {
        std::string s(static_cast<size_t>(range(0, static_cast<int>(maxLen))), ' ');
        for (auto& c : s) c = static_cast<char>(range(1, 255));
        return s;
    }

    Sprite sprite() {
        int w = range(0, 40), h = range(0, 40);
        std::vector<uint8_t> px(static_cast<size_t>(w) * h);
        // About a third of the pixels are 0; the rest are random bytes, which may also be 0.
        for (auto& p : px) p = range(0, 2) == 0 ? 0 : byte();
        Sprite s;
        s.posX = static_cast<int16_t>(range(-300, 300));
        s.posY = static_cast<int16_t>(range(-300, 300));
        s.width = static_cast<uint16_t>(w);
        s.height = static_cast<uint16_t>(h);
        // Index is 0..4, a quarter of sprites are marked missing, and one in six has no data at
        // all.
        s.index = static_cast<uint8_t>(range(0, 4));
        s.missing = range(0, 3) == 0 ? 1 : 0;
        if (range(0, 5) > 0)
            s.data = std::make_shared<const std::vector<uint8_t>>(encodeSpritePixels(px, w, h));
        return s;
    }

    AnimationBody animationBody() {
        AnimationBody b;
        b.startX = static_cast<int16_t>(range(-32768, 32767));
        b.startY = static_cast<int16_t>(range(-32768, 32767));
        b.nullValue = rng_();
        for (int i = range(0, 6); i > 0; --i)
            b.coords.push_back({range(-512, 511), range(-512, 511), range(0, 63), range(0, 63)});
        b.animString = text(60);
        for (int i = range(0, 3); i > 0; --i) b.extraStrings.push_back(text(30));
        for (int i = range(0, 5); i > 0; --i) b.sprites.push_back(sprite());
        return b;
    }

    AfFile af() {
        AfFile f;
        f.fighterId = static_cast<uint16_t>(rng_());
        f.execWindow = static_cast<uint16_t>(rng_());
        f.endurance = rng_();
        f.upwardsJumpFrameLimit = byte();
        f.health = static_cast<uint16_t>(rng_());
        // A signed 32-bit draw over 256 gives an exact multiple of 1/256.
        f.forwardSpeed = static_cast<int32_t>(rng_()) / 256.0;
        f.reverseSpeed = static_cast<int32_t>(rng_()) / 256.0;
        f.jumpSpeed = static_cast<int32_t>(rng_()) / 256.0;
        f.fallSpeed = static_cast<int32_t>(rng_()) / 256.0;
        f.version1 = byte();
        f.aiProjectileYThreshold = byte();
        // One to twelve moves go into random slots; a repeated slot overwrites the earlier move,
        // so a model can hold fewer.
        for (int i = range(1, 12); i > 0; --i) {
            AfMove m;
            m.body = animationBody();
            m.aiFlags = static_cast<uint16_t>(rng_());
            m.posConstraint = static_cast<uint16_t>(rng_());
            for (auto& u : m.unknown) u = byte();
            m.playIfHit = byte();
            m.category = byte();
            m.blockDamage = byte();
            m.blockStun = byte();
            m.successorId = byte();
            m.damageAmount = byte();
            m.throwDuration = byte();
            m.extraStringSelector = byte();
            m.points = byte();
            m.moveString = text(20);
            m.footerString = text(40);
            f.moves[range(0, kAfMoveSlots - 1)] = std::move(m);
        }
        for (auto& s : f.soundTable) s = byte();
        // One SpriteSharing sees every sprite of the file in slot order, and it runs only after
        // all slots are filled.
        SpriteSharing sharing;
        for (auto& m : f.moves)
            if (m)
                for (auto& s : m->body.sprites) sharing.resolve(s);
        return f;
    }

    BkFile bk() {
        BkFile f;
        f.fileId = rng_();
        f.unknownA = byte();
        // Width and height are never zero, because the reader refuses an empty background.
        f.width = static_cast<uint16_t>(range(1, 64));
        f.height = static_cast<uint16_t>(range(1, 48));
        f.background.resize(size_t{f.width} * f.height);
        for (auto& p : f.background) p = byte();
        for (int i = range(1, 12); i > 0; --i) {
            BkAnimation a;
            a.nullValue = byte();
            a.chainHit = byte();
            a.chainNoHit = byte();
            a.repeat = byte();
            a.probability = static_cast<uint16_t>(rng_());
            a.hazardDamage = byte();
            a.footerString = text(40);
            a.body = animationBody();
            f.anims[range(0, kBkAnimSlots - 1)] = std::move(a);
        }
        // Each palette gets its own remap set, so the two counts stay equal as writeBk requires.
        // expand6 keeps each colour in its stored form.
        for (int i = range(1, 4); i > 0; --i) {
            Palette p;
            for (auto& c : p.data) c = expand6(byte());
            f.palettes.push_back(p);
            RemapTables r;
            for (auto& t : r.tables)
                for (auto& v : t) v = byte();
            f.remaps.push_back(r);
        }
        for (auto& s : f.soundTable) s = byte();
        SpriteSharing sharing;
        for (auto& a : f.anims)
            if (a)
                for (auto& s : a->body.sprites) sharing.resolve(s);
        return f;
    }

  private:
    std::mt19937 rng_;
};

}  // namespace kst::fixtures
