/*
 * Reads and writes AF fighter files: a fixed header, then moves each led by a one-byte id up to a
 * terminator, then the sound table. Speeds are stored in the file as signed fixed point with 8
 * fraction bits and are doubles in memory. completeModRobot fills the moves every robot needs from
 * another file and keeps the mod's own.
 */
#include "formats/af.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/error.h"
#include "core/numbers.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"

namespace kst {

namespace {

constexpr uint8_t kReadTerminator = 70;
constexpr uint8_t kWriteTerminator = 250;

int32_t storedSpeed(const char* name, double v) {
    // Rounds half up to the nearest 1/256, so 1.5 pixels per tick is stored as 384. Values that
    // are not finite or fall outside the int32 range throw with the field's name.
    double s = num::roundHalfUp(v * 256.0);
    if (!std::isfinite(s) || s < std::numeric_limits<int32_t>::min() ||
        s > std::numeric_limits<int32_t>::max())
        throw Error(std::string("AF: ") + name + " cannot be stored");
    return static_cast<int32_t>(s);
}

AfMove readMove(BinaryReader& r, const ReadLimits& limits) {
    AfMove m;
    m.body = readAnimationBody(r, limits);
    m.aiFlags = r.u16();
    m.posConstraint = r.u16();
    auto unknown = r.bytes(8);
    std::copy(unknown.begin(), unknown.end(), m.unknown.begin());
    m.playIfHit = r.u8();
    m.category = r.u8();
    m.blockDamage = r.u8();
    m.blockStun = r.u8();
    m.successorId = r.u8();
    m.damageAmount = r.u8();
    m.throwDuration = r.u8();
    m.extraStringSelector = r.u8();
    m.points = r.u8();
    m.moveString = r.fixedStr(kMoveStringField);
    m.footerString = r.paddedStr(limits.footer);
    return m;
}

void writeMove(BinaryWriter& w, int id, const AfMove& m) {
    const std::string where = "move " + std::to_string(id) + ": ";
    // The length check runs before the id byte is written, so an overlong string throws before any
    // of this move reaches the writer.
    if (m.footerString.size() > kMaxFooterString)
        throw Error(where + "a reaction string of " + std::to_string(m.footerString.size()) +
                    " characters (510 at most)");
    w.u8(static_cast<uint32_t>(id));
    try {
        writeAnimationBody(w, m.body);
    } catch (const Error& e) {
        throw Error(where + e.what());
    }
    w.u16(m.aiFlags);
    w.u16(m.posConstraint);
    w.bytes(m.unknown);
    w.u8(m.playIfHit);
    w.u8(m.category);
    w.u8(m.blockDamage);
    w.u8(m.blockStun);
    w.u8(m.successorId);
    w.u8(m.damageAmount);
    w.u8(m.throwDuration);
    w.u8(m.extraStringSelector);
    w.u8(m.points);
    w.fixedStr(m.moveString, kMoveStringField);
    w.paddedStr(m.footerString);
}

}  // namespace

AfFile parseAf(std::span<const uint8_t> bytes, bool relaxed) {
    ReadLimits limits = relaxed ? kRelaxedLimits : kStrictLimits;
    // Coordinate limits are switched on in both modes, on a copy of the chosen limits.
    limits.limitCoords = true;
    BinaryReader r(bytes);
    AfFile af;
    af.fighterId = r.u16();
    af.execWindow = r.u16();
    af.endurance = r.u32();
    af.upwardsJumpFrameLimit = r.u8();
    af.health = r.u16();
    af.forwardSpeed = r.i32() / 256.0;
    af.reverseSpeed = r.i32() / 256.0;
    af.jumpSpeed = r.i32() / 256.0;
    af.fallSpeed = r.i32() / 256.0;
    af.version1 = r.u8();
    af.aiProjectileYThreshold = r.u8();

    SpritePixelBudget budget;
    while (r.ok()) {
        uint8_t id = r.u8();
        // Any id of 70 or more ends the move list, so the 250 written by writeAf also stops it. A
        // repeated id replaces the earlier move.
        if (id >= kReadTerminator) break;
        AfMove m = readMove(r, limits);
        budget.add(m.body);
        af.moves[id] = std::move(m);
    }
    auto sounds = r.bytes(kSoundTableSize);
    std::copy(sounds.begin(), sounds.end(), af.soundTable.begin());

    SpriteSharing sharing;
    // Sharing is resolved only after every move is read, walking the slots in id order.
    for (auto& m : af.moves)
        if (m)
            for (auto& s : m->body.sprites) sharing.resolve(s);
    return af;
}

std::vector<uint8_t> writeAf(const AfFile& af) {
    BinaryWriter w(65536);
    w.u16(af.fighterId);
    w.u16(af.execWindow);
    w.u32(af.endurance);
    w.u8(af.upwardsJumpFrameLimit);
    w.u16(af.health);
    w.i32(storedSpeed("forwardSpeed", af.forwardSpeed));
    w.i32(storedSpeed("reverseSpeed", af.reverseSpeed));
    w.i32(storedSpeed("jumpSpeed", af.jumpSpeed));
    w.i32(storedSpeed("fallSpeed", af.fallSpeed));
    w.u8(af.version1);
    w.u8(af.aiProjectileYThreshold);
    // Moves are written in ascending id order with empty slots skipped, so parsing then writing
    // can reorder a file's moves.
    for (int id = 0; id < kAfMoveSlots; ++id)
        if (af.moves[id]) writeMove(w, id, *af.moves[id]);
    w.u8(kWriteTerminator);
    w.bytes(af.soundTable);
    return w.take();
}

void completeModRobot(AfFile& mod, const AfFile& fighter0) {
    for (int id : kSharedRobotMoves) {
        if (mod.moves[id] || !fighter0.moves[id]) continue;
        AfMove copy = *fighter0.moves[id];
        for (auto& s : copy.body.sprites) {
            // Copied sprites get index and missing set to zero. A slot is filled only if the mod
            // lacks the move and fighter0 has it.
            s.index = 0;
            s.missing = 0;
        }
        mod.moves[id] = std::move(copy);
    }
}

}  // namespace kst
