#pragma once
// The classic pilot record that tournaments, careers and recordings share: a
// 43-byte player block inside a 428-byte record, stored scrambled, followed by
// the pilot's ten quotes where the file keeps them. Texts are code page 437
// bytes, read up to the first 0 byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/palette.h"

namespace kst {

class BinaryReader;
class BinaryWriter;

inline constexpr size_t kPlayerBlockSize = 43;
inline constexpr size_t kPilotRecordSize = 428;
inline constexpr int kPilotQuoteCount = 10;
inline constexpr int kPilotColorCount = 48;
inline constexpr int kPilotEnhancementCount = 11;
// Start value of the running XOR that the pilot records of tournament files,
// careers and recordings are stored with; reading and writing use the same.
inline constexpr uint8_t kPilotScrambleStart = 0xAC;

// Values are cut to their bit widths when written.
struct PlayerBlock {
    std::string name;  // at most 18 bytes
    uint16_t wins = 0;
    uint16_t losses = 0;
    uint8_t rank = 0;                                     // 0 unranked or out of the tournament
    uint8_t harId = 255;                                  // 255 no robot yet
    uint8_t armPower = 0, legPower = 0, armSpeed = 0;     // 5 bits
    uint8_t legSpeed = 0, armor = 0, stunResistance = 0;  // 5 bits
    uint8_t agility = 0, power = 0, endurance = 0;        // 7 bits
    uint16_t offense = 0;
    uint16_t defense = 0;
    int32_t money = 0;
    uint8_t color3 = 0, color2 = 0, color1 = 0;
    bool operator==(const PlayerBlock&) const = default;
};

struct PilotFileRecord {
    uint32_t unknownA = 0;
    PlayerBlock player;
    std::string trnName;   // at most 13 bytes
    std::string trnDesc;   // at most 31 bytes
    std::string trnImage;  // at most 13 bytes
    float trnRankMoney = 0;
    float trnWinningsMult = 0;
    uint8_t pilotId = 0;
    uint8_t unknownK = 0;
    uint16_t forceArena = 0;
    uint8_t difficulty = 0;  // 0..3
    uint8_t movement = 0;
    std::array<uint8_t, kPilotEnhancementCount> enhancements{};
    bool secret = false;
    bool onlyFightOnce = false;
    uint8_t reqRank = 0, reqMaxRank = 0;
    uint8_t reqFighter = 0;  // 5 bits
    uint8_t reqEnemy = 0;
    uint8_t reqDifficulty = 0;                 // 4 bits
    uint8_t reqVitality = 0, reqAccuracy = 0;  // 7 bits
    uint8_t reqAvgDmg = 0;                     // 7 bits
    bool reqScrap = false;
    bool reqDestroy = false;
    uint8_t attNormal = 0, attHyper = 0, attJump = 0, attDef = 0, attSniper = 0;  // 7 bits
    int16_t apClose = 0, apThrow = 0, apSpecial = 0, apJump = 0, apHigh = 0, apLow = 0, apMiddle = 0;
    int16_t prefJump = 0, prefFwd = 0, prefBack = 0;
    uint32_t unknownE = 0;
    float learning = 0;
    float forget = 0;
    int16_t sound1 = 0, sound2 = 0, sound3 = 0;
    uint16_t enemiesIncUnranked = 0;
    uint16_t enemiesExUnranked = 0;
    uint32_t harTrades = 0;
    uint32_t winnings = 0;
    uint32_t totalValue = 0;
    int16_t currentHealth = 0;
    int16_t maximumHealth = 0;
    std::array<Rgb, kPilotColorCount> palette{};  // 8-bit components; 6-bit in the file
    uint16_t isPlayer = 0;
    uint16_t photoId = 0;  // 10 bits
    std::array<std::string, kPilotQuoteCount> quotes;
    // The record's bytes as read, zero for a new one. The fields above are laid
    // over them when written, so bytes and bits that no field names (the kept
    // ones, bytes 6 and 7 of the stage flags among them) go back unchanged.
    std::array<uint8_t, kPilotRecordSize> kept{};
    bool operator==(const PilotFileRecord&) const = default;
};

PlayerBlock decodePlayerBlock(std::span<const uint8_t, kPlayerBlockSize> bytes);
// Lays the block's fields over `bytes`, leaving the bits no field names.
void encodePlayerBlock(const PlayerBlock& block, std::span<uint8_t, kPlayerBlockSize> bytes);

// The record in plain (unscrambled) form; the quotes are not part of it.
PilotFileRecord decodePilotRecord(std::span<const uint8_t, kPilotRecordSize> plain);
std::array<uint8_t, kPilotRecordSize> encodePilotRecord(const PilotFileRecord& record);

// The 428 bytes as the files store them, scrambled from kPilotScrambleStart.
PilotFileRecord readPilotRecord(BinaryReader& r);
void writePilotRecord(BinaryWriter& w, const PilotFileRecord& record);

// The ten quotes, each a 16-bit length and that many bytes, read up to a 0
// byte. A length of 65535 or more is refused, and so is a quote that needs one.
void readPilotQuotes(BinaryReader& r, PilotFileRecord& record);
void writePilotQuotes(BinaryWriter& w, const PilotFileRecord& record);

}  // namespace kst
