/*
 * Reads and writes the binary animation body that scene animations and fighter moves share, and
 * tallies the pixels a file's sprites take once decoded. readAnimationBody reads the header
 * fields, the two counts, the packed hit points, the animation string, its variants and then the
 * sprites. writeAnimationBody checks every limit first and then writes the same fields in the same
 * order. SpritePixelBudget keeps its total and its lent indexes across calls, so one budget takes
 * add once for each body of a file, in file order.
 */
#include "formats/animation_body.h"

#include "core/error.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"

namespace kst {

namespace {

// Sign-extends the low 10 bits: the XOR flips the sign bit and the subtraction moves the range
// back to -512..511, so 1023 gives 511 - 512 = -1 and 511 gives 1023 - 512 = 511.
int signed10(uint32_t bits) {
    return static_cast<int>((bits & 1023) ^ 512) - 512;
}

}  // namespace

// Bits 0-9 hold x, 10-15 nullValue, 16-25 y and 26-31 frameId, and a negative coordinate is kept
// as two's complement (x = -1 packs as 1023). Values out of range are cut off here without notice,
// which is why writeAnimationBody refuses them first.
uint32_t packHitPoint(const HitPoint& p) {
    uint32_t lo = (static_cast<uint32_t>(p.x) & 1023) | ((static_cast<uint32_t>(p.nullValue) & 63) << 10);
    uint32_t hi = (static_cast<uint32_t>(p.y) & 1023) | ((static_cast<uint32_t>(p.frameId) & 63) << 10);
    return lo | (hi << 16);
}

HitPoint unpackHitPoint(uint32_t v) {
    return {signed10(v), signed10(v >> 16), static_cast<int>((v >> 10) & 63),
            static_cast<int>((v >> 26) & 63)};
}

AnimationBody readAnimationBody(BinaryReader& r, const ReadLimits& limits) {
    AnimationBody b;
    b.startX = r.i16();
    b.startY = r.i16();
    b.nullValue = r.u32();
    // The sprite count comes before the hit points, but the sprites themselves are read last,
    // after the strings.
    size_t coordCount = r.u16();
    size_t spriteCount = r.u8();
    // With relaxed limits the u16 count can reach 65535 hit points.
    if (limits.limitCoords && coordCount > kMaxHitPoints)
        throw Error("Animation has too many coords (" + std::to_string(coordCount) + ")");
    b.coords.reserve(coordCount);
    for (size_t i = 0; i < coordCount; ++i) b.coords.push_back(unpackHitPoint(r.u32()));
    b.animString = r.terminatedStr(limits.animString);
    size_t extraCount = r.u8();
    // The variant count is checked the same way under both strict and relaxed limits.
    if (extraCount > kMaxVariants)
        throw Error("Animation has too many extra strings (" + std::to_string(extraCount) + ")");
    for (size_t i = 0; i < extraCount; ++i) b.extraStrings.push_back(r.terminatedStr(limits.extraString));
    b.sprites.reserve(spriteCount);
    for (size_t i = 0; i < spriteCount; ++i) b.sprites.push_back(readSprite(r));
    return b;
}

void writeAnimationBody(BinaryWriter& w, const AnimationBody& b) {
    // All checks run before anything is written, so a refused body leaves the writer untouched.
    if (b.coords.size() > kMaxHitPoints)
        throw Error(std::to_string(b.coords.size()) + " hit points (256 at most)");
    if (b.sprites.size() > kMaxSprites)
        throw Error(std::to_string(b.sprites.size()) + " sprites (255 at most)");
    if (b.animString.size() > kMaxAnimString)
        throw Error("an animation string of " + std::to_string(b.animString.size()) +
                    " characters (1023 at most)");
    if (b.extraStrings.size() > kMaxVariants)
        throw Error(std::to_string(b.extraStrings.size()) + " variants (10 at most)");
    for (const auto& s : b.extraStrings)
        if (s.size() > kMaxVariantString)
            throw Error("a variant of " + std::to_string(s.size()) + " characters (511 at most)");
    // Values outside the packed fields would silently wrap into other values.
    for (size_t i = 0; i < b.coords.size(); ++i) {
        const HitPoint& p = b.coords[i];
        if (p.x < -512 || p.x > 511 || p.y < -512 || p.y > 511)
            throw Error("hit point " + std::to_string(i) + " at (" + std::to_string(p.x) + ", " +
                        std::to_string(p.y) + ") is outside -512..511");
        if (p.frameId < 0 || p.frameId > 63)
            throw Error("hit point " + std::to_string(i) + " names frame " + std::to_string(p.frameId) +
                        " (63 at most)");
        if (p.nullValue < 0 || p.nullValue > 63)
            throw Error("hit point " + std::to_string(i) + " has a null value of " +
                        std::to_string(p.nullValue) + " (63 at most)");
    }
    w.i16(b.startX);
    w.i16(b.startY);
    w.u32(b.nullValue);
    // The count fits in u16 because it was capped at 256 above.
    w.u16(static_cast<uint32_t>(b.coords.size()));
    w.u8(static_cast<uint32_t>(b.sprites.size()));
    for (const auto& p : b.coords) w.u32(packHitPoint(p));
    w.terminatedStr(b.animString);
    w.u8(static_cast<uint32_t>(b.extraStrings.size()));
    for (const auto& s : b.extraStrings) w.terminatedStr(s);
    for (const auto& s : b.sprites) writeSprite(w, s);
}

// A zero-size sprite has no surface and costs nothing. A borrower (missing > 0) is free only if
// its index is already lent. Any other sprite is counted, and one with missing == 0 and a nonzero
// index becomes the lender for that index. Because lent_ persists, lending reaches across every
// body of the file. A borrower seen before its lender is counted at its own size, as
// SpriteSurfaces::surfaceFor would decode it.
void SpritePixelBudget::add(const AnimationBody& body) {
    for (const auto& s : body.sprites) {
        if (s.width == 0 || s.height == 0) continue;
        // A sprite that borrows a lent index draws the lender's surface.
        if (s.missing > 0 && lent_[s.index]) continue;
        total_ += s.pixelCount();
        if (s.missing == 0 && s.index != 0) lent_[s.index] = true;
    }
    // The total is checked after each body, so the error names the running total at the first body
    // that pushes it over.
    if (total_ > kMaxFileSpritePixels)
        throw Error("Sprites too big (" + std::to_string(total_) + " pixels in all)");
}

}  // namespace kst
