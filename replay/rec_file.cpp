/*
 * Reads and writes REC recordings: two pilot blocks, scores, fight settings, a 32-bit field of
 * packed rules, then move records of tick, kind, player and a kind-dependent number of extra
 * bytes. readRec checks the overall size, checks each move record against the remaining bytes, and
 * keeps only input and kind-10 records for players 0 and 1 up to the tick limit. writeRec lays
 * records out in the same order and pads each one to its kind's size. Small helpers build input,
 * seed and stage-state records and find the first seed, the stage flags and the last played tick.
 */
#include "replay/rec_file.h"

#include <algorithm>

#include "core/error.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"
#include "formats/photo_sprite.h"

namespace kst {

namespace {

// Extra bytes by lookupId below 96; every id from 96 up has 10.
constexpr std::array<uint8_t, 96> kExtraSizes = [] {
    // Sizes not listed are 1 byte.
    std::array<uint8_t, 96> t{};
    t.fill(1);
    for (int id : {0, 11, 12, 16, 17, 19}) t[id] = 0;
    t[14] = 2;
    t[21] = 3;
    t[7] = 4;
    for (int id : {4, 10, 18}) t[id] = 8;
    t[15] = 20;
    t[6] = 60;
    t[20] = 144;
    return t;
}();
constexpr size_t kHighExtraSize = 10;

// The rule bits' layout: lowest bit and width of each field, in file order.
struct RuleBits {
    // A pointer to member, so one table drives both unpacking in readRec and packing in writeRec.
    uint8_t RecFile::*field;
    int lo;
    int count;
};
constexpr RuleBits kRuleBits[] = {
    {&RecFile::knockDown, 0, 2},  {&RecFile::rehitMode, 2, 1},  {&RecFile::defThrows, 3, 1},
    {&RecFile::arenaId, 4, 5},    {&RecFile::power1, 9, 5},     {&RecFile::power2, 14, 5},
    {&RecFile::hazards, 19, 1},   {&RecFile::roundType, 20, 2}, {&RecFile::unknownL, 22, 2},
    {&RecFile::hyperMode, 24, 1},
};

[[noreturn]] void pastEnd() {
    throw Error("REC: move record past the end of the file");
}

void readPalette(BinaryReader& r, std::array<Rgb, kPilotColorCount>& palette) {
    // Each channel is one stored byte, read through expand6; writePalette stores it back through
    // shrink8.
    auto bytes = r.bytes(palette.size() * 3);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {expand6(bytes[i * 3]), expand6(bytes[i * 3 + 1]), expand6(bytes[i * 3 + 2])};
}

void writePalette(BinaryWriter& w, const std::array<Rgb, kPilotColorCount>& palette) {
    for (const Rgb& c : palette) {
        w.u8(shrink8(c.r));
        w.u8(shrink8(c.g));
        w.u8(shrink8(c.b));
    }
}

RecPilot readPilot(BinaryReader& r) {
    RecPilot p;
    p.record = readPilotRecord(r);
    readPilotQuotes(r, p.record);
    p.unknownA = r.u8();
    p.unknownB = r.u16();
    readPalette(r, p.palette);
    // A flag byte says whether a photo sprite follows.
    if (r.u8() != 0) p.photo = readPhotoSprite(r);
    return p;
}

void writePilot(BinaryWriter& w, const RecPilot& p) {
    writePilotRecord(w, p.record);
    writePilotQuotes(w, p.record);
    w.u8(p.unknownA);
    w.u16(p.unknownB);
    writePalette(w, p.palette);
    w.u8(p.photo ? 1 : 0);
    if (p.photo) writePhotoSprite(w, *p.photo);
}

}  // namespace

size_t recExtraSize(uint8_t lookupId) {
    return lookupId < kExtraSizes.size() ? kExtraSizes[lookupId] : kHighExtraSize;
}

RecMove recInputMove(int player, uint8_t inputByte) {
    RecMove m;
    m.lookupId = kRecInput;
    m.playerId = static_cast<uint8_t>(player);
    m.extra[0] = inputByte;
    return m;
}

RecMove recSeedMove(uint32_t seed) {
    RecMove m;
    m.lookupId = kRecSetting;
    m.extra[0] = kRecSeed;
    for (int i = 0; i < 4; ++i) m.extra[4 + i] = static_cast<uint8_t>(seed >> (8 * i));
    return m;
}

RecMove recStageMove(int flags) {
    RecMove m;
    m.lookupId = kRecSetting;
    m.extra[0] = kRecStageState;
    m.extra[1] = static_cast<uint8_t>(flags);
    return m;
}

RecFile readRec(std::span<const uint8_t> bytes) {
    if (bytes.size() < kRecMinSize) throw Error("REC file too short");
    if (bytes.size() > kRecMaxSize) throw Error("REC file too large");
    BinaryReader r(bytes);
    RecFile rec;
    for (auto& pilot : rec.pilots) pilot = readPilot(r);
    for (auto& score : rec.scores) score = r.u32();
    rec.secretStage = r.i8();
    rec.arenaPalette = r.i8();
    rec.gameMode = r.i8();
    rec.throwRange = r.i16();
    rec.hitPause = r.i16();
    rec.blockDamage = r.i16();
    rec.vitality = r.i16();
    rec.jumpHeight = r.i16();
    rec.p1Controller = r.i16();
    rec.p2Controller = r.i16();
    // Read only to advance past the field; writeRec emits p2Controller in its place.
    r.i16();  // p2ControllerStatic, written equal to p2Controller
    uint32_t rules = r.u32();
    for (const RuleBits& b : kRuleBits)
        rec.*b.field = static_cast<uint8_t>((rules >> b.lo) & ((1u << b.count) - 1));
    rec.unknownM = r.i8();

    while (r.remaining() > 0) {
        // The 6-byte header is a u32 tick, the kind and the player.
        if (r.remaining() < static_cast<int64_t>(kRecMoveHeaderSize)) pastEnd();
        uint32_t tick = r.u32();
        RecMove m;
        m.lookupId = r.u8();
        m.playerId = r.u8();
        size_t n = recExtraSize(m.lookupId);
        if (r.remaining() < static_cast<int64_t>(n)) pastEnd();
        // The extra bytes are consumed before the filters, so a skipped record still advances the
        // reader by its full size.
        auto extra = r.bytes(n);
        // Kinds this game does not play, players that do not exist and ticks
        // past the seek bound are read past.
        if (m.lookupId != kRecInput && m.lookupId != kRecSetting) continue;
        if (m.playerId > 1 || tick > kRecTickLimit) continue;
        std::copy(extra.begin(), extra.end(), m.extra.begin());
        // Kept extras fit because input records carry 1 byte and kind 10 carries 8, both within
        // the 8-byte array.
        rec.moves[tick].push_back(m);
    }
    return rec;
}

std::vector<uint8_t> writeRec(const RecFile& rec) {
    BinaryWriter w(kRecMinSize + 8 * 1024);
    for (const auto& pilot : rec.pilots) writePilot(w, pilot);
    for (uint32_t score : rec.scores) w.u32(score);
    w.i8(rec.secretStage);
    w.i8(rec.arenaPalette);
    w.i8(rec.gameMode);
    w.i16(rec.throwRange);
    w.i16(rec.hitPause);
    w.i16(rec.blockDamage);
    w.i16(rec.vitality);
    w.i16(rec.jumpHeight);
    w.i16(rec.p1Controller);
    w.i16(rec.p2Controller);
    w.i16(rec.p2Controller);
    uint32_t rules = 0;
    for (const RuleBits& b : kRuleBits) rules |= (uint32_t{rec.*b.field} & ((1u << b.count) - 1)) << b.lo;
    w.u32(rules);
    w.i8(rec.unknownM);

    for (const auto& [tick, moves] : rec.moves) {
        for (const RecMove& m : moves) {
            w.u32(tick);
            w.u8(m.lookupId);
            w.u8(m.playerId);
            size_t n = recExtraSize(m.lookupId);
            // Only up to 8 stored bytes exist, and the rest of the kind's size is written as
            // zeros. A kind-6 record gets 8 bytes and 52 zeros, for example.
            size_t kept = std::min(n, m.extra.size());
            w.bytes(std::span<const uint8_t>(m.extra.data(), kept));
            w.fill(0, n - kept);
        }
    }
    return w.take();
}

uint32_t recMoveSeed(const RecMove& m) {
    // Little-endian, matching how recSeedMove stores it in extra[4..7].
    return uint32_t{m.extra[4]} | uint32_t{m.extra[5]} << 8 | uint32_t{m.extra[6]} << 16 |
           uint32_t{m.extra[7]} << 24;
}

std::optional<uint32_t> recSeed(const RecFile& rec) {
    for (const auto& [tick, moves] : rec.moves)
        for (const RecMove& m : moves)
            if (m.lookupId == kRecSetting && m.extra[0] == kRecSeed) return recMoveSeed(m);
    return std::nullopt;
}

int recStageFlags(const RecFile& rec) {
    for (const auto& [tick, moves] : rec.moves)
        for (const RecMove& m : moves)
            if (m.lookupId == kRecSetting && m.extra[0] == kRecStageState) return m.extra[1];
    return 0;
}

uint32_t recEndTick(const RecFile& rec) {
    // Searches from the highest tick down, so the first match is the last tick that holds an input
    // or kind-10 record.
    for (auto it = rec.moves.rbegin(); it != rec.moves.rend(); ++it)
        for (const RecMove& m : it->second)
            if (m.lookupId == kRecInput || m.lookupId == kRecSetting) return it->first;
    return 0;
}

}  // namespace kst
