/*
 * Converts the pilot record between its bytes and named fields. eachPlayerField and
 * eachRecordField hold the layout once, and the visitor passed in sets the direction: Decoder
 * reads, Encoder writes. Encoding starts from the kept bytes, so bits that no field names survive
 * a round trip. readPilotRecord and writePilotRecord wrap this with the keyStream scramble. The
 * quotes follow the record and are handled separately.
 */
#include "formats/pilot_record.h"

#include <cstring>
#include <type_traits>

#include "core/error.h"
#include "data/binary_reader.h"
#include "data/binary_writer.h"

namespace kst {

namespace {

// An integer field: `count` bits from bit `lo` of the `width`-byte little-endian
// word at `at`.
struct Bits {
    size_t at;
    int width;
    int lo;
    int count;
};
// A text of at most `size` bytes, ended by a 0 byte when shorter.
struct Text {
    size_t at;
    size_t size;
};
// Four bytes at `at`, copied as a float's raw bytes.
struct Float {
    size_t at;
};

// Whole-byte fields: bits 0..7, 0..15 or 0..31 of a 1-, 2- or 4-byte word.
constexpr Bits u8At(size_t at) {
    return {at, 1, 0, 8};
}
constexpr Bits u16At(size_t at) {
    return {at, 2, 0, 16};
}
constexpr Bits u32At(size_t at) {
    return {at, 4, 0, 32};
}

constexpr size_t kPlayerAt = 4;
constexpr size_t kEnhancementsAt = 166;
constexpr size_t kPersonalityAt = 200;
constexpr size_t kSoundsAt = 232;
// 48 colours of 3 bytes fill 280..423, right before isPlayer at 424.
constexpr size_t kPaletteAt = 280;
// A quote's length field holds less than this.
constexpr size_t kMaxQuoteLength = 65535;

// The player block's layout from `base`: the one place it is written down.
template <class Block, class F>
void eachPlayerField(Block& p, size_t base, F&& f) {
    // The last field sits at base + 42, so at base 4 the block ends at byte 46 and trnName follows
    // at 47.
    f(p.name, Text{base + 0, 18});
    f(p.wins, u16At(base + 18));
    f(p.losses, u16At(base + 20));
    f(p.rank, u8At(base + 22));
    f(p.harId, u8At(base + 23));
    // Three 5-bit stats share one 16-bit word at bits 0, 5 and 10; bit 15 is left alone.
    f(p.armPower, Bits{base + 24, 2, 0, 5});
    f(p.legPower, Bits{base + 24, 2, 5, 5});
    f(p.armSpeed, Bits{base + 24, 2, 10, 5});
    f(p.legSpeed, Bits{base + 26, 2, 0, 5});
    f(p.armor, Bits{base + 26, 2, 5, 5});
    f(p.stunResistance, Bits{base + 26, 2, 10, 5});
    // Two 7-bit stats in bits 0..13 of the word; bits 14 and 15 are left alone.
    f(p.agility, Bits{base + 28, 2, 0, 7});
    f(p.power, Bits{base + 28, 2, 7, 7});
    f(p.endurance, Bits{base + 30, 1, 0, 7});
    f(p.offense, u16At(base + 32));
    f(p.defense, u16At(base + 34));
    f(p.money, u32At(base + 36));
    f(p.color3, u8At(base + 40));
    f(p.color2, u8At(base + 41));
    f(p.color1, u8At(base + 42));
}

// The full record's layout, the palette aside.
template <class Record, class F>
void eachRecordField(Record& r, F&& f) {
    f(r.unknownA, u32At(0));
    eachPlayerField(r.player, kPlayerAt, f);
    f(r.trnName, Text{47, 13});
    f(r.trnDesc, Text{60, 31});
    f(r.trnImage, Text{91, 13});
    f(r.trnRankMoney, Float{104});
    f(r.trnWinningsMult, Float{108});
    f(r.pilotId, u8At(152));
    f(r.unknownK, u8At(153));
    f(r.forceArena, u16At(154));
    // Bits 3..4 of byte 156.
    f(r.difficulty, Bits{156, 1, 3, 2});
    f(r.movement, u8At(159));
    for (size_t i = 0; i < r.enhancements.size(); ++i) f(r.enhancements[i], u8At(kEnhancementsAt + i));
    f(r.secret, Bits{178, 1, 1, 1});
    f(r.onlyFightOnce, Bits{178, 1, 3, 1});
    f(r.reqRank, u8At(180));
    f(r.reqMaxRank, u8At(181));
    f(r.reqFighter, Bits{182, 2, 0, 5});
    f(r.reqEnemy, u8At(184));
    // reqEnemy is byte 184; reqDifficulty is bits 8..11 of the word there, which is the low nibble
    // of byte 185.
    f(r.reqDifficulty, Bits{184, 2, 8, 4});
    f(r.reqVitality, Bits{186, 2, 0, 7});
    f(r.reqAccuracy, Bits{186, 2, 7, 7});
    f(r.reqAvgDmg, Bits{188, 2, 0, 7});
    f(r.reqScrap, Bits{188, 2, 7, 1});
    f(r.reqDestroy, Bits{188, 2, 8, 1});
    f(r.attNormal, Bits{190, 2, 4, 7});
    f(r.attHyper, Bits{192, 2, 0, 7});
    f(r.attJump, Bits{192, 2, 7, 7});
    f(r.attDef, Bits{194, 2, 0, 7});
    f(r.attSniper, Bits{194, 2, 7, 7});
    // Ten 16-bit values in order from 200, ending at 219 just before unknownE at 220.
    size_t at = kPersonalityAt;
    for (auto* field : {&r.apClose, &r.apThrow, &r.apSpecial, &r.apJump, &r.apHigh, &r.apLow, &r.apMiddle,
                        &r.prefJump, &r.prefFwd, &r.prefBack}) {
        f(*field, u16At(at));
        at += 2;
    }
    f(r.unknownE, u32At(220));
    f(r.learning, Float{224});
    f(r.forget, Float{228});
    // Three 16-bit sounds at 232, 234 and 236.
    at = kSoundsAt;
    for (auto* field : {&r.sound1, &r.sound2, &r.sound3}) {
        f(*field, u16At(at));
        at += 2;
    }
    f(r.enemiesIncUnranked, u16At(246));
    f(r.enemiesExUnranked, u16At(248));
    f(r.harTrades, u32At(252));
    f(r.winnings, u32At(256));
    f(r.totalValue, u32At(260));
    f(r.currentHealth, u16At(264));
    f(r.maximumHealth, u16At(266));
    f(r.isPlayer, u16At(424));
    f(r.photoId, Bits{426, 2, 0, 10});
}

// E.g. mask(5) = 0x1F. 32 is handled apart because shifting 1u by 32 is undefined.
uint32_t mask(int count) {
    return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1;
}

// Little-endian: it starts from the highest byte. E.g. bytes 0x34 0x12 give 0x1234.
uint32_t wordAt(std::span<const uint8_t> b, const Bits& f) {
    uint32_t v = 0;
    for (int i = f.width - 1; i >= 0; --i) v = (v << 8) | b[f.at + static_cast<size_t>(i)];
    return v;
}

// Reads fields from bytes.
struct Decoder {
    std::span<const uint8_t> b;

    template <class T>
    void operator()(T& field, const Bits& f) const {
        // E.g. armSpeed with word 0x7C00: shifted right by 10 and masked with 0x1F gives 31.
        uint32_t v = (wordAt(b, f) >> f.lo) & mask(f.count);
        // A bool is true for any nonzero value. Signed fields take the two's complement value,
        // e.g. 0xFFFF becomes -1 in an int16_t.
        if constexpr (std::is_same_v<T, bool>)
            field = v != 0;
        else
            field = static_cast<T>(v);
    }
    void operator()(std::string& field, const Text& f) const {
        field.clear();
        // Stops at the first 0 or after size bytes, so a full 18-byte name with no 0 is taken
        // whole.
        for (size_t i = 0; i < f.size && b[f.at + i] != 0; ++i)
            field.push_back(static_cast<char>(b[f.at + i]));
    }
    void operator()(float& field, const Float& f) const { std::memcpy(&field, &b[f.at], 4); }
};

// Lays fields over bytes, touching only the bits each one names.
struct Encoder {
    std::span<uint8_t> b;

    template <class T>
    void operator()(const T& field, const Bits& f) const {
        // Read-modify-write: only the bits in m change. Example: 40 (0x28) in a 5-bit field at lo
        // 10 gives (0x28 << 10) & 0x7C00 = 0x2000, so 8 is stored.
        uint32_t m = mask(f.count) << f.lo;
        uint32_t v = (wordAt(b, f) & ~m) | ((static_cast<uint32_t>(field) << f.lo) & m);
        for (int i = 0; i < f.width; ++i)
            b[f.at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    // The text's bytes and, when shorter than the field, one 0 byte after them:
    // a text read back from the same bytes writes them unchanged.
    void operator()(const std::string& field, const Text& f) const {
        size_t n = field.size() < f.size ? field.size() : f.size;
        std::memcpy(&b[f.at], field.data(), n);
        // Bytes after the 0 keep whatever the buffer held.
        if (n < f.size) b[f.at + n] = 0;
    }
    void operator()(const float& field, const Float& f) const { std::memcpy(&b[f.at], &field, 4); }
};

}  // namespace

PlayerBlock decodePlayerBlock(std::span<const uint8_t, kPlayerBlockSize> bytes) {
    PlayerBlock p;
    eachPlayerField(p, 0, Decoder{bytes});
    return p;
}

void encodePlayerBlock(const PlayerBlock& block, std::span<uint8_t, kPlayerBlockSize> bytes) {
    eachPlayerField(block, 0, Encoder{bytes});
}

PilotFileRecord decodePilotRecord(std::span<const uint8_t, kPilotRecordSize> plain) {
    PilotFileRecord r;
    // All plain bytes go into kept first, so re-encoding returns the unnamed bytes unchanged.
    std::copy(plain.begin(), plain.end(), r.kept.begin());
    eachRecordField(r, Decoder{plain});
    for (int i = 0; i < kPilotColorCount; ++i) {
        const uint8_t* c = &plain[kPaletteAt + static_cast<size_t>(i) * 3];
        r.palette[static_cast<size_t>(i)] = {expand6(c[0]), expand6(c[1]), expand6(c[2])};
    }
    return r;
}

std::array<uint8_t, kPilotRecordSize> encodePilotRecord(const PilotFileRecord& record) {
    // Fields and palette are laid over the bytes as read; everything else comes from kept.
    std::array<uint8_t, kPilotRecordSize> out = record.kept;
    eachRecordField(record, Encoder{out});
    for (int i = 0; i < kPilotColorCount; ++i) {
        uint8_t* c = &out[kPaletteAt + static_cast<size_t>(i) * 3];
        const Rgb& rgb = record.palette[static_cast<size_t>(i)];
        c[0] = shrink8(rgb.r);
        c[1] = shrink8(rgb.g);
        c[2] = shrink8(rgb.b);
    }
    return out;
}

PilotFileRecord readPilotRecord(BinaryReader& r) {
    std::array<uint8_t, kPilotRecordSize> plain;
    auto stored = r.bytes(kPilotRecordSize);
    std::copy(stored.begin(), stored.end(), plain.begin());
    // keyStream runs in place with the same start on read and write.
    keyStream(plain, kPilotScrambleStart);
    return decodePilotRecord(plain);
}

void writePilotRecord(BinaryWriter& w, const PilotFileRecord& record) {
    auto bytes = encodePilotRecord(record);
    keyStream(bytes, kPilotScrambleStart);
    w.bytes(bytes);
}

void readPilotQuotes(BinaryReader& r, PilotFileRecord& record) {
    // Quotes are read in order into the ten slots, each under the 65535 length cap.
    for (auto& quote : record.quotes) quote = r.paddedStr(kMaxQuoteLength);
}

void writePilotQuotes(BinaryWriter& w, const PilotFileRecord& record) {
    for (const auto& quote : record.quotes) {
        if (quote.size() >= kMaxQuoteLength)
            throw Error("String too long (" + std::to_string(quote.size()) +
                        " >= " + std::to_string(kMaxQuoteLength) + ")");
        // After the check above, a 65534-byte quote is the only size that reaches the else branch.
        if (quote.size() + 1 < kMaxQuoteLength) {
            w.paddedStr(quote);
        } else {
            // No room left for the 0 byte after the text: the length alone ends it.
            w.u16(static_cast<uint32_t>(quote.size()));
            w.bytes(std::span(reinterpret_cast<const uint8_t*>(quote.data()), quote.size()));
        }
    }
}

}  // namespace kst
