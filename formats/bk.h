#pragma once
// BK scene files: background, up to 50 scenery animations, palettes with their
// remap tables, and the sound translation table.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/palette.h"
#include "formats/animation_body.h"

namespace kst {

inline constexpr int kBkAnimSlots = 50;
inline constexpr size_t kSoundTableSize = 30;

struct BkAnimation {
    uint8_t nullValue = 0;
    uint8_t chainHit = 0;
    uint8_t chainNoHit = 0;
    uint8_t repeat = 0;
    uint16_t probability = 0;
    uint8_t hazardDamage = 0;
    std::string footerString;
    AnimationBody body;
    bool operator==(const BkAnimation&) const = default;
};

struct BkFile {
    uint32_t fileId = 0;
    uint8_t unknownA = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    std::array<std::optional<BkAnimation>, kBkAnimSlots> anims;
    std::vector<uint8_t> background;  // width x height indices
    std::vector<Palette> palettes;
    std::vector<RemapTables> remaps;  // one set per palette
    std::array<uint8_t, kSoundTableSize> soundTable{};
    bool operator==(const BkFile&) const = default;
};

// Sprites sharing data are resolved before returning. `relaxed` (the mod
// tools) raises the string limits to 65536 and lifts the hit point limit.
BkFile parseBk(std::span<const uint8_t> bytes, bool relaxed = false);
std::vector<uint8_t> writeBk(const BkFile& bk);

// Mod arenas keep the fighters' colours and the shared arena animations of the
// classic arenas: completes `mod` from the parsed ARENA0.BK.
void completeModArena(BkFile& mod, const BkFile& arena0);
inline constexpr std::array<int, 10> kSharedArenaAnims{6, 7, 8, 9, 10, 11, 24, 25, 26, 27};

}  // namespace kst
