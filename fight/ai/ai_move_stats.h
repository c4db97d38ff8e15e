#pragma once
// What the computer remembers of each of its moves: how often it tried it,
// whether it lands, and from how far.
#include <array>

#include "fight/move_search.h"

namespace kst {

struct AiMoveStats {
    int maxHitDist = -1;
    int minHitDist = -1;
    int value = 0;
    int attempts = 0;
    int consecutive = 0;
    int lastDist = -1;
    bool operator==(const AiMoveStats&) const = default;
};

class AiMoveStatsTable {
  public:
    // Ids outside the fighter's move slots (a mod's projectile, a stray event)
    // read as fresh statistics and are never written.
    const AiMoveStats& get(int moveId) const {
        return inRange(moveId) ? stats_[static_cast<size_t>(moveId)] : kFresh;
    }
    AiMoveStats* find(int moveId) { return inRange(moveId) ? &stats_[static_cast<size_t>(moveId)] : nullptr; }
    void halveConsecutive() {
        for (auto& s : stats_) s.consecutive /= 2;
    }
    static bool inRange(int moveId) { return moveId >= 0 && moveId < kMoveSlots; }

  private:
    static constexpr AiMoveStats kFresh{};
    std::array<AiMoveStats, kMoveSlots> stats_{};
};

}  // namespace kst
