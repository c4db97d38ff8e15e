#pragma once
// The move list of a fighter file: the moves a player types, as shown on the
// move-list screen and used by the special button and the training lab.
#include <map>
#include <string>
#include <vector>

#include "fight/action_digits.h"
#include "fight/move_search.h"

namespace kst {

struct FighterData;

enum class MoveListKind { THROW, SPECIAL, AIR, SCRAP, DESTRUCT, FIRE_ICE };

const char* moveListKindName(MoveListKind k);  // "THROW", ..., "FIRE & ICE"

struct MoveListEntry {
    std::string label;
    MoveListKind kind = MoveListKind::SPECIAL;
    char button = 'P';
    std::string inputs;  // digits in the order they are entered, oldest first
    int category = 0;
    std::string moveString;
    int moveId = 0;
};

// The digits of a move string's motion (newest first) in the order they are
// entered: oldest first, no leading 5, no 5 between two equal digits (the
// release between two presses of one direction is implied).
std::string enteredInputs(std::string_view motion);

// names: a robot's special-move names by move id (mods give them).
std::vector<MoveListEntry> buildMoveList(const MoveTable& moves,
                                         const std::map<int, std::string>& names = {});

// The move list of a fighter file's moves as they stand in the file, before a
// fight disables any: the special button's slots do not shift meanwhile.
std::vector<MoveListEntry> buildMoveList(const FighterData& file,
                                         const std::map<int, std::string>& names = {});

// The action values that type an entry for a fighter facing `direction`: each
// entered digit as direction bits, the button added to the last direction or
// sent on its own when that is 5 or there is none.
std::vector<ActionBits> typeMoveSequence(const MoveListEntry& entry, int direction);

}  // namespace kst
