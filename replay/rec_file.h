#pragma once
// REC recordings: both pilots, the scores, the arena and the rules of a fight,
// then its move records by game tick. Bytes from outside are untrusted: sizes
// are capped and every record is checked against the end of the data.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "core/palette.h"
#include "formats/pilot_record.h"
#include "formats/sprite.h"

namespace kst {

// Both pilot blocks with empty quotes and no photos, and the settings after them.
inline constexpr size_t kRecMinSize = 1224;
inline constexpr size_t kRecMaxSize = 16u << 20;
// The furthest a replay can be sought; records past it end the replay there.
inline constexpr uint32_t kRecTickLimit = 200000;

// Controller codes of the header.
enum class RecController : int16_t { KEYBOARD1 = 1, KEYBOARD2 = 2, PAD1 = 3, PAD2 = 4, COMPUTER = 5 };

// Move record kinds this game writes and reads.
inline constexpr uint8_t kRecInput = 2;
// Kind 10 carries a sub-kind in its first extra byte.
inline constexpr uint8_t kRecSetting = 10;
inline constexpr uint8_t kRecSeed = 4;
inline constexpr uint8_t kRecStageState = 70;
inline constexpr size_t kRecMoveHeaderSize = 6;

// How many bytes follow a move record's header, by its lookupId.
size_t recExtraSize(uint8_t lookupId);

struct RecPilot {
    PilotFileRecord record;  // with its quotes
    uint8_t unknownA = 0;
    uint16_t unknownB = 0;
    std::array<Rgb, kPilotColorCount> palette{};
    std::optional<Sprite> photo;
    bool operator==(const RecPilot&) const = default;
};

// An input or kind-10 record; other kinds are read past and not kept.
struct RecMove {
    uint8_t lookupId = kRecInput;
    uint8_t playerId = 0;
    std::array<uint8_t, 8> extra{};  // an input uses 1 byte, kind 10 all 8
    bool operator==(const RecMove&) const = default;
};

RecMove recInputMove(int player, uint8_t inputByte);
RecMove recSeedMove(uint32_t seed);
// Stage flags: bit 0 wayDown, bit 1 solidFloor, bit 2 noGlobes.
RecMove recStageMove(int flags);

struct RecFile {
    std::array<RecPilot, 2> pilots;
    std::array<uint32_t, 2> scores{};
    int8_t secretStage = 0;  // 0 none, 1 or 2
    int8_t arenaPalette = 0;
    int8_t gameMode = 2;  // 1 tournament, 2 other
    int16_t throwRange = 100;
    int16_t hitPause = 4;
    int16_t blockDamage = 0;
    int16_t vitality = 100;
    int16_t jumpHeight = 100;
    int16_t p1Controller = 1;
    int16_t p2Controller = 2;  // also written as p2ControllerStatic
    // The rule bits; values are cut to their widths when written.
    uint8_t knockDown = 0;  // 2 bits
    uint8_t rehitMode = 0;  // 1 bit
    uint8_t defThrows = 0;  // 1 bit
    uint8_t arenaId = 0;    // 5 bits
    uint8_t power1 = 5;     // 5 bits
    uint8_t power2 = 5;     // 5 bits
    uint8_t hazards = 1;    // 1 bit
    uint8_t roundType = 0;  // 2 bits
    uint8_t unknownL = 0;   // 2 bits
    uint8_t hyperMode = 0;  // 1 bit
    int8_t unknownM = 0;
    // By tick, in file order within a tick; sparse, so a far tick costs one entry.
    std::map<uint32_t, std::vector<RecMove>> moves;
    bool operator==(const RecFile&) const = default;
};

// Throws kst::Error: "REC file too short" under kRecMinSize bytes, "REC file too
// large" over kRecMaxSize, "REC: move record past the end of the file" for a move
// list cut short; a photo the sprite reader refuses fails the file too.
RecFile readRec(std::span<const uint8_t> bytes);
std::vector<uint8_t> writeRec(const RecFile& rec);

// The seed a seed record carries.
uint32_t recMoveSeed(const RecMove& m);
// The seed of the first seed record, if any.
std::optional<uint32_t> recSeed(const RecFile& rec);
// The flags of the first stage state record, 0 without one.
int recStageFlags(const RecFile& rec);
// The highest tick of an input or kind-10 record (0 without any): where playback ends.
uint32_t recEndTick(const RecFile& rec);

}  // namespace kst
