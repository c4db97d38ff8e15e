/*
 * Records typed directions into the input history and matches them against move strings.
 * recordInput pushes a digit and returns the ticks since the previous change. matchHistory turns
 * that count into facing-relative digits: all ten, or only the newest after more than 9 ticks.
 * searchMove then walks ids 15..69, checking each string with moveStringMatches before asking the
 * availability check. Position bits are a separate test: currentPositionBits builds the bits a
 * fighter holds and positionBitsAllow compares them with a move's required ones.
 */
#include "fight/move_search.h"

namespace kst {

uint32_t recordInput(InputHistory& h, ActionBits value, uint32_t gameTick, int direction) {
    // The unsigned subtraction keeps the count right when the tick counter wraps: a change at
    // 0xFFFFFFFE followed by gameTick 3 gives 5.
    uint32_t elapsed = gameTick - h.inputChangeTick;  // unsigned 32-bit on purpose
    int digit = actionDigit(value);
    // The change tick and lastInput move only when push returns true; a value with no digit leaves
    // both alone.
    if (digit != kNoDigit && h.push(digit)) {
        h.inputChangeTick = gameTick;
        int front = h.inputs[0] - '0';
        h.lastInput = static_cast<char>('0' + facingDigit(front, direction));
    }
    // While jumpDelay counts down, every call refreshes the change tick, so the next call's
    // elapsed stays small and the whole history stays matchable.
    if (h.jumpDelay > 0) {
        --h.jumpDelay;
        h.inputChangeTick = gameTick;
    }
    return elapsed;
}

MatchHistory matchHistory(const InputHistory& h, uint32_t elapsed, int direction) {
    MatchHistory m;
    // With elapsed 10, count is 1, so only the newest digit can match and any move string with two
    // or more digits fails.
    m.count = elapsed > 9 ? 1 : InputHistory::kSize;
    for (int i = 0; i < m.count; ++i) {
        char c = h.inputs[i];
        m.digits[i] = (c >= '0' && c <= '9') ? static_cast<char>('0' + facingDigit(c - '0', direction)) : c;
    }
    return m;
}

bool moveStringMatches(std::string_view s, char letter, const MatchHistory& history, int category,
                       bool defensiveThrows) {
    if (s.empty() || s[0] != letter) return false;
    for (size_t k = 1; k < s.size(); ++k) {
        int hi = static_cast<int>(k) - 1;
        // Positions past count read as '\0', so a string longer than the usable history fails
        // there.
        char have = hi < history.count ? history.digits[hi] : '\0';
        if (s[k] == have) continue;
        // Defensive throws: a forward throw also fires while holding back.
        if (defensiveThrows && k == 1 && category == kCategoryThrow && s[1] == '6' && have == '4') continue;
        return false;
    }
    return true;
}

int searchMove(char letter, const MatchHistory& history, const MoveTable& moves,
               const MoveAvailability& avail, bool defensiveThrows, InputHistory* blankOnMotion) {
    for (int id = kFirstSearchedMove; id <= kLastSearchedMove; ++id) {
        const MoveInfo& m = moves[id];
        if (!m.present) continue;
        if (!moveStringMatches(m.moveString, letter, history, m.category, defensiveThrows)) continue;
        if (!avail.available(id)) continue;
        // Only motion moves, whose string is longer than the letter, blank the front digit; a bare
        // "P" leaves the history as it was.
        if (m.moveString.size() > 1 && blankOnMotion) blankOnMotion->blankFront();
        return id;
    }
    return -1;
}

int currentPositionBits(int arenaIndex, bool wayDown, bool wonByFinish2) {
    int bits = 0;
    // Arena index 2 gives 8 << 2 = 32; an index outside 0..4, such as -1, adds no arena bit.
    if (arenaIndex >= 0 && arenaIndex <= 4) bits |= 8 << arenaIndex;
    if (wayDown) bits |= 8192;
    if (wonByFinish2) bits |= 16384;
    return bits;
}

bool positionBitsAllow(const MoveInfo& move, int currentBits) {
    // Every required bit must be held; a move that requires none always passes.
    int required = move.posConstraintsFull & kArenaAndStoryBits;
    return (required & currentBits) == required;
}

}  // namespace kst
