#pragma once
// What a recording sets up for its fight, checked before anything is
// installed: the header's rules pass the same check as a network peer's, and
// ids, controller codes and the hidden stage's values outside their ranges
// refuse the recording.
#include <array>
#include <cstdint>
#include <optional>

#include "core/match_settings.h"
#include "replay/rec_file.h"

namespace kst {

struct RecSetup {
    MatchSettings rules;
    std::array<int, 2> robots{};
    std::array<int, 2> pilots{};
    // Played by the computer: every value was recorded, none is repeated.
    std::array<bool, 2> exact{};
    int arenaId = 0;
    int arenaPalette = 0;
    int secretStage = 0;  // 0 none, 1 or 2
    int stageFlags = 0;   // bit 0 wayDown, bit 1 solidFloor, bit 2 noGlobes
    bool tournament = false;
    std::optional<uint32_t> seed;
};

// The header's rules, truncated and clamped as a peer's are (power 0..8,
// vitality 1..1000, ...); `sim` is false.
MatchSettings recMatchSettings(const RecFile& rec);

// Throws kst::Error naming the first value out of range.
RecSetup recSetup(const RecFile& rec);

}  // namespace kst
