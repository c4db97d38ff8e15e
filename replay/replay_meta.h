#pragma once
// What the replays list shows of a recording without reading it: when and how
// it was fought, by whom, where, how it ended and whether it is kept.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "replay/rec_file.h"

namespace kst {

struct ReplayPlayer {
    std::string name;
    int harId = 0;
    int pilotId = 0;
    bool operator==(const ReplayPlayer&) const = default;
};

struct ReplayMeta {
    int64_t created = 0;  // ms since the epoch
    std::string mode;     // "TOURNAMENT", "ONE PLAYER", "TWO PLAYER", "IMPORTED", or a mode's label
    std::array<ReplayPlayer, 2> players;
    int arena = 0;
    int winner = -1;              // -1 unfinished
    std::array<int, 2> rounds{};  // won by each
    int64_t ticks = 0;
    bool kept = false;
    std::optional<int> startHealth;  // percent, when the fight began with less than full health
    bool operator==(const ReplayMeta&) const = default;
};

std::string replayMetaJson(const ReplayMeta& meta);
// None for text that is not a meta record (a damaged row is skipped, not shown).
std::optional<ReplayMeta> parseReplayMeta(const std::string& text);

// A pilot block's trimmed name, else "PLAYER {n}".
std::string replayPlayerName(const std::string& name, int player);

// The meta record of a recording read from a file: kept, unfinished, named
// after its pilots, as long as its last record.
ReplayMeta importedReplayMeta(const RecFile& rec, int64_t created);

}  // namespace kst
