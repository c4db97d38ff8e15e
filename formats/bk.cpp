/*
 * Parses and writes BK files: a header with the background size, a chain of animation records each
 * led by a 4-byte offset, the raw background, palettes with their remap tables, and a sound table.
 * parseBk reads records until a terminating id, charges each body to one SpritePixelBudget, and
 * resolves sprite sharing only after all records are read. writeBk checks sizes and counts, then
 * builds each record in its own buffer so that its offset can go in front of it. completeModArena
 * fills what a mod arena leaves empty from arena 0.
 */
#include "formats/bk.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"
#include "formats/palette_file.h"

namespace kst {

namespace {

// The writer's 250 is at or above 50, so a reader stops at it.
constexpr uint8_t kReadTerminator = 50;  // any id from here on ends the records
constexpr uint8_t kWriteTerminator = 250;

void checkBackground(uint16_t w, uint16_t h) {
    if (w == 0 || h == 0)
        throw Error("BK: empty background (" + std::to_string(w) + " x " + std::to_string(h) + ")");
}

// Each palette is followed by one 256-byte block for each table of its remap set.
void readPaletteWithRemaps(BinaryReader& r, Palette& pal, RemapTables& remaps) {
    readPaletteRange(r, pal, 0, 256);
    for (auto& table : remaps.tables) {
        auto b = r.bytes(256);
        std::copy(b.begin(), b.end(), table.begin());
    }
}

// Clearing index and missing makes a copied sprite neither lend nor borrow, so it cannot resolve
// against indexes of the file it is copied into.
Sprite unshared(Sprite s) {
    s.index = 0;
    s.missing = 0;
    return s;
}

}  // namespace

BkFile parseBk(std::span<const uint8_t> bytes, bool relaxed) {
    const ReadLimits& limits = relaxed ? kRelaxedLimits : kStrictLimits;
    BinaryReader r(bytes);
    BkFile bk;
    bk.fileId = r.u32();
    bk.unknownA = r.u8();
    bk.width = r.u16();
    bk.height = r.u16();
    checkBackground(bk.width, bk.height);

    SpritePixelBudget budget;
    for (;;) {
        // The offset that writeBk puts before each record is skipped, since records are read one
        // after another.
        r.skip(4);
        uint8_t id = r.u8();
        if (id >= kReadTerminator) break;
        BkAnimation a;
        a.nullValue = r.u8();
        a.chainHit = r.u8();
        a.chainNoHit = r.u8();
        a.repeat = r.u8();
        a.probability = r.u16();
        a.hazardDamage = r.u8();
        a.footerString = r.paddedStr(limits.footer);
        a.body = readAnimationBody(r, limits);
        budget.add(a.body);
        // A repeated id replaces the earlier record, but the budget has already counted both.
        bk.anims[id] = std::move(a);
    }

    // The size_t product keeps a large width times height from overflowing int arithmetic.
    auto bg = r.bytes(size_t{bk.width} * bk.height);
    bk.background.assign(bg.begin(), bg.end());
    size_t paletteCount = r.u8();
    if (paletteCount == 0) throw Error("BK: no palette");
    bk.palettes.resize(paletteCount);
    bk.remaps.resize(paletteCount);
    for (size_t i = 0; i < paletteCount; ++i) readPaletteWithRemaps(r, bk.palettes[i], bk.remaps[i]);
    auto sounds = r.bytes(kSoundTableSize);
    std::copy(sounds.begin(), sounds.end(), bk.soundTable.begin());

    // Sharing is resolved in ascending slot id, which can differ from the order the records had in
    // the file.
    SpriteSharing sharing;
    for (auto& a : bk.anims)
        if (a)
            for (auto& s : a->body.sprites) sharing.resolve(s);
    return bk;
}

std::vector<uint8_t> writeBk(const BkFile& bk) {
    checkBackground(bk.width, bk.height);
    const size_t bgSize = size_t{bk.width} * bk.height;
    if (bk.background.size() != bgSize)
        throw Error("BK: background of " + std::to_string(bk.background.size()) + " bytes (" +
                    std::to_string(bgSize) + " needed)");
    if (bk.palettes.empty()) throw Error("BK: no palette");
    if (bk.palettes.size() > 255)
        throw Error("BK: " + std::to_string(bk.palettes.size()) + " palettes (255 at most)");
    if (bk.remaps.size() != bk.palettes.size())
        throw Error("BK: " + std::to_string(bk.palettes.size()) + " palettes but " +
                    std::to_string(bk.remaps.size()) + " remap sets");

    BinaryWriter w(bgSize + 65536);
    w.u32(bk.fileId);
    w.u8(bk.unknownA);
    w.u16(bk.width);
    w.u16(bk.height);
    // Records go out in ascending id, so reading them back fills the same slots.
    for (int id = 0; id < kBkAnimSlots; ++id) {
        const auto& a = bk.anims[id];
        if (!a) continue;
        const std::string where = "animation " + std::to_string(id) + ": ";
        if (a->footerString.size() > kMaxFooterString)
            throw Error(where + "a reaction string of " + std::to_string(a->footerString.size()) +
                        " characters (510 at most)");
        // The record is built on its own first because its length must be known before its offset
        // is written.
        BinaryWriter rec;
        rec.u8(static_cast<uint32_t>(id));
        rec.u8(a->nullValue);
        rec.u8(a->chainHit);
        rec.u8(a->chainNoHit);
        rec.u8(a->repeat);
        rec.u16(a->probability);
        rec.u8(a->hazardDamage);
        rec.paddedStr(a->footerString);
        try {
            writeAnimationBody(rec, a->body);
        } catch (const Error& e) {
            throw Error(where + e.what());
        }
        // The offset is where the record ends: from position 9 with a 40-byte record it is 9 + 4 +
        // 40 = 53.
        w.u32(static_cast<uint32_t>(w.position() + 4 + rec.position()));
        w.bytes(rec.view());
    }
    w.u32(static_cast<uint32_t>(w.position() + 4));
    w.u8(kWriteTerminator);
    w.bytes(bk.background);
    w.u8(static_cast<uint32_t>(bk.palettes.size()));
    for (size_t i = 0; i < bk.palettes.size(); ++i) {
        writePaletteRange(w, bk.palettes[i], 0, 256);
        for (const auto& table : bk.remaps[i].tables) w.bytes(table);
    }
    w.bytes(bk.soundTable);
    return w.take();
}

// Each mod palette becomes a copy of arena 0's first palette, with the mod's part taken in by
// copyFrom with 96, 96, 64. Then the first 96 entries of every mod remap table are replaced with
// arena 0's.
void completeModArena(BkFile& mod, const BkFile& arena0) {
    if (!arena0.palettes.empty()) {
        for (auto& pal : mod.palettes) {
            Palette completed = arena0.palettes[0];
            completed.copyFrom(pal, 96, 96, 64);
            pal = completed;
        }
    }
    if (!arena0.remaps.empty()) {
        const RemapTables& base = arena0.remaps[0];
        for (auto& set : mod.remaps)
            for (size_t t = 0; t < set.tables.size(); ++t)
                std::copy_n(base.tables[t].begin(), 96, set.tables[t].begin());
    }
    // Shared animations are copied only into slots the mod leaves empty and arena 0 fills.
    for (int id : kSharedArenaAnims) {
        if (mod.anims[id] || !arena0.anims[id]) continue;
        BkAnimation copy = *arena0.anims[id];
        for (auto& s : copy.body.sprites) s = unshared(std::move(s));
        mod.anims[id] = std::move(copy);
    }
    // A zero sound entry is treated as unset and takes arena 0's value.
    for (size_t i = 0; i < kSoundTableSize; ++i)
        if (mod.soundTable[i] == 0) mod.soundTable[i] = arena0.soundTable[i];
}

}  // namespace kst
