#pragma once
// Move recognition: which move of a fighter file an input history and a button
// select.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "fight/action_digits.h"
#include "fight/input_history.h"

namespace kst {

inline constexpr int kMoveSlots = 70;
inline constexpr int kFirstSearchedMove = 15;
inline constexpr int kLastSearchedMove = 69;
inline constexpr int kCategoryThrow = 2;

// What recognition needs of one move slot; the fighter keeps its own copy
// because the engine disables moves by rewriting their strings to "!".
struct MoveInfo {
    bool present = false;
    std::string moveString;
    int category = 0;
    int posConstraints = 0;      // low byte of the file's posConstraint
    int posConstraintsFull = 0;  // all 16 bits
};

using MoveTable = std::array<MoveInfo, kMoveSlots>;

// Whether a move may start for this fighter now (walls, arenas, frames, state).
class MoveAvailability {
  public:
    virtual ~MoveAvailability() = default;
    virtual bool available(int moveId) const = 0;
};

// Records one value in the history (steps 1 and 2 of the fighter's input rule)
// and returns the ticks since the previous change, taken before the change.
uint32_t recordInput(InputHistory& h, ActionBits value, uint32_t gameTick, int direction);

// The facing-relative digits matched against move strings: only the newest
// digit once more than 9 ticks passed since the last change, else all ten.
struct MatchHistory {
    std::array<char, InputHistory::kSize> digits{};
    int count = 0;
};
MatchHistory matchHistory(const InputHistory& h, uint32_t elapsed, int direction);

// Searches ids 15..69 for the first available move whose string begins with
// `letter` ('P' or 'K') and matches the history. Returns the id or -1. When the
// move has a motion, the history's front digit is blanked so that the same
// motion does not fire twice.
int searchMove(char letter, const MatchHistory& history, const MoveTable& moves,
               const MoveAvailability& avail, bool defensiveThrows, InputHistory* blankOnMotion);

// True when a move string is the letter followed by the history's digits
// (string digit k against history digit k - 1).
bool moveStringMatches(std::string_view moveString, char letter, const MatchHistory& history, int category,
                       bool defensiveThrows);

// Required position bits of a move: posConstraintsFull & (248 + 8192 + 16384).
inline constexpr int kArenaAndStoryBits = 248 + 8192 + 16384;

// The position bits a fighter holds now: 8 << arena index (0..4, -1 for none),
// 8192 with wayDown, 16384 after a finish-2 win by this player.
int currentPositionBits(int arenaIndex, bool wayDown, bool wonByFinish2);

bool positionBitsAllow(const MoveInfo& move, int currentBits);

}  // namespace kst
