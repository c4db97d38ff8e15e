#pragma once
// A recording's move records as playback reads them: each player's input
// values by tick, the reseeds by tick and where the recording ends.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/action_bits.h"
#include "replay/rec_file.h"

namespace kst {

struct ReplayTape {
    std::array<std::map<uint32_t, std::vector<ActionBits>>, 2> inputs;
    // The first seed record seeds the fight as it opens; later ones reseed at their tick.
    std::optional<uint32_t> openingSeed;
    std::map<uint32_t, uint32_t> reseeds;
    // The highest tick of an input or kind-10 record; past it the replay closes.
    uint32_t lastTick = 0;
};

// Records past the seek bound are dropped: the replay ends there.
ReplayTape replayTape(const RecFile& rec);

}  // namespace kst
