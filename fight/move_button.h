#pragma once
// The special button and the finisher keys: one press types a whole special
// move or finishing move for the player, in the same poll as the ordinary value.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/action_bits.h"
#include "core/game_object.h"
#include "fight/fighter.h"
#include "fight/move_list.h"

namespace kst {

// What the buttons need to know of the fighter a controller drives.
struct FighterView {
    int direction = 1;  // facing: 1 right, -1 left
    bool airborne = false;
    FighterState state = FighterState::STANDING;
    bool roundOver = false;
    std::optional<int> frameMove;  // the move the current frame names with jn
    bool jf = false, jf2 = false;  // the current frame allows a scrap or destruction
    const MoveTable* moves = nullptr;
    const std::vector<MoveListEntry>* moveList = nullptr;
    int sceneSerial = 0;  // changes with every scene
};

// Finds the fighter a controller drives; none outside fights.
class FighterLookup {
  public:
    virtual ~FighterLookup() = default;
    virtual std::optional<FighterView> fighter(ObjectId harObjId) const = 0;
};

// The special move for a press: in the air the first air special; on the
// ground by the held value's direction (down the fourth, up the fifth, toward
// the facing side the second, away the third, else the first), a missing entry
// falling back to the first. None when the list has nothing to pick.
const MoveListEntry* pickSpecial(const std::vector<MoveListEntry>& list, bool airborne, ActionBits held,
                                 int direction);

// The finishing move to send with `goal` (1 scrap, 2 destruction, 3 fire and
// ice) from the fighter's current frame; none when the frame allows none.
std::optional<int> pickFinisher(const FighterView& f, int goal);

// The action values that type a move of the table for a fighter facing `direction`.
std::vector<ActionBits> typeMove(const MoveInfo& move, int direction);

// The finisher keys of one player.
struct FinisherPresses {
    bool scrap = false, destruction = false, fireIce = false;
};

// The buttons' state for one controller, asked once per poll.
class SpecialButton {
  public:
    // The values to send after the ordinary value `held`: `special` is a new
    // press of the special button, `finishers` new presses of the finisher keys.
    std::vector<ActionBits> poll(const std::optional<FighterView>& fighter, ActionBits held, bool special,
                                 FinisherPresses finishers, bool specialOn, bool finishersOn);
    int goal() const { return goal_; }

  private:
    int goal_ = 0;
    int sceneSerial_ = 0;
    int lastMove_ = -1;
    int sinceLast_ = 0;  // polls since lastMove_ was sent, counted up to the resend wait
};

}  // namespace kst
