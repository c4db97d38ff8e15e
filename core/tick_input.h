#pragma once
// One dynamic tick's input: everything the tick reads from outside the match.
// Keyboards, pads, the computer, a LAN peer or a replay tape only fill it; a
// re-run of the tick reads nothing else.
#include <array>
#include <cstddef>
#include <vector>

#include "core/action_bits.h"

namespace kst {

// A player hands the fighter at most this many values in one tick; a source
// that sends more (a stuck macro, a peer, a tape) loses the rest.
inline constexpr size_t kMaxTickActions = 16;

struct PlayerTickInput {
    // The values the poll hands the fighter, in order.
    std::vector<ActionBits> actions;
    // The source ended (a closed controller): the fight is left.
    bool close = false;
    bool operator==(const PlayerTickInput&) const = default;
};

struct TickInput {
    std::array<PlayerTickInput, 2> players;
    // The scene took input this tick (its poll ran).
    bool polls = false;
    bool paused = false;
    bool operator==(const TickInput&) const = default;
};

// Fills a player's part of a live tick's record at that player's turn, so a
// player's values are applied before the next player's source is asked.
class TickInputSource {
  public:
    virtual ~TickInputSource() = default;
    virtual void fill(int player, PlayerTickInput& out) = 0;
};

}  // namespace kst
